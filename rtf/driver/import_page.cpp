/*
 * Puts the page values of an imported document into the engine, storing each length both in
 * document units and in printer pixels.
 */
#include "rtf/driver/import_page.h"

#include "engine/layout/pages/page_layout.h"

#include "support/arithmetic.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Messages and files carry the page's lengths in 16 bits.
void SetLength(const EngineRecord& engine, int twips, int dpi, int& length, int& deviceLength) {
    length = Saturate<std::uint16_t>(TwipsToDoc(engine, twips));
    // Worked out from the length already limited, so that both forms describe the same distance.
    deviceLength = Saturate<std::uint16_t>(MulDiv(length, dpi, engine.UnitsPerInch));
}

} // namespace

void RtfApplyPageSetup(EngineRecord& engine, RtfPageValues& page) {
    // Clearing the flag makes further calls do nothing until new values are pending.
    if (!std::exchange(page.Pending, false)) return;
    const PageSetup& setup = PrnGetSetup(engine);
    // A right margin that doesn't fit beside the left one is dropped: on paper 12240 wide, margins
    // of 8000 and 6000 leave a text width of 4240.
    const int right = page.Left + page.Right > page.PaperWidth ? 0 : page.Right;
    SetLength(engine, page.Left, setup.DpiX, engine.LeftMargin, engine.DevLeftMargin);
    SetLength(engine, page.Top, setup.DpiY, engine.TopMargin, engine.DevTopMargin);
    SetLength(engine, page.PaperWidth - page.Left - right, setup.DpiX, engine.TextWidth, engine.DevTextWidth);
    SetLength(engine, page.PaperHeight - page.Top - page.Bottom, setup.DpiY, engine.TextHeight,
              engine.DevTextHeight);
    // Margins that fill the paper leave the text area to the window and the sheet.
    WndSettleTextArea(engine);
}

void RtfSetDefaultTab(EngineRecord& engine, int twips) {
    SetLength(engine, twips, PrnGetSetup(engine).DpiX, engine.DefaultTab, engine.DevDefaultTab);
    // A tiny distance may round to 0, and neither form may be less than 1.
    engine.DefaultTab = std::max(engine.DefaultTab, 1);
    engine.DevDefaultTab = std::max(engine.DevDefaultTab, 1);
}

} // namespace qvrtc
