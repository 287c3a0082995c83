#include "engine/window/engine_library.h"

#include "engine/core/printer_table.h"
#include "engine/core/window_list.h"
#include "engine/layout/preview/preview.h"
#include "engine/window/window_proc.h"
#include "qvrtc/engine_styles.h"
#include "support/module.h"

namespace qvrtc {
namespace {

const WindowClass kClasses[] = {
    {kEngineClass, ScribaneWndFn, CS_OWNDC | CS_DBLCLKS, 4, IDC_IBEAM, WHITE_BRUSH},
    {kPreviewClass, SBPreviewWndFn, 0, 8, IDC_ARROW, LTGRAY_BRUSH},
    {kPreviewMonitorClass, SBPreviewMonitorWndFn, CS_OWNDC | CS_HREDRAW | CS_VREDRAW, 8, IDC_ARROW,
     WHITE_BRUSH},
    {kFieldEditorClass, ProtectEditProc, CS_OWNDC, 4, IDC_IBEAM, LTGRAY_BRUSH},
};

} // namespace

void EngineLibInit(HINSTANCE instance) {
    for (const WindowClass& description : kClasses) RegisterWindowClass(instance, description);
}

void EngineLibExit() {
    for (const WindowClass& description : kClasses) UnregisterClassA(description.Name, ModuleInstance());
    PrnTableFree();
    EngineWindowList().clear();
}

extern "C" {

DWORD WINAPI ScribaneVersion() {
    return kEngineVersion;
}

// Dialog editors look for these in a library of custom controls; the engine offers them nothing.

HGLOBAL WINAPI ScribaneInfo() {
    return nullptr;
}

BOOL WINAPI ScribaneStyle(HWND, HGLOBAL, FARPROC, FARPROC) {
    return FALSE;
}

INT_PTR CALLBACK ScribaneDlgFn(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

UINT WINAPI ScribaneFlags(DWORD, LPSTR, UINT) {
    return 0;
}

// Shaped like a timer procedure. Pagination runs on posted messages and has no use for it.
void CALLBACK PaginateFunc(HWND, UINT, UINT_PTR, DWORD) {}

} // extern "C"

} // namespace qvrtc
