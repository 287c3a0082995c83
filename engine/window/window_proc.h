// The one way into the engine.
#pragma once

#include <windows.h>

namespace qvrtc {

extern "C" LRESULT CALLBACK ScribaneWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The field editor is an engine window that leaves the keys which end the editing to its parent.
extern "C" LRESULT CALLBACK ProtectEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace qvrtc
