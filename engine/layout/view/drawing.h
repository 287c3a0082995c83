// Small drawing primitives, and what all engine windows draw with.
#pragma once

#include <windows.h>

#include <string_view>

namespace qvrtc {

struct EngineRecord;
struct FontCache;

// They exist while any engine window does.
HBITMAP TabMarkBitmap();
HBITMAP LineBreakMarkBitmap();
HPALETTE DefaultPalette();

// Each engine window counts itself in and out.
void AcquireSharedArt();
void ReleaseSharedArt();

// The part of the rectangle that lies left of or above the origin is left alone.
void WndInvertRect(HDC dc, int left, int top, int right, int bottom);

// Left and top edge with one pen, right and bottom edge with the other.
void WndDrawFrame3D(HDC dc, const RECT& rect, HPEN light, HPEN shadow);

// As ExtTextOutA, but greyed.
void WndDrawGrayText(HDC dc, POINT at, UINT options, const RECT& clip, std::string_view text,
                     const INT* advances = nullptr);

// Where and how the lines of a field's text are drawn.
struct TextLinesBox {
    POINT Origin;
    RECT Clip;
    UINT Options;    // of ExtTextOutA; only the first line is drawn opaque
    int ScreenWidth; // right-aligned lines end this far from the origin
    int WrapWidth;   // printer device units
    int LineHeight;
    bool Gray;
    bool AlignRight;
};

// Draws a text of several lines, parted by CR and wrapped, in the font selected into the DC.
void WndDrawGrayLines(const EngineRecord& engine, const FontCache& font, HDC dc, const TextLinesBox& box,
                      std::string_view text);

extern "C" BOOL CALLBACK GrayOutputFunc(HDC dc, LPARAM data, int count);

} // namespace qvrtc
