/*
 * Draws the print run's current item on the render DC, one item a call. PrintDrawPage takes the
 * pending item, tests it against the block's pages and the pagination's revision, and passes it on
 * by kind. A line end moves PageY down; the end of a printed page prints the footer, counts the
 * page and, unless it was the last, starts a sheet with its header. Busy is held throughout, so a
 * call made from within a notification returns at once. Trouble on the way is gathered in the
 * run's Failed flag.
 */
#include "engine/layout/printing/page_drawer.h"

#include "engine/layout/pages/level_lines.h"
#include "engine/layout/pages/page_geometry.h"
#include "engine/layout/paint/line_drawing.h"
#include "engine/layout/paint/picture_paint.h"
#include "engine/layout/printing/print_job.h"
#include "engine/layout/printing/print_run.h"
#include "engine/layout/text/field_extent.h"
#include "engine/storage/color_table.h"
#include "engine/storage/font_table.h"
#include "qvrtc/engine_messages.h"
#include "support/arithmetic.h"
#include "support/dib.h"
#include "support/metafile.h"
#include "support/window.h"

#include <algorithm>

namespace qvrtc {
namespace {

// What a device that cannot make a face small enough gets in its place.
constexpr char kSmallFace[] = "Small Fonts";

// PageY is the line's top within the body and YOffset the item's distance below that.
RECT BoxOf(const PrintJobRecord& item) {
    const int left = item.Body.left + item.X, top = item.Body.top + item.PageY + item.YOffset;
    return {left, top, left + item.Width, top + item.Height};
}

// On the preview's reduced DC a font comes in whole pixels, and rounding up by one is not being too large.
bool RealizedTooTall(HDC dc, const LOGFONTA& font) {
    // The two device points turn one pixel into logical units. With 8 units to a pixel and an
    // lfHeight of -40, a realized height of 48 passes and 49 is too tall; at one unit to a pixel
    // there is no allowance. Internal leading is left out because a negative lfHeight does not
    // count it.
    TEXTMETRICA metrics{};
    POINT pixel[] = {{0, 0}, {0, 1}};
    if (font.lfHeight == 0 || !GetTextMetricsA(dc, &metrics) || !DPtoLP(dc, pixel, 2)) return false;
    const int pixelHeight = std::abs(pixel[1].y - pixel[0].y);
    return metrics.tmHeight - metrics.tmInternalLeading >
           std::abs(font.lfHeight) + (pixelHeight > 1 ? pixelHeight : 0);
}

void PageDrawWrappedText(PrintItem& item, POINT at, int lineStep) {
    std::vector<Extent> advances;
    for (const int width : item.Widths()) advances.push_back({.Printer = width});
    for (const WrappedLine& line : WrapText(item.Text(), advances, item->WrapWidth)) {
        const std::string text = WrappedLineText(item.Text(), line);
        const std::span<const INT> widths = item.Widths().subspan(line.Start, line.Length);
        // Each line is shifted by its own width: 1500 in a room of 2000 starts 500 further right.
        const int shift = item->WrapMode == PrintWrapMode::Right
                              ? item->WrapWidth - WrappedLineWidth(item.Text(), advances, line).Printer
                              : 0;
        ExtTextOutA(item->Dc, at.x + shift, at.y, 0, nullptr, text.data(), text.size(), widths.data());
        at.y += lineStep;
    }
}

void PrintDrawSegment(EngineRecord& engine, PrintRun& run) {
    PrintItem& item = run.Item;
    if (item->Width < 1 || item.Text().empty()) return;
    const HDC dc = item->Dc;
    const DeviceFont& font = FontGetCache(engine, run.Font).Printer;
    // Selected before the test below, since RealizedTooTall measures whatever font the DC holds.
    const SelectedObject selected(dc, FontGetHandle(engine, run.Font, Device::Printer));
    // Declared before the object that selects it and so destroyed after it: a font must be out of
    // the DC before it is deleted.
    Font smallFont;
    if (RealizedTooTall(dc, font.LogFont)) {
        LOGFONTA logFont = font.LogFont;
        MbCopy(logFont.lfFaceName, kSmallFace);
        smallFont = FontCreateChecked(engine, logFont);
    }
    const SelectedObject substitute(dc, smallFont.Get());
    const COLORREF oldColor = SetTextColor(dc, ColorAt(engine, item->ColorIndex));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const ScopeExit restore([&] {
        SetBkMode(dc, oldMode);
        SetTextColor(dc, oldColor);
    });

    const RECT box = BoxOf(*item);
    const TEXTMETRICA& metrics = font.Metrics;
    // The formatter's advances go along with the text, so characters stand where the layout put
    // them even in the substitute face. The line step too comes from the font that was asked for.
    if (item->WrapMode == PrintWrapMode::OneLine)
        ExtTextOutA(dc, box.left, box.top, 0, nullptr, item.Text().data(), item.Text().size(),
                    item.Widths().data());
    else
        PageDrawWrappedText(item, {box.left, box.top},
                            metrics.tmAscent + metrics.tmDescent + metrics.tmExternalLeading);
}

// Only a raster display is ruled out, so a metafile DC counts as a printer here.
bool OnPrinter(HDC dc) {
    return GetDeviceCaps(dc, TECHNOLOGY) != DT_RASDISPLAY;
}

// Where the item leaves ink. A text's height is its line's, and trailing blanks leave none.
RECT InkOf(PrintItem& item) {
    RECT box = BoxOf(*item);
    if (item->Kind != PrintItemKind::Text) return box;
    // BoxOf adds the line's height to a top already lowered by YOffset. With PageY 1000, YOffset
    // 60 and height 240 it would end at 1300, while the line ends at 1240.
    box.bottom = item->Body.top + item->PageY + item->Height;
    // For text of blanks alone npos + 1 wraps to 0, which leaves an empty width that FallsOffSheet
    // lets pass.
    const std::size_t inked = item.Text().find_last_not_of(' ') + 1;
    box.right = box.left;
    for (const INT width : item.Widths().first(std::min(inked, item.Widths().size()))) box.right += width;
    return box;
}

// What a printer cannot put on the sheet is lost, and then the print has failed. A metafile records what it
// is given and has no sheet.
bool FallsOffSheet(PrintItem& item) {
    const int technology = GetDeviceCaps(item->Dc, TECHNOLOGY);
    if (technology != DT_RASPRINTER && technology != DT_PLOTTER) return false;
    const RECT ink = InkOf(item), sheet = PrnGetPrintableRect(item->Dc);
    // Without ink nothing can be lost, and without a printable area there is nothing to compare
    // with.
    if (ink.right <= ink.left || IsRectEmpty(&sheet)) return false;
    return ink.left < sheet.left || ink.top < sheet.top || ink.right > sheet.right ||
           ink.bottom > sheet.bottom;
}

bool IsBitmapItem(const PrintJobRecord& item) {
    using enum PrintItemKind;
    return item.Kind == BitmapNatural || item.Kind == BitmapStretched || item.Kind == BitmapFitted;
}

// Pictures and drawings stay inside the room that they have in their line.
void PrintDrawPicture(EngineRecord& engine, PrintRun& run) {
    const PrintJobRecord& item = *run.Item;
    const HDC dc = item.Dc;
    const RECT box = BoxOf(item);
    // Brings back the clip region, stretch mode and palette on either way out.
    const SavedDC saved(dc);
    IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
    if (item.Kind == PrintItemKind::Drawing)
        return PaintLineDrawing(engine, dc, run.Object, {box.left, box.top}, Device::Printer);

    if (PicDefaultPalette() && GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY) {
        SelectPalette(dc, PicDefaultPalette(), FALSE);
        RealizePalette(dc);
    }
    const POINT source = item.Source;
    // The target may reach beyond the item's box, as the offset and size come from the picture's
    // placement; the clip set above cuts it off.
    const int left = box.left + item.ViewportOffset.x, top = box.top + item.ViewportOffset.y;
    const RECT target{left, top, left + item.ViewportSize.cx, top + item.ViewportSize.cy};
    SetStretchBltMode(dc, COLORONCOLOR);
    if (IsBitmapItem(item))
        DibStretchDraw(dc, target, item.Handle,
                       {source.x, source.y, source.x + item.NaturalWidth, source.y + item.NaturalHeight});
    else
        MetafilePlay(dc, static_cast<HMETAFILE>(item.Handle), source, {item.NaturalWidth, item.NaturalHeight},
                     target);
}

void PrintPane(EngineRecord& engine, WORD offer, HWND pane, const RECT& rect, int height) {
    // The parent is asked first, even when there is no pane or no height for it, and a nonzero
    // answer means that it has dealt with the pane. Destroyed is read after that call because the
    // parent may have ended the engine in it.
    if (WndNotifyParent(engine, offer) != 0 || !pane || height == 0 || engine.Destroyed) return;
    // A page break in a pane must not end the sheet.
    PrintPageBlock block{.Dc = engine.Page.RenderDC, .Rect = rect, .FirstPage = 1, .LastPage = 1};
    // A header that the sheet loses fails the print as the body's lines do.
    if (!Send(pane, SBM_PRINT, PrintMode::Render, &block) && !engine.Destroyed && engine.Page.Run)
        engine.Page.Run->Failed = true;
}

// For a page that is not printed.
void SkipPage(EngineRecord& engine) {
    // PageY is where the formatter takes up the next page's height, so it has to start from 0.
    engine.Page.Run->Item->PageY = 0;
    ++engine.Page.Cursor.PageNumber;
}

void EndPrintedPage(EngineRecord& engine, const PrintPageBlock* block) {
    PageState& page = engine.Page;
    PageNotifyFieldText(engine);
    // The footer is printed before SkipPage, while the page number is still that of the finished
    // page. With a LastPage of 3, the end of page 3 counts on to 4 and returns below without a new
    // sheet.
    if (block) PrintFooterPane(engine, *block);
    SkipPage(engine);
    // The last sheet is for the caller to end.
    if (block && page.Cursor.PageNumber > PrintLastPage(*block)) return;

    // NEWFRAME ends the sheet and StartPage opens the next; if the first fails, the second is not
    // tried.
    if (OnPrinter(page.RenderDC) &&
        (Escape(page.RenderDC, NEWFRAME, 0, nullptr, nullptr) <= 0 || StartPage(page.RenderDC) <= 0))
        page.Run->Failed = true;
    PrintSetPage(engine, page.Job.PageNumber + 1);
    if (block) PrintHeaderPane(engine, *block);
}

} // namespace

void PrintDrawPage(EngineRecord& engine, const PrintPageBlock* block) {
    if (!engine.Page.Run || engine.Page.Run->Busy) return;
    PrintRun& run = *engine.Page.Run;
    // Clearing the flag here means that an item is drawn once at most; a second call does nothing
    // until the formatter has made another.
    if (!std::exchange(run.ItemPending, false)) return;
    const ScopedValue busy(run.Busy, true);
    const int pageNumber = engine.Page.Cursor.PageNumber;
    const bool printed = !block || (pageNumber >= block->FirstPage && pageNumber <= PrintLastPage(*block));
    // What the item refers to may have gone with an edit.
    const bool drawable = printed && run.Revision == engine.Pagination.Revision;

    // Page and line ends are carried out even when the revision has changed, and line ends also on
    // pages that are not printed, since the position has to stay right. Only text, pictures and
    // drawings depend on drawable.
    switch (run.Item->Kind) {
    case PrintItemKind::PageEnd: return printed ? EndPrintedPage(engine, block) : SkipPage(engine);
    case PrintItemKind::LineEnd:
        // Added in 64 bits, so that a huge height stops at the int limit and does not overflow.
        run.Item->PageY = Saturate<int>(std::int64_t{run.Item->PageY} + run.Item->Height);
        break;
    case PrintItemKind::Advance:
    case PrintItemKind::Embedded: break;
    case PrintItemKind::Text:
        if (drawable) PrintDrawSegment(engine, run);
        break;
    default:
        if (drawable) PrintDrawPicture(engine, run);
    }
    const bool inked = run.Item->Kind != PrintItemKind::LineEnd && run.Item->Kind != PrintItemKind::Advance &&
                       run.Item->Kind != PrintItemKind::Embedded;
    // Tested after the drawing, so the part that does fit is still put on the sheet.
    if (drawable && inked && FallsOffSheet(run.Item)) run.Failed = true;
}

void PrintHeaderPane(EngineRecord& engine, const PrintPageBlock& block) {
    const PageState& page = engine.Page;
    if (block.HeaderPane)
        PrintPane(engine, SBN_PRINTHEADER, engine.HeaderPane, page.HeaderRect, page.Run->Panes.Header);
}

void PrintFooterPane(EngineRecord& engine, const PrintPageBlock& block) {
    const PageState& page = engine.Page;
    if (block.FooterPane)
        PrintPane(engine, SBN_PRINTFOOTER, engine.FooterPane, page.FooterRect, page.Run->Panes.Footer);
}

} // namespace qvrtc
