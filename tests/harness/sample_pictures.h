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
