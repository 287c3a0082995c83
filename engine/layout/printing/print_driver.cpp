#include "engine/layout/printing/print_driver.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/pages/page_geometry.h"
#include "engine/layout/preview/preview.h"
#include "engine/layout/printing/page_drawer.h"
#include "engine/layout/printing/page_formatter.h"
#include "engine/layout/printing/print_job.h"
#include "engine/layout/printing/print_run.h"
#include "engine/storage/date_stamp.h"
#include "resources/engine_ids.h"
#include "support/module.h"

#include <algorithm>

namespace qvrtc {
namespace {

constexpr char kFallbackTitle[] = "RichTextEdit";

bool IsBusy(const EngineRecord& engine) {
    return engine.Page.Run && engine.Page.Run->Busy;
}

bool HasPrintableLine(const EngineRecord& engine) {
    for (const PlacedLine& line : LinesOf(engine)) {
        if (PageShowsLine(engine, line)) return true;
    }
    return false;
}

void StartRun(EngineRecord& engine) {
    PageState& page = engine.Page;
    page.Run.reset();
    PrintClearCancel(engine);
    page.Run = MakeOpaque<PrintRun>();
    page.Run->Item.Reset({.Dc = page.RenderDC, .Body = page.BodyRect, .PageY = page.Cursor.Fill.Used});
}

bool Begin(EngineRecord& engine, PrintPageBlock& block) {
    PageState& page = engine.Page;
    page.RenderDC = block.Dc ? block.Dc : PrnObtainDC(engine);
    if (!page.RenderDC || !HasPrintableLine(engine)) return false;
    if (const RECT given = block.Rect; IsRectEmpty(&given))
        block.Rect = PrnGetPageRect(engine, page.RenderDC);
    // A text area that begins off the sheet has no room for a line.
    if (const RECT area = block.Rect; IsRectEmpty(&area)) return false;
    StrSetDateTimeStamp(engine.DocInfo.Texts[kDocPrinted]);
    page.BodyRect = block.Rect;
    page.Cursor = {};
    StartRun(engine);
    return true;
}

void End(EngineRecord& engine) {
    if (engine.Page.Run) engine.Page.Cursor.Fill.Used = engine.Page.Run->Item->PageY;
    engine.Page.Run.reset();
}

// Spares the formatter the pages that it is known to pass over anyway.
void StartAtBookmark(EngineRecord& engine, int firstPage) {
    const PageBookmark& mark = engine.Page.Bookmark;
    const PageRoom room = PrnBodyRoom(engine, Height(engine.Page.BodyRect), engine.Page.Run->Panes.Footer);
    if (mark.PageNumber <= firstPage && mark.Revision == engine.Pagination.Revision &&
        mark.BodyHeight == room.Body && mark.SheetRoom == room.Sheet)
        engine.Page.Cursor = {.LineNumber = mark.LineNumber, .PageNumber = mark.PageNumber};
}

void DrawPages(EngineRecord& engine, const PrintPageBlock& block) {
    PageState& page = engine.Page;
    const auto whileBusy = [&](auto print) {
        const ScopedValue busy(page.Run->Busy, true);
        print(engine, block);
    };
    StartAtBookmark(engine, block.FirstPage);
    whileBusy(PrintHeaderPane);
    while (const PrintJobRecord* item = PrintFormatPages(engine, &block)) {
        const bool endsPage = item->Kind == PrintItemKind::PageEnd;
        PrintDrawPage(engine, &block);
        if (endsPage && page.Cursor.PageNumber <= block.FirstPage) {
            const PageRoom room = PrnBodyRoom(engine, Height(page.BodyRect), page.Run->Panes.Footer);
            page.Bookmark = {page.Cursor.PageNumber, page.Cursor.LineNumber, room.Body, room.Sheet,
                             engine.Pagination.Revision};
        }
    }
    if (page.Cursor.PageNumber <= PrintLastPage(block)) whileBusy(PrintFooterPane);
}

std::string DocumentTitle(const char* name) {
    std::string title = LoadText(IDS_ENGINE_NAME);
    if (title.empty()) title = kFallbackTitle;
    return name ? title + " - " + name : title;
}

// From STARTDOC to ENDDOC, or to ABORTDOC however else it ends.
bool PrintSheets(EngineRecord& engine, PrintPageBlock& block) {
    const HDC dc = block.Dc;
    const std::string title = DocumentTitle(block.DocumentName);
    SetStretchBltMode(dc, COLORONCOLOR);
    if (Escape(dc, STARTDOC, title.size(), title.c_str(), nullptr) <= 0) return false;
    ScopeExit abandon([&] { Escape(dc, ABORTDOC, 0, nullptr, nullptr); });
    if (StartPage(dc) <= 0 || !PrintRenderPage(engine, block)) return false;
    if (Escape(dc, NEWFRAME, 0, nullptr, nullptr) <= 0 || PrintCancelled()) return false;
    abandon.Dismiss();
    return Escape(dc, ENDDOC, 0, nullptr, nullptr) > 0;
}

bool PrintDocument(EngineRecord& engine, PrintPageBlock& block, PrintMode mode) {
    const WaitCursor wait;
    const bool ownPrinter = block.Dc == nullptr;
    const ScopeExit cleanUp([&] {
        if (!ownPrinter) return;
        block.Dc = nullptr;
        if (!PrnJobRunning()) PrnDeleteDCs(engine);
    });
    if (ownPrinter) {
        block.Dc = PrnObtainDC(engine);
        block.Rect = PrnGetPageRect(engine, PageOrigin::PrintableArea);
        if (!block.Dc) return false;
    }
    PrintClearCancel(engine);
    const RunningJob job;
    const bool withDialog = mode == PrintMode::DocumentWithDialog;
    if (withDialog)
        PrintJobStart(engine,
                      {.Dc = block.Dc, .PageNumber = block.PageNumber, .DocumentName = block.DocumentName});
    const ScopeExit closeDialog([&] {
        if (withDialog) PrintJobEnd(engine, CloseDialog::Always);
    });
    return PrintSheets(engine, block);
}

} // namespace

bool PrintDriver(EngineRecord& engine, PrintMode mode, PrintPageBlock* block) {
    if (mode > PrintMode::DocumentWithDialog || IsBusy(engine) || !CaretLeaveEditors(engine)) return false;
    PrintPageBlock defaults{};
    switch (mode) {
    case PrintMode::End: End(engine); return true;
    case PrintMode::Begin: return Begin(engine, block ? *block : defaults);
    case PrintMode::Resume:
    case PrintMode::ResumePage:
        End(engine);
        StartRun(engine);
        return true;
    case PrintMode::Render: return block && PrintRenderPage(engine, *block);
    case PrintMode::Nothing: return false;
    case PrintMode::Document:
    case PrintMode::DocumentWithDialog: break;
    }
    const bool printed = PrintDocument(engine, block ? *block : defaults, mode);
    // An open preview could not paint meanwhile.
    PreviewRepaint(engine);
    return printed;
}

bool PrintRenderPage(EngineRecord& engine, PrintPageBlock& block) {
    if (IsBusy(engine) || !Begin(engine, block)) return false;
    const ScopeExit end([&] { End(engine); });

    // The caller's block keeps the whole page, so that it can serve for the next one.
    PrintPageBlock pages = block;
    const PaneWindows panes = PagePanes(engine, {block.HeaderPane, block.FooterPane});
    pages.HeaderPane = panes.Header;
    pages.FooterPane = panes.Footer;
    engine.Page.Run->Panes = PrnSplitPageRect(engine, pages);
    PrintSetPage(engine, block.PageNumber);
    DrawPages(engine, pages);
    return !engine.Page.Run->Failed && !engine.Destroyed && !(engine.Page.JobActive && PrintCancelled());
}

} // namespace qvrtc
