// The icon bar's seven button groups.
#pragma once

#include "tools/drawing.h"

#include <windows.h>

namespace qvrtc {

// Creates the groups side by side from `x` on. The bitmaps must outlive them.
void CreateIconBarGroups(HWND bar, int x, const BitmapSet& bitmaps);

} // namespace qvrtc
