// Small pictures whose quarters have four colours, so that a pixel tells which part of them shows where.
#pragma once

#include "support/gdi.h"

#include <windows.h>

#include <array>
#include <string>

namespace qvrtc::test {

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kYellow = RGB(255, 255, 0);

// Top left, top right, bottom left, bottom right.
using Quarters = std::array<COLORREF, 4>;
inline constexpr Quarters kQuarters{kRed, kGreen, kBlue, kYellow};

struct DibFormat {
    int BitCount = 24;                           // 8, 24, or 32 with colour masks
    DWORD HeaderSize = sizeof(BITMAPINFOHEADER); // or that of a core or a version 5 header
    bool TopDown = false;
};

// The bytes of a packed DIB, and those of a bitmap file.
std::string QuarteredDib(SIZE size, DibFormat format = {});
std::string QuarteredBitmapFile(SIZE size, DibFormat format = {});

// A picture of 2000 x 2000 in BI_RLE8 or BI_RLE4, with white, red, green and blue as colours 0 to 3, whose
// codes take every form. Counting rows from the bottom: row 0 holds a run of 10 red pixels and an absolute
// run of green, blue, green, blue, green; each of the blank rows 1 to 998 is an end of line, as are rows 1010
// to 1998; a delta goes 5 pixels across and 10 rows up from the start of row 999, to a run of 3 blue pixels
// on row 1009; row 1999 holds a run of 20 green pixels and the end of the bitmap.
struct CodedPicture {
    static constexpr SIZE kSize{2000, 2000};
    std::string Dib;          // a packed DIB
    std::size_t DeltaRowsEnd; // how much of it reaches just to the blue run's end
};
CodedPicture EveryCodePicture(DWORD compression);

// A metafile whose window is `size`.
Metafile QuarteredMetafile(SIZE size);

// The colours in the middle of the quarters of `area`.
Quarters QuartersAt(HDC dc, const RECT& area);

// A white bitmap to draw on.
class Canvas {
public:
    explicit Canvas(SIZE size);
    operator HDC() const { return dc_; }

private:
    Bitmap bitmap_;
    BitmapDC dc_;
};

} // namespace qvrtc::test
