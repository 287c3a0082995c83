#include "tests/harness/imports.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qvrtc::test {
namespace {

template <class T>
T* InProgram(DWORD offset) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(GetModuleHandleA(nullptr)) + offset);
}

// The slot of the first import that `wanted` takes, from the module of that name when one is given.
template <class Wanted>
void** FindSlot(const char* moduleName, Wanted wanted) {
    const auto* headers = InProgram<IMAGE_NT_HEADERS>(InProgram<IMAGE_DOS_HEADER>(0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* module = InProgram<IMAGE_IMPORT_DESCRIPTOR>(imports); module->Name; ++module) {
        if (moduleName && lstrcmpiA(InProgram<char>(module->Name), moduleName) != 0) continue;
        void** slot = InProgram<void*>(module->FirstThunk);
        for (const DWORD* entry = InProgram<DWORD>(module->OriginalFirstThunk); *entry; ++entry, ++slot)
            if (wanted(*entry)) return slot;
    }
    return nullptr;
}

void* ReplaceSlot(void** slot, void* replacement) {
    void* const real = *slot;
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = replacement;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return real;
}

} // namespace

void* ReplaceImport(const char* name, void* replacement) {
    void** const slot = FindSlot(nullptr, [&](DWORD entry) {
        return !IMAGE_SNAP_BY_ORDINAL(entry) &&
               std::strcmp(InProgram<IMAGE_IMPORT_BY_NAME>(entry)->Name, name) == 0;
    });
    if (!slot) {
        std::printf("The program does not import %s\n", name);
        std::abort();
    }
    return ReplaceSlot(slot, replacement);
}

void* ReplaceImport(const char* module, WORD ordinal, void* replacement) {
    void** const slot = FindSlot(
        module, [&](DWORD entry) { return IMAGE_SNAP_BY_ORDINAL(entry) && IMAGE_ORDINAL(entry) == ordinal; });
    if (!slot) {
        std::printf("The program does not import %u from %s\n", ordinal, module);
        std::abort();
    }
    return ReplaceSlot(slot, replacement);
}

} // namespace qvrtc::test
