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

void** FindSlot(const char* name) {
    const auto* headers = InProgram<IMAGE_NT_HEADERS>(InProgram<IMAGE_DOS_HEADER>(0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* module = InProgram<IMAGE_IMPORT_DESCRIPTOR>(imports); module->Name; ++module) {
        void** slot = InProgram<void*>(module->FirstThunk);
        for (const DWORD* entry = InProgram<DWORD>(module->OriginalFirstThunk); *entry; ++entry, ++slot)
            if (!IMAGE_SNAP_BY_ORDINAL(*entry) &&
                std::strcmp(InProgram<IMAGE_IMPORT_BY_NAME>(*entry)->Name, name) == 0)
                return slot;
    }
    std::printf("The program does not import %s\n", name);
    std::abort();
}

} // namespace

void* ReplaceImport(const char* name, void* replacement) {
    void** const slot = FindSlot(name);
    void* const real = *slot;
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = replacement;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return real;
}

} // namespace qvrtc::test
