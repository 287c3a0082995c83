#pragma once

#include <windows.h>

namespace qvrtc {

// The procedure of the class kRtfConverterClass, which needs four bytes of window extra.
extern "C" LRESULT CALLBACK RTFWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace qvrtc
