/*
 * Stamps the marks for tabs, line breaks and page ends from monochrome bitmaps, of which just the
 * black pixels reach the DC. The tab and line-break sizes must have been noted in the record
 * before those marks are painted. The page-end patterns are made when first needed and then kept
 * in the record.
 */
#include "engine/layout/paint/marks.h"

#include "engine/core/engine_record.h"
#include "engine/layout/view/drawing.h"
#include "support/arithmetic.h"

#include <algorithm>
#include <vector>

namespace qvrtc {
namespace {

// Eight pixels each, from the left; a set bit is white.
constexpr BYTE kDots = 0b01010101;
constexpr BYTE kDashes = 0b00110011;
// Both patterns repeat within four pixels. It must stay a power of two, because PaintPatternLine
// uses it as a bit mask.
constexpr int kPeriod = 4;

Bitmap MakePattern(const EngineRecord& engine, BYTE pixels) {
    const int width = Width(engine.TextRect) + kPeriod;
    // CreateBitmap expects rows of whole 16-bit words: a width of 801 rounds up to 816 bits, which
    // is 102 bytes. The extra period in the width leaves room to start up to three columns in.
    const std::vector<BYTE> row(RoundUp(width, 16) / 8, pixels);
    return Bitmap(CreateBitmap(width, 1, 1, 1, row.data()));
}

// Adds the black of a monochrome bitmap, from its column `sourceX` on, to what is there.
void Stamp(HDC dc, const RECT& target, HBITMAP bitmap, int sourceX) {
    const BitmapDC source(dc, bitmap);
    if (!bitmap || !source) return;
    // Clear bits take the text colour and set bits the background colour. With black and white,
    // SRCAND blackens the former and leaves the rest as it was.
    const COLORREF textColor = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF backColor = SetBkColor(dc, RGB(255, 255, 255));
    BitBlt(dc, target.left, target.top, Width(target), Height(target), source, sourceX, 0, SRCAND);
    SetBkColor(dc, backColor);
    SetTextColor(dc, textColor);
}

RECT CenteredBand(const RECT& cell, int left, int width, int height) {
    const int top = cell.top + (Height(cell) - height) / 2;
    return {left, top, left + width, top + height};
}

} // namespace

void BmpGetTabMarkSize(EngineRecord& engine) {
    const SIZE size = BitmapSize(TabMarkBitmap());
    engine.TabMarkWidth = size.cx;
    engine.TabMarkHeight = size.cy;
}

void BmpGetGlyphSize(EngineRecord& engine) {
    const SIZE size = BitmapSize(LineBreakMarkBitmap());
    engine.GlyphWidth = size.cx;
    engine.GlyphHeight = size.cy;
}

void BmpMakeDottedLine(EngineRecord& engine) {
    engine.DottedLineBitmap = MakePattern(engine, kDots);
}

void BmpMakeDashedLine(EngineRecord& engine) {
    engine.DashedLineBitmap = MakePattern(engine, kDashes);
}

void PaintTabMark(const EngineRecord& engine, HDC dc, const RECT& cell) {
    // A narrow tab shows the head of the arrow.
    const int width = std::min(engine.TabMarkWidth, Width(cell));
    const RECT target =
        CenteredBand(cell, cell.left + (Width(cell) - width) / 2, width, engine.TabMarkHeight);
    // A mark 12 wide in a tab 8 wide is copied from column 4 on.
    Stamp(dc, target, TabMarkBitmap(), engine.TabMarkWidth - width);
}

void PaintGlyph(const EngineRecord& engine, HDC dc, const RECT& cell) {
    Stamp(dc, CenteredBand(cell, cell.left, engine.GlyphWidth, engine.GlyphHeight), LineBreakMarkBitmap(), 0);
}

void PaintPatternLine(EngineRecord& engine, HDC dc, const RECT& clip, const LineRecord& line, int y) {
    if (!line.EndsPage()) return;
    const bool manual = line.Has(LinePageBreak);
    const Bitmap& pattern = manual ? engine.DottedLineBitmap : engine.DashedLineBitmap;
    if (!pattern) manual ? BmpMakeDottedLine(engine) : BmpMakeDashedLine(engine);

    // The start column keeps the pattern's phase: with left at 10 and an offset of 7, 17 & 3
    // starts it at column 1.
    const int left = std::max<int>(clip.left, 0), bottom = y + line.Height();
    // The pattern scrolls with the text, so that a strip painted later fits on.
    Stamp(dc, {left, bottom - 1, std::min(clip.right, engine.TextRect.right), bottom}, pattern.Get(),
          (left + engine.HOffset) & (kPeriod - 1));
}

} // namespace qvrtc
