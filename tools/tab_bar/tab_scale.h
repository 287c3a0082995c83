// The tab bar's measures: its glyphs, and positions in pixels and document units.
#pragma once

#include "qvrtc/engine_styles.h"
#include "qvrtc/para_format.h"
#include "tools/drawing.h"

#include <windows.h>

#include <cstdint>
#include <memory>

namespace qvrtc {

// The nearest position in pixels that the bar can add to and subtract from without overflow.
int WithinReach(std::int64_t pixels);

struct TabScale {
    int PixelsPerInch;
    int UnitsPerInch = kUnitsMetric;
    int Origin = 0; // client x of position 0 before scrolling
    int Scroll = 0;

    int ToUnits(int pixels) const;
    int ToPixels(std::int64_t units) const;
    int ToClient(int pixels) const { return pixels + Origin - Scroll; }
    int FromClient(int x) const { return x - Origin + Scroll; }

    // To the nearest sixteenth of an inch or quarter of a centimetre.
    int Snap(int units) const;
};

// All glyphs have one size and stand in one band of the bar. `x` is a glyph's left edge.
class TabGlyphs {
public:
    TabGlyphs();

    int GlyphWidth() const { return size_.cx; }
    bool InBand(int y) const;

    // From a glyph's left edge to the position that it stands for.
    int HotSpot(TabKind kind) const;

    // Where a glyph can be grabbed, and where it is in the way of others.
    RECT Area(TabKind kind, int x) const;

    void Draw(HDC dc, TabKind kind, int x) const;
    void DrawDefaultStop(HDC dc, int centerX) const;

private:
    std::shared_ptr<const BitmapSet> bitmaps_;
    SIZE size_;
};

} // namespace qvrtc
