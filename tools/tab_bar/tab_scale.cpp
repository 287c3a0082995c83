/*
 * Converts between pixels and document units, snaps units to a grid, and holds the size, hot spots
 * and drawing of the glyphs. The conversions multiply in 64 bits and limit the result, so large
 * positions don't overflow.
 */
#include "tools/tab_bar/tab_scale.h"

#include "resources/art_ids.h"
#include "support/arithmetic.h"

#include <algorithm>

namespace qvrtc {
namespace {

constexpr std::int64_t kReach = 1 << 26;
constexpr int kBandTop = 1;

// In tenths of a unit.
constexpr int kSixteenthInch = 625;
constexpr int kQuarterCentimetre = 2500;

UINT BitmapOf(TabKind kind) {
    switch (kind) {
    case TabKind::Right: return IDB_STOP_RIGHT;
    case TabKind::Decimal: return IDB_STOP_DECIMAL;
    case TabKind::Center: return IDB_STOP_CENTER;
    case TabKind::Ordered: return IDB_STOP_ORDERED;
    case TabKind::StartMarker: return IDB_BOUND_LOWER;
    case TabKind::EndMarker: return IDB_BOUND_UPPER;
    case TabKind::LeftIndent: return IDB_INDENT_LEFT;
    case TabKind::RightIndent: return IDB_INDENT_RIGHT;
    case TabKind::FirstIndent: return IDB_INDENT_FIRST;
    default: return IDB_STOP_LEFT;
    }
}

} // namespace

int WithinReach(std::int64_t pixels) {
    return std::clamp(pixels, -kReach, kReach);
}

// Both conversions cut off fractions, so a round trip can lose a pixel: at 1000 units and 96
// pixels per inch, 10 pixels give 104 units, and those give 9 pixels.
int TabScale::ToUnits(int pixels) const {
    return Saturate<int>(std::int64_t{UnitsPerInch} * pixels / PixelsPerInch);
}

int TabScale::ToPixels(std::int64_t units) const {
    return WithinReach(PixelsPerInch * units / UnitsPerInch);
}

// Rounds only the part below 1000, in tenths, because a step can be 62.5 units. In inches 1130
// leaves 130, then (1300 + 312) / 625 = 2 steps or 125 units, which gives 1125. Other scales don't
// snap.
int TabScale::Snap(int units) const {
    if (UnitsPerInch != kUnitsInch && UnitsPerInch != kUnitsMetric) return units;
    const int step = UnitsPerInch == kUnitsInch ? kSixteenthInch : kQuarterCentimetre;
    const int fraction = units % 1000;
    return Saturate<int>(std::int64_t{units} - fraction + (fraction * 10 + step / 2) / step * step / 10);
}

TabGlyphs::TabGlyphs()
    : bitmaps_(BitmapSet::Shared<IDB_STOP_LEFT, IDB_STOP_DEFAULT>()),
      size_(BitmapSize((*bitmaps_)[IDB_STOP_LEFT])) {}

bool TabGlyphs::InBand(int y) const {
    return y >= kBandTop && y <= kBandTop + size_.cy;
}

int TabGlyphs::HotSpot(TabKind kind) const {
    switch (kind) {
    case TabKind::StartMarker:
    case TabKind::RightIndent: return size_.cx;
    case TabKind::EndMarker:
    case TabKind::LeftIndent:
    case TabKind::FirstIndent: return 0;
    default: return size_.cx / 2;
    }
}

// The left indent takes only the lower half and the first indent only the upper, so the two can
// share a position without colliding and each can still be grabbed.
RECT TabGlyphs::Area(TabKind kind, int x) const {
    RECT area{x, kBandTop, x + size_.cx + 1, kBandTop + size_.cy};
    if (kind == TabKind::LeftIndent) area.top = kBandTop + size_.cy / 2;
    if (kind == TabKind::FirstIndent) area.bottom = kBandTop + size_.cy / 2;
    return area;
}

void TabGlyphs::Draw(HDC dc, TabKind kind, int x) const {
    DrawBitmap(dc, {x, kBandTop}, (*bitmaps_)[BitmapOf(kind)], SRCAND);
}

void TabGlyphs::DrawDefaultStop(HDC dc, int centerX) const {
    DrawBitmap(dc, {centerX - size_.cx / 2, kBandTop}, (*bitmaps_)[IDB_STOP_DEFAULT], SRCAND);
}

} // namespace qvrtc
