// The DLL as the loader sees it.
#include "support/dbcs.h"

#include <windows.h>

#include <gmock/gmock.h>

#include <string>

namespace qvrtc::test {
namespace {

constexpr char kDll[] = "QVRTC80.dll";
// These are the window classes that must exist exactly while the DLL is loaded; the unload test
// looks for their absence and their presence in turn.
constexpr const char* kClasses[] = {
    "QVRTC80",          "VOVIV",         "QV80IconBar",        "QV80ToolsRuler",
    "QV80ToolsStatus",  "QV80ToolsPane", "QV80ToolsButton",    "QV80ToolsTab",
    "QV80RichTextEdit", "QV80Preview",   "QV80PreviewMonitor", "QV80ProtectEdit"};

// Asking with the executable's own module handle finds either a class of the executable or a
// global one. The style test then rules out the first kind, so true means that modules other than
// the registering one can use the class too.
bool IsGlobalClass(const char* name) {
    WNDCLASSA info{};
    return GetClassInfoA(GetModuleHandleA(nullptr), name, &info) && (info.style & CS_GLOBALCLASS);
}

// Offsets count from the module's load address, as the PE headers store them once an image is
// mapped. Offset 0 therefore gives the DOS header.
template <class T>
const T* InDll(DWORD offset) {
    return reinterpret_cast<const T*>(reinterpret_cast<const char*>(GetModuleHandleA(kDll)) + offset);
}

TEST(Module, LoadsAndUnloadsCleanlyTimeAfterTime) {
    for (int round = 0; round < 10; ++round) {
        // The DLL must come into the test loaded with a single reference, otherwise this call
        // would not unload it. The load further down restores that state for the next round and
        // for the tests that rely on GetModuleHandleA.
        ASSERT_TRUE(FreeLibrary(GetModuleHandleA(kDll)));
        ASSERT_FALSE(GetModuleHandleA(kDll));
        // Windows does not unregister a DLL's classes when it is unloaded, so the DLL has to do so
        // itself.
        for (const char* name : kClasses) EXPECT_FALSE(IsGlobalClass(name)) << name;

        const HMODULE dll = LoadLibraryA(kDll);
        for (const char* name : kClasses) EXPECT_TRUE(IsGlobalClass(name)) << name;
        const FARPROC version = GetProcAddress(dll, "ScribaneVersion");
        ASSERT_TRUE(version);
        EXPECT_EQ(version(), 0x000400DF);
        DestroyWindow(
            CreateWindowA("QV80RichTextEdit", "", WS_POPUP, 0, 0, 90, 90, nullptr, nullptr, dll, nullptr));
    }
}

TEST(Module, ExportsItsProceduresByPlainName) {
    for (const char* name :
         {"WEP", "RTC_WndProc", "RTC_Find_Proc", "RTC_Replace_Proc", "RTC_PrtAbortDlg", "RTC_PrtAbortProc",
          "RTFWndFn", "ScribaneWndFn", "ScribaneInfo", "ScribaneStyle", "ScribaneDlgFn", "ScribaneFlags",
          "ProtectEditProc", "GrayOutputFunc", "PaginateFunc", "SBIconBarWndFn", "FontDialogBox"})
        EXPECT_TRUE(GetProcAddress(GetModuleHandleA(kDll), name)) << name;
}

TEST(Module, ImportsOnlyFromTheSystemAndByOrdinalFromTheHost) {
    const auto* headers = InDll<IMAGE_NT_HEADERS>(InDll<IMAGE_DOS_HEADER>(0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    int hostModules = 0;
    // The import table has no count; a descriptor whose Name is zero ends it.
    for (const auto* module = InDll<IMAGE_IMPORT_DESCRIPTOR>(imports); module->Name; ++module) {
        std::string name = InDll<char>(module->Name);
        StrToLower(name);
        if (name != "roza80.dll" && name != "zurov80.dll") {
            EXPECT_THAT(name, testing::AnyOf("advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",
                                             "imm32.dll", "kernel32.dll", "msvcrt.dll", "user32.dll",
                                             "winspool.drv"));
            continue;
        }
        ++hostModules;
        // OriginalFirstThunk still holds the import entries as they were linked, whereas the
        // loader overwrites the parallel FirstThunk table with addresses. The entries are read as
        // DWORDs, which fits a 32-bit image, and a zero ends the list.
        for (const DWORD* entry = InDll<DWORD>(module->OriginalFirstThunk); *entry; ++entry)
            EXPECT_TRUE(IMAGE_SNAP_BY_ORDINAL(*entry)) << name;
    }
    EXPECT_EQ(hostModules, 2);
}

} // namespace
} // namespace qvrtc::test
