#pragma once

#include <windows.h>

namespace qvrtc {

// The procedure of the class kControlClass.
extern "C" LRESULT CALLBACK RTC_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace qvrtc
