// Where the items of a button group stand.
#pragma once

#include <windows.h>

#include <vector>

namespace qvrtc {

// Both give one frame for each of `count` items, row by row. A frame's right and bottom belong to it, so
// neighbours can share an outline.

// Items of a fixed size, spread evenly over the client area.
std::vector<RECT> SpreadButtons(int count, SIZE item, SIZE client);

// Equal cells that fill the client area, as near to five by four as they can be.
std::vector<RECT> TileButtons(int count, SIZE client);

} // namespace qvrtc
