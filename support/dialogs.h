// Services for dialog procedures.
#pragma once

#include <windows.h>

#include <functional>

namespace qvrtc {

// Gives the edit, list and combo boxes a normal-weight copy of the first child's font and returns that
// font, which the caller deletes; null when there is no child or no font. Without `createFont` GDI makes it.
HFONT DlgSetChildFonts(HWND dialog, const std::function<HFONT(LOGFONTA&)>& createFont = {});

// Gives every edit box the procedure, and returns the one that they had.
WNDPROC DlgSubclassEdits(HWND dialog, WNDPROC procedure);

// How much of a centred window is kept on the screen.
enum class KeepOnScreen { TopLeft, Whole };

// Centres the window over the reference window, or over the screen when that has no area, and shows it.
void DlgCenterWindow(HWND reference, HWND window, KeepOnScreen keep = KeepOnScreen::TopLeft);

// For a dialog procedure: answers the messages that make the dialog light grey, and 0 to any other.
INT_PTR DlgPaintGray(HWND dialog, UINT message, WPARAM wParam);

} // namespace qvrtc
