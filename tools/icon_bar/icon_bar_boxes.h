// The windows of the icon bar's face and size boxes, whose parts are subclassed.
#pragma once

#include "tools/fonts/font_list.h"

#include <windows.h>

namespace qvrtc {

// Both create a box at `x`, centred on `centerY`; null when that fails.
HWND CreateFaceBox(HWND bar, int x, int centerY, HFONT font);
HWND CreateSizeBox(HWND bar, int x, int centerY, HFONT font);

// From now on the box's drop-down list answers searches from the font list, which must outlive it.
void AttachFaceList(HWND faceBox, const FontList& list);

// Tells the bar that Up or Down went down or came up in one of its boxes.
void IconBarSetArrowKeyHeld(HWND bar, bool held);

extern "C" {
LRESULT CALLBACK SBIconNameComboWndFn(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SBIconSizeComboWndFn(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SBIconNameListWndFn(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
}

} // namespace qvrtc
