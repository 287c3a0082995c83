/*
 * Starts the module when a process loads it and stops it on unload. One table of window classes
 * drives both registration and removal, so a new class needs just a new row. The tools start after
 * the engine and stop before it.
 */
#include "control/dll_main.h"

#include "control/window/control_window.h"
#include "engine/window/engine_library.h"
#include "qvrtc/control_messages.h"
#include "qvrtc/rtf_messages.h"
#include "qvrtc/tool_button_group.h"
#include "qvrtc/tool_icon_bar.h"
#include "qvrtc/tool_pane_bar.h"
#include "qvrtc/tool_ruler.h"
#include "qvrtc/tool_status_bar.h"
#include "qvrtc/tool_tab_bar.h"
#include "rtf/converter/converter_window.h"
#include "support/module.h"
#include "tools/tool_windows.h"

namespace qvrtc {
namespace {

// CS_DBLCLKS is needed for a window to receive double clicks at all. The redraw styles make the
// pane bar repaint whole when its size changes.
const WindowClass kClasses[] = {
    {kControlClass, RTC_WndProc, CS_DBLCLKS, 8, IDC_ARROW, LTGRAY_BRUSH},
    {kRtfConverterClass, RTFWndFn, 0, 4, nullptr, WindowClass::kNoBackground},
    {kIconBarClass, SBIconBarWndFn, CS_DBLCLKS, 4, IDC_ARROW, LTGRAY_BRUSH},
    {kRulerClass, RulerWndFn, CS_DBLCLKS, 4, IDC_ARROW, LTGRAY_BRUSH},
    {kStatusBarClass, StatusWndFn, 0, 4, IDC_ARROW, LTGRAY_BRUSH},
    {kPaneBarClass, PaneWndFn, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, 4, nullptr, WHITE_BRUSH},
    {kButtonGroupClass, Button3WndFn, 0, 4, IDC_ARROW, LTGRAY_BRUSH},
    {kTabBarClass, TabWndFn, 0, 4, IDC_ARROW, LTGRAY_BRUSH},
};

} // namespace

void ModuleStart(HINSTANCE instance) {
    for (const WindowClass& windowClass : kClasses) RegisterWindowClass(instance, windowClass);
    SetModuleInstance(instance);
    EngineLibInit(instance);
    ToolsInit(instance);
}

void ModuleStop() {
    // Windows does not remove a library's classes on unload; left behind, they would point at
    // procedures that are gone.
    for (const WindowClass& windowClass : kClasses) UnregisterClassA(windowClass.Name, ModuleInstance());
    ToolsExit();
    EngineLibExit();
}

} // namespace qvrtc

// Thread notifications pass through without any work.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) qvrtc::ModuleStart(instance);
    if (reason == DLL_PROCESS_DETACH) qvrtc::ModuleStop();
    return TRUE;
}

// The host's loader looks for this exit procedure, though it has nothing to do.
extern "C" void WINAPI WEP(int) {}
