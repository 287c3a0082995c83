/*
 * Opens, checks and deletes files with the interface of OpenFile, but through CreateFileA and
 * DeleteFileA, and looks for modules. VmOpenFile fills the OFSTRUCT before it hands over to Delete
 * or Open, and their errors pass through Fail, which reports them both there and as the thread's
 * last error.
 */
#include "host/vm/faults.h"
#include "qvrtc/host_vm.h"

namespace qvrtc {
namespace {

constexpr UINT kShareMask = 0x70;
// The answer when there is no handle to return: the file exists, or was deleted.
constexpr HFILE kDone = 1;

DWORD AccessFor(UINT style) {
    // OF_READ is 0 and cannot be tested for, so reading is what remains when no other bit is set.
    if (style & (OF_CREATE | OF_READWRITE)) return GENERIC_READ | GENERIC_WRITE;
    return style & OF_WRITE ? GENERIC_WRITE : GENERIC_READ;
}

DWORD SharingFor(UINT style) {
    // The sharing modes are numbers, not flags: OF_SHARE_DENY_READ, 0x30, contains the bits of the
    // two others, so the masked value is compared whole.
    switch (style & kShareMask) {
    case OF_SHARE_EXCLUSIVE: return 0;
    case OF_SHARE_DENY_WRITE: return FILE_SHARE_READ;
    case OF_SHARE_DENY_READ: return FILE_SHARE_WRITE;
    default: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    }
}

HFILE Fail(OFSTRUCT& info, DWORD error) {
    info.nErrCode = static_cast<WORD>(error);
    SetLastError(error);
    return HFILE_ERROR;
}

HFILE Delete(const char* name, OFSTRUCT& info) {
    if (FaultStrikes(VmFault::FileDelete)) return Fail(info, ERROR_ACCESS_DENIED);
    return DeleteFileA(name) ? kDone : Fail(info, GetLastError());
}

HFILE Open(const char* name, OFSTRUCT& info, UINT style) {
    DWORD access = AccessFor(style);
    // A check for existence neither fails on demand nor uses up a success.
    if (!(style & OF_EXIST)) {
        if (FaultStrikes(VmFault::FileOpen)) return Fail(info, ERROR_ACCESS_DENIED);
        // Without the right the file still opens, and the failure comes at the first read.
        if ((access & GENERIC_READ) && FaultStrikes(VmFault::FileRead)) access &= ~GENERIC_READ;
        if ((access & GENERIC_WRITE) && FaultStrikes(VmFault::FileWrite)) access &= ~GENERIC_WRITE;
    }
    const HANDLE file =
        CreateFileA(name, access, SharingFor(style), nullptr,
                    style & OF_CREATE ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Fail(info, GetLastError());
    if (!(style & OF_EXIST)) return reinterpret_cast<HFILE>(file);
    CloseHandle(file);
    return kDone;
}

} // namespace

// OpenFile itself refuses any path that does not fit the OFSTRUCT; here only the reported path is cut short.
HFILE WINAPI VmOpenFile(const char* name, OFSTRUCT* info, UINT style) {
    OFSTRUCT unused;
    OFSTRUCT& result = info ? *info : unused;
    result = {};
    result.cBytes = sizeof result;
    result.fFixedDisk = TRUE;

    char path[MAX_PATH];
    const DWORD length = name ? GetFullPathNameA(name, MAX_PATH, path, nullptr) : 0;
    if (length == 0) return Fail(result, ERROR_FILE_NOT_FOUND);
    // When the path does not fit, the length is the size needed and path holds nothing usable, so
    // the name is reported instead.
    lstrcpynA(result.szPathName, length < MAX_PATH ? path : name, OFS_MAXPATHNAME);

    if (style & OF_PARSE) return 0;
    return style & OF_DELETE ? Delete(name, result) : Open(name, result, style);
}

BOOL WINAPI VmModuleAvailable(const char* fileName) {
    if (FaultStrikes(VmFault::Module)) return FALSE;
    // A module already loaded counts even if the search path does not lead to it.
    return GetModuleHandleA(fileName) || SearchPathA(nullptr, fileName, nullptr, 0, nullptr, nullptr) != 0;
}

} // namespace qvrtc
