/*
 * Counts what the process holds, from heap blocks to swap files, and compares two such counts.
 * CurrentHoldings takes a snapshot, and ChangesSince subtracts an earlier snapshot from a fresh
 * one, correcting for the memory of the earlier map itself.
 */
#include "tests/robustness/holdings.h"

#include "host/vm/diagnostics.h"
#include "support/clipboard.h"
#include "support/window.h"
#include "tests/harness/live_handles.h"
#include "tests/harness/surroundings.h"
#include "tests/robustness/failures.h"

#include <windows.h>

namespace qvrtc::test {
namespace {

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*FromParam<int*>(count);
    return TRUE;
}

BOOL CALLBACK CountFamily(HWND window, LPARAM count) {
    // EnumChildWindows goes down to grandchildren by itself, so its callback must not recurse, or
    // they would be counted twice.
    EnumChildWindows(window, CountWindow, count);
    return CountWindow(window, count);
}

int CountWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountFamily, ToParam(&count));
    return count;
}

int CountSwapFiles() {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((std::string(folder) + "SB*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    int count = 1;
    while (FindNextFileA(search, &found)) ++count;
    FindClose(search);
    return count;
}

bool IsOpenFile(HANDLE handle) {
    return GetFileType(handle) == FILE_TYPE_DISK;
}

} // namespace

Holdings CurrentHoldings() {
    if (const OpenedClipboard clipboard(nullptr); clipboard) EmptyClipboard();
    PumpMessages();
    // Read before the map below is built, so that a snapshot does not count its own nodes.
    const int cppBlocks = LiveCppBlocks();
    const VmMemoryUse vm = CurrentVmMemoryUse();
    return {{kCppBlocks, cppBlocks},
            {"global blocks", LiveGlobalBlocks()},
            {"VM blocks", vm.Contexts + vm.Pools + vm.Blocks},
            {"bad VM frees", vm.BadFrees},
            {"GDI objects", LiveGdiObjects()},
            {"menus", CountHandles<HMENU>(0xFFFE, 2, IsMenu)},
            {"windows", CountWindows()},
            {"open files", CountHandles<HANDLE>(0x400, 4, IsOpenFile)},
            {"swap files", CountSwapFiles()}};
}

Holdings ChangesSince(const Holdings& before) {
    Holdings changes = CurrentHoldings();
    // These nodes were allocated after their own count was read. If that was 100 with 9 entries,
    // an unchanged heap now shows 109, and 109 - 9 - 100 gives 0.
    changes[kCppBlocks] -= before.size(); // the nodes of `before` itself
    for (const auto& [name, count] : before) changes[name] -= count;
    std::erase_if(changes, [](const auto& change) { return change.second == 0; });
    return changes;
}

} // namespace qvrtc::test
