/*
 * Gives a window its first settings, and a document its tab width, device page measures, font and
 * text colour. Both entry points notify the parent before they set anything, so what they assign
 * afterwards replaces whatever the parent put in the same fields. Finding the default font is the
 * one step whose failure is passed on to the caller.
 */
#include "engine/objects/document/defaults.h"

#include "engine/layout/pages/page_layout.h"
#include "engine/layout/view/brushes.h"
#include "engine/storage/color_table.h"
#include "engine/storage/font_table.h"

#include <algorithm>

namespace qvrtc {
namespace {

constexpr int kDefaultTabWidth = 1500; // in metric units
constexpr char kDefaultFace[] = "Tms Rmn";
constexpr std::uint16_t kDefaultSize = 40; // quarter points

// The device values are worked out in metric units whatever the window's unit, so they do not depend on it.
void SetPageDefaults(EngineRecord& engine) {
    const int units = engine.UnitsPerInch;
    WndRescalePage(engine, kUnitsMetric);
    engine.DefaultTab = kDefaultTabWidth;
    // At least one pixel, so that a tab width which rounds to 0 on a coarse device still moves the
    // text on.
    engine.DevDefaultTab = std::max(DocToDeviceX(engine, engine.DefaultTab), 1);
    engine.DevLeftMargin = DocToDeviceX(engine, engine.LeftMargin);
    engine.DevTopMargin = DocToDeviceY(engine, engine.TopMargin);
    engine.DevTextWidth = DocToDeviceX(engine, engine.TextWidth);
    engine.DevTextHeight = DocToDeviceY(engine, engine.TextHeight);
    WndRescalePage(engine, units);
}

CharFormat DefaultFormat() {
    CharFormat format{.Size = kDefaultSize};
    LOGFONTA& font = format.LogFont;
    // The height is in quarter points, 40 being 10 points, which is why the font lookup is told
    // HeightUnit::QuarterPoints.
    font.lfHeight = kDefaultSize;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfPitchAndFamily = FF_ROMAN | VARIABLE_PITCH;
    MbCopy(font.lfFaceName, kDefaultFace);
    return format;
}

} // namespace

void WndSetWindowDefaults(EngineRecord& engine) {
    WndNotifyParent(engine, SBN_SETDEFAULTS);
    engine.UnitsPerInch = kUnitsMetric;
    // Assigning the whole structure also puts the other view flags back to their initial values.
    engine.ViewFlags = {.ShowFields = true};
    WndSetClassBrush(engine);
}

bool WndSetDocumentDefaults(EngineRecord& engine) {
    WndNotifyParent(engine, SBN_SETDEFAULTS);
    engine.ViewFlags.InsertMode = true;
    engine.ViewFlags.WordWrap = true;
    engine.ViewFlags.ShowFieldNames = false;
    SetPageDefaults(engine);

    const auto font = FontFindOrAdd(engine, DefaultFormat(), engine.CurStyle, HeightUnit::QuarterPoints);
    if (!font) return false;
    engine.CurFont = *font;
    // When black has no entry to be found, index 0 is used instead.
    if (engine.StateFlags2.BlackText) engine.CurColor = WndFindColorIndex(engine, RGB(0, 0, 0)).value_or(0);
    return true;
}

} // namespace qvrtc
