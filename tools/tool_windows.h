// The procedures of the tool window classes, and what they need from the module's start-up.
#pragma once

#include <windows.h>

namespace qvrtc {

// Loads the split cursors and reads the width of the split box, at process attach.
void ToolsInit(HINSTANCE instance);

// Destroys the split cursors, at process detach.
void ToolsExit();

extern "C" {
LRESULT CALLBACK SBIconBarWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK RulerWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StatusWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PaneWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK Button3WndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TabWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}

} // namespace qvrtc
