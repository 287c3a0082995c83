// A list box that offers sixteen colours as two rows of swatches.
#pragma once

#include <windows.h>

namespace qvrtc {

// Sizes and fills the list, and selects the swatch of that colour, or black when there is none.
void FillColorGrid(HWND list, COLORREF color);

int SelectedSwatch(HWND list);
COLORREF SelectedColor(HWND list);

void DrawSwatch(const DRAWITEMSTRUCT& item);

} // namespace qvrtc
