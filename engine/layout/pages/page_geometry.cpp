/*
 * Works out where the text area, header, body and footer lie on a sheet, from the printer setup
 * and the document's margins. Page measures are held twice, in device units and in document units,
 * and the functions that set them here keep the two in step. A page rectangle starts from the
 * paper's corner, to which TextAreaOn adds the margins and the text area; PrnSplitPageRect then
 * divides such a rectangle among the panes. Margins and heights go through the same two helpers,
 * so rectangles and page room agree on where the sheet ends.
 */
#include "engine/layout/pages/page_geometry.h"

#include "engine/core/engine_record.h"
#include "engine/layout/pages/page_layout.h"
#include "qvrtc/engine_messages.h"
#include "support/arithmetic.h"
#include "support/window.h"

#include <algorithm>
#include <cstdint>

namespace qvrtc {
namespace {

constexpr int kStandardTabWidth = 1500;

SIZE ToDocUnits(const EngineRecord& engine, SIZE size) {
    return {DeviceToDocX(engine, size.cx), DeviceToDocY(engine, size.cy)};
}

SIZE AskPrinter(EngineRecord& engine, int escape) {
    SIZE answer{};
    // Both escapes used here write a POINT, whose two LONGs match those of a SIZE. Without an
    // information context the answer stays 0 by 0.
    if (const HDC ic = PrnObtainIC(engine)) Escape(ic, escape, 0, nullptr, &answer);
    return ToDocUnits(engine, answer);
}

// Margins that lie in the unprintable border count from its edge, as a change of printer would make them.
POINT MarginsOnSheet(const EngineRecord& engine) {
    const PageSetup& setup = PrnGetSetup(engine);
    POINT margins{engine.DevLeftMargin, engine.DevTopMargin};
    if (setup.HasPrinter) {
        // With an offset of 100, a margin of 50 becomes 100 and one of 300 stays as it is.
        margins.x = std::max(margins.x, setup.PrintingOffset.x);
        margins.y = std::max(margins.y, setup.PrintingOffset.y);
    }
    return margins;
}

// From the top margin down to the end of the printable area.
int RoomOnSheet(const EngineRecord& engine) {
    const PageSetup& setup = PrnGetSetup(engine);
    // Offset plus printable height is the end of the printable area, measured from the paper's
    // edge. An offset of 100, a height of 3000 and a top margin of 300 leave 2800; a margin beyond
    // that end gives a negative room.
    return setup.PrintingOffset.y + Height(setup.PrintableRect) - MarginsOnSheet(engine).y;
}

// The margins count from the edge of the paper, which lies at `paper` in the DC's coordinates.
RECT TextAreaOn(const EngineRecord& engine, POINT paper) {
    const POINT margins = MarginsOnSheet(engine);
    const int left = paper.x + margins.x, top = paper.y + margins.y;
    return {left, top, left + engine.DevTextWidth, top + PrnPageTextHeight(engine)};
}

POINT PaperCorner(const RECT& printable, POINT printingOffset) {
    // The paper begins above and to the left of the printable area: with that area at 0, 0 and an
    // offset of 100, 80, the corner is at -100, -80.
    return {printable.left - printingOffset.x, printable.top - printingOffset.y};
}

// A pane has margins and a width of its own.
RECT PaneRect(const EngineRecord& engine, HWND pane, const RECT& page, int top, int height) {
    if (height == 0) return page;
    // The page's left edge already includes the document's margin, so that is taken off before the
    // pane's own goes on: 400 with margins of 300 and 200 gives 300.
    const int left =
        page.left + DocToDeviceX(engine, LOWORD(Send(pane, SBM_GETMARGINS))) - engine.DevLeftMargin;
    return {left, top, left + DocToDeviceX(engine, LOWORD(Send(pane, SBM_GETTEXTAREA))), top + height};
}

} // namespace

void PrnInitPageGeometry(EngineRecord& engine) {
    const PageSetup& setup = PrnGetSetup(engine);
    engine.Page.LayoutScaleX = setup.ScaleX;
    engine.Page.LayoutScaleY = setup.ScaleY;
    engine.DevLeftMargin = setup.PrintingOffset.x;
    engine.DevTopMargin = setup.PrintingOffset.y;
    engine.DevTextWidth = Width(setup.PrintableRect);
    engine.DevTextHeight = Height(setup.PrintableRect);
    // The document values are derived from the device fields, which therefore have to be set
    // first.
    engine.LeftMargin = DeviceToDocX(engine, engine.DevLeftMargin);
    engine.TopMargin = DeviceToDocY(engine, engine.DevTopMargin);
    engine.TextWidth = DeviceToDocX(engine, engine.DevTextWidth);
    engine.TextHeight = DeviceToDocY(engine, engine.DevTextHeight);
}

void PrnSupplyTextHeight(EngineRecord& engine) {
    const int room = RoomOnSheet(engine);
    // A height that is already there is kept, so a second call changes nothing. Nor is one
    // supplied where the top margin leaves no room.
    if (engine.DevTextHeight > 0 || room <= 0) return;
    engine.DevTextHeight = room;
    engine.TextHeight = DeviceToDocY(engine, room);
}

int PrnPageTextHeight(const EngineRecord& engine) {
    if (!PrnGetSetup(engine).HasPrinter) return engine.DevTextHeight;
    return std::min(engine.DevTextHeight, RoomOnSheet(engine));
}

PageRoom PrnBodyRoom(const EngineRecord& engine, int bodyHeight, int footerHeight) {
    if (!PrnGetSetup(engine).HasPrinter) return {bodyHeight, bodyHeight};
    const int belowTextArea = std::max(RoomOnSheet(engine) - PrnPageTextHeight(engine), 0);
    // A taller line may also use the footer's height and the sheet below the text area. With room
    // for 2800, a text height of 2500, a body of 2300 and a footer of 200, that is 2300 + 200 +
    // 300 = 2800. The sum is formed in 64 bits so that it cannot overflow before it is narrowed.
    return {bodyHeight, Saturate<int>(std::int64_t{bodyHeight} + footerHeight + belowTextArea)};
}

void TabSetDefault(EngineRecord& engine, int width) {
    engine.DefaultTab = width != 0 ? width : kStandardTabWidth;
    // A tab that would round to nothing in device units still gets a width of 1.
    engine.DevDefaultTab = std::max(DocToDeviceX(engine, engine.DefaultTab), 1);
    WndNotifyParent(engine, SBN_DEFTABCHANGE);
    // Destroyed is tested after the notice, because the parent may destroy the engine while
    // handling it.
    if (engine.ViewFlags.WordWrap && !engine.Destroyed) WndReformatAll(engine);
}

SIZE PrnGetPhysPageSize(EngineRecord& engine) {
    return AskPrinter(engine, GETPHYSPAGESIZE);
}

SIZE PrnGetPrintingOffset(EngineRecord& engine) {
    return AskPrinter(engine, GETPRINTINGOFFSET);
}

SIZE PrnGetPrintableSize(EngineRecord& engine) {
    // Read from the stored setup, where the two functions above ask the driver.
    const RECT& printable = PrnGetSetup(engine).PrintableRect;
    return ToDocUnits(engine, {Width(printable), Height(printable)});
}

RECT PrnGetPrintableRect(HDC dc) {
    RECT rect{};
    // Some drivers have no clip box before a document is started.
    if (GetClipBox(dc, &rect) == ERROR || IsRectEmpty(&rect))
        rect = {0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    return rect;
}

RECT PrnGetPageRect(const EngineRecord& engine, PageOrigin origin) {
    const PageSetup& setup = PrnGetSetup(engine);
    return TextAreaOn(engine, origin == PageOrigin::Paper
                                  ? POINT{}
                                  : PaperCorner(setup.PrintableRect, setup.PrintingOffset));
}

RECT PrnGetPageRect(const EngineRecord& engine, HDC dc) {
    // If the driver does not answer the escape, this stays 0, 0 and the printable area's corner
    // counts as the paper's.
    POINT offset{};
    Escape(dc, GETPRINTINGOFFSET, 0, nullptr, &offset);
    return TextAreaOn(engine, PaperCorner(PrnGetPrintableRect(dc), offset));
}

PaneWindows PagePanes(const EngineRecord& engine, PaneWindows given) {
    return {given.Header ? given.Header : engine.HeaderPane, given.Footer ? given.Footer : engine.FooterPane};
}

PaneHeights PageAskPaneHeights(PaneWindows panes) {
    const auto heightOf = [](HWND pane) { return pane ? Send<int>(pane, SBM_GETTEXTHEIGHT) : 0; };
    return {heightOf(panes.Header), heightOf(panes.Footer)};
}

PaneHeights PageFitPanes(int pageHeight, PaneHeights heights) {
    // The header is judged first and the footer by what it leaves: on a page of 1000, a header of
    // 600 stays and a footer of 500 becomes 0. A pane that would fill the space exactly is dropped
    // too, as are negative heights.
    if (heights.Header < 0 || heights.Header >= pageHeight) heights.Header = 0;
    if (heights.Footer < 0 || heights.Footer >= pageHeight - heights.Header) heights.Footer = 0;
    return heights;
}

PaneHeights PrnSplitPageRect(EngineRecord& engine, PrintPageBlock& block) {
    // A copy, because the panes are placed by the whole page while block.Rect ends up as the body.
    const RECT page = block.Rect;
    const PaneWindows panes = PagePanes(engine, {block.HeaderPane, block.FooterPane});
    const PaneHeights heights = PageFitPanes(Height(page), PageAskPaneHeights(panes));
    // A page from 300 to 2800 with a header of 200 and a footer of 100 has its body from 500 to
    // 2700.
    const RECT body{page.left, page.top + heights.Header, page.right, page.bottom - heights.Footer};
    engine.Page.HeaderRect = PaneRect(engine, panes.Header, page, page.top, heights.Header);
    engine.Page.FooterRect = PaneRect(engine, panes.Footer, page, body.bottom, heights.Footer);
    engine.Page.BodyRect = block.Rect = body;
    return heights;
}

} // namespace qvrtc
