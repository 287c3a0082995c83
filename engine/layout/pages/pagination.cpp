#include "engine/layout/pages/pagination.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/pages/level_lines.h"
#include "engine/layout/pages/page_break.h"
#include "engine/layout/pages/page_metrics.h"
#include "engine/layout/preview/preview.h"
#include "engine/layout/text/caret_placement.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/status.h"
#include "qvrtc/engine_messages.h"
#include "support/arithmetic.h"
#include "support/module.h"

#include <algorithm>
#include <string>

namespace qvrtc {
namespace {

// Drives the blinking of the caret.
constexpr UINT kSystemTimerMessage = 0x0118;

// Runs something that talks to the parent. The parent may answer by changing a field, a page number say; were
// that to restart the pass, the pass would never end.
void WithoutRestart(EngineRecord& engine, auto talk) {
    PaginationState& pass = engine.Pagination;
    const PaginationState before = pass;
    talk();
    if (pass.Revision == before.Revision || engine.Destroyed) return;
    pass.RestartRequested = before.RestartRequested;
    pass.Complete = before.Complete;
    pass.PaginateLineNo = std::min(before.PaginateLineNo, engine.LineCount - 1);
    pass.PaginateLine = TextFindLine(engine, pass.PaginateLineNo);
}

void NotifyPageCount(EngineRecord& engine, WORD code) {
    engine.Notify.PageCount = Saturate<std::uint16_t>(engine.Pagination.PagesCounted);
    WithoutRestart(engine, [&] { WndNotifyParent(engine, code); });
}

void RefreshBodyHeight(EngineRecord& engine) {
    PaginationState& pass = engine.Pagination;
    const PaneHeights asked = pass.GivenPanes ? *pass.GivenPanes : PageAskPaneHeights(PagePanes(engine));
    const int pageHeight = PrnPageTextHeight(engine);
    const PaneHeights panes = PageFitPanes(pageHeight, asked);
    const PageRoom room = PrnBodyRoom(engine, pageHeight - panes.Header - panes.Footer, panes.Footer);
    const bool changed = std::exchange(pass.PageBodyHeight, room.Body) != room.Body;
    if (std::exchange(pass.PageSheetRoom, room.Sheet) != room.Sheet || changed)
        PaginateInvalidateFrom(engine, 0);
}

// Goes back to the start of the page before the changed line, which may have room for that line now.
void Restart(EngineRecord& engine) {
    PaginationState& pass = engine.Pagination;
    const int lineNo = std::clamp(pass.PaginateLineNo - 1, 0, engine.LineCount - 1);
    if (lineNo == 0) {
        pass.PaginateLine = TextFirstLine(engine);
        pass.PaginateLineNo = pass.PagesCounted = 0;
    } else {
        const LineWalk walk =
            TextStepLines(engine, engine.CaretLine, lineNo - engine.CaretLineNo, StepOver::AllLines);
        const LineWalk start = PaginateFindPageStart(engine, walk.Line);
        pass.PaginateLine = start.Line;
        pass.PaginateLineNo = lineNo + start.Lines;
        pass.PagesCounted = engine.CaretPage + walk.Pages;
    }
    pass.Fill = {};
    pass.RestartRequested = false;
}

void MarkPageEnd(EngineRecord& engine, RecordRef ref, int lineNo, bool ends) {
    const LineRecord before = ReadLine(engine, ref);
    if (before.Has(LineAutoPageBreak) == ends) return;
    const LineLock line(engine, ref);
    line->Set(LineAutoPageBreak, ends);
    const int change = line->EndsPage() - before.EndsPage();
    engine.PageCount += change;
    if (lineNo < engine.CaretLineNo) engine.CaretPage += change;
}

PlacedLine StepLine(const EngineRecord& engine) {
    return *LinesOf(engine, engine.Pagination.PaginateLine, engine.Pagination.PaginateLineNo);
}

bool StepLineOpensPage(EngineRecord& engine, int height) {
    PaginationState& pass = engine.Pagination;
    const PlacedLine line = StepLine(engine);
    bool opens = false;
    WithoutRestart(engine, [&] {
        opens = PageBreaksBefore(engine, line, height, {pass.PageBodyHeight, pass.PageSheetRoom}, pass.Fill);
    });
    if (!IsLevelLine(line)) return opens;
    if (pass.Fill.Used == 0)
        NotifyPageCount(engine, SBN_PAGECOUNT);
    else
        pass.PageCountDue = true;
    return opens;
}

void CountPage(PaginationState& pass) {
    ++pass.PagesCounted;
    pass.Fill = {};
}

// Settles which page one line is on.
void PaginateStep(EngineRecord& engine) {
    PaginationState& pass = engine.Pagination;
    if (pass.RestartRequested) Restart(engine);
    const int height = PageLineHeight(engine, StepLine(engine)).Height;
    const bool opensPage = StepLineOpensPage(engine, height);
    if (engine.Destroyed) return;

    const PlacedLine line = StepLine(engine);
    if (opensPage && !line.IsFirst()) {
        MarkPageEnd(engine, line.Prev, line.Number - 1, true);
        CountPage(pass);
    }
    if (line.Number == engine.CaretLineNo) engine.CaretPage = pass.PagesCounted;
    MarkPageEnd(engine, line.Ref, line.Number, false);
    pass.Fill.Used = Saturate<int>(std::int64_t{pass.Fill.Used} + height);
    if (line.Has(LinePageBreak)) CountPage(pass);

    pass.PaginateLine = line.Next;
    ++pass.PaginateLineNo;
    pass.Complete = line.IsLast();
    if (pass.Complete) engine.PageCount = pass.PagesCounted + 1;
    if (pass.PagesCounted != pass.PagesReported && std::exchange(pass.PageCountDue, false))
        NotifyPageCount(engine, SBN_PAGECOUNT);
}

void ShowStatus(EngineRecord& engine, const std::string& text) {
    if (engine.StateFlags.ScreenValid) WithoutRestart(engine, [&] { StatusShowProgressText(engine, text); });
}

// Steps in the foreground, with the page count on show, until `isFarEnough` or the pass is complete.
void PaginateUntil(EngineRecord& engine, auto isFarEnough) {
    PaginationState& pass = engine.Pagination;
    RefreshBodyHeight(engine);
    if (pass.RestartRequested) Restart(engine);
    const auto isDone = [&] { return pass.Complete || engine.Destroyed || isFarEnough(); };
    if (isDone()) return;

    const std::string label = LoadText(IDS_PAGINATING) + LoadText(IDS_PAGE_LABEL);
    ShowStatus(engine, label + std::to_string(pass.PagesCounted));
    while (!isDone()) {
        PaginateStep(engine);
        if (std::exchange(pass.PagesReported, pass.PagesCounted) == pass.PagesCounted) continue;
        NotifyPageCount(engine, SBN_PAGECOUNTCHANGE);
        ShowStatus(engine, label + std::to_string(pass.PagesCounted));
    }
    WithoutRestart(engine, [&] { StatusShowProgressText(engine, {}); });
}

// Until the end is known of the caret's page, and of the page with this index.
void PaginateThrough(EngineRecord& engine, int page) {
    const PaginationState& pass = engine.Pagination;
    PaginateUntil(engine, [&] {
        return pass.PaginateLineNo > engine.CaretLineNo &&
               pass.PagesCounted > std::max(page, engine.CaretPage);
    });
}

// The number of the first line of a page, by its index, or of the last page if there are not so many.
int FindPage(const EngineRecord& engine, int page) {
    LineWalk start = PaginateFindPageStart(engine, engine.CaretLine);
    int lineNo = engine.CaretLineNo + start.Lines;
    int at = engine.CaretPage;
    for (; at > page && lineNo > 0; --at) {
        start = PaginateFindPageStart(engine, ReadLine(engine, start.Line).Prev);
        lineNo += start.Lines - 1;
    }
    for (const PlacedLine& line : LinesOf(engine, start.Line, lineNo)) {
        if (at >= page || line.IsLast()) break;
        if (!line.EndsPage()) continue;
        ++at;
        lineNo = line.Number + 1;
    }
    return lineNo;
}

bool InputWaits() {
    MSG message;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) return false;
    constexpr UINT kIdleMessages[] = {kSystemTimerMessage, WM_MOUSEMOVE, WM_SETCURSOR, WM_NCMOUSEMOVE};
    return std::ranges::find(kIdleMessages, message.message) == std::end(kIdleMessages);
}

// The page ends in view are shown once, when the pass has reached the bottom of the view.
void RepaintWhenDue(EngineRecord& engine) {
    PaginationState& pass = engine.Pagination;
    if (pass.PaginateLineNo - 1 == engine.CaretLineNo) {
        const HeightWalk below =
            TextWalkByHeight(engine, engine.CaretLine, engine.TextRect.bottom - engine.CaretY);
        pass.RepaintAtLine = engine.CaretLineNo + std::max(below.Lines, 1);
    }
    if (pass.RepaintAtLine < 0 || (pass.PaginateLineNo < pass.RepaintAtLine && !pass.Complete)) return;
    pass.RepaintAtLine = -1;
    WndRepaint(engine);
    StatusShowPosition(engine);
}

} // namespace

void PaginateInvalidateFrom(EngineRecord& engine, int lineNo) {
    // Unique in the process, so that a new document does not repeat those of the old one.
    static unsigned lastRevision = 0;
    PaginationState& pass = engine.Pagination;
    pass.Revision = ++lastRevision;
    if (lineNo > pass.PaginateLineNo && !pass.Complete) return;
    pass.PaginateLineNo = std::max(lineNo, 0);
    pass.RepaintAtLine = -1;
    pass.RestartRequested = true;
    pass.Complete = false;
}

void PaginateSetBodyHeight(EngineRecord& engine, PaneHeights panes) {
    engine.Pagination.GivenPanes = panes;
    RefreshBodyHeight(engine);
}

void PaginateSetBodyHeight(EngineRecord& engine) {
    engine.Pagination.GivenPanes.reset();
    RefreshBodyHeight(engine);
}

void PaginateUsePanes(EngineRecord& engine, PaneWindows panes) {
    if (panes.Header || panes.Footer)
        PaginateSetBodyHeight(engine, PageAskPaneHeights(PagePanes(engine, panes)));
    else
        PaginateSetBodyHeight(engine);
}

void PaginateDocument(EngineRecord& engine, PaneWindows panes) {
    const WaitCursor wait;
    PaginateUsePanes(engine, panes);
    engine.Pagination.PagesReported = 0;
    PaginateInvalidateFrom(engine, 0);
    PaginateUntil(engine, [] { return false; });
    if (!engine.StateFlags.ScreenValid || engine.Destroyed) return;
    WndRepaint(engine);
    StatusShowPosition(engine);
}

void PaginateBackgroundStep(EngineRecord& engine) {
    if (engine.StateFlags2.EnterIdleSeen || engine.Pagination.Complete || InputWaits()) return;
    if (engine.StateFlags.ScreenValid) {
        const std::string status = "Zeile: " + std::to_string(engine.Pagination.PaginateLineNo);
        WithoutRestart(engine, [&] { WndNotifyStatusText(engine, status); });
    }
    if (engine.Destroyed || engine.Pagination.Complete) return;
    if (engine.Pagination.RestartRequested) RefreshBodyHeight(engine);
    PaginateStep(engine);
    if (engine.Destroyed) return;
    RepaintWhenDue(engine);
    PostMessageA(engine.Window, SBM_PAGINATESTEP, 0, 0);
}

void PaginateThroughCaretPage(EngineRecord& engine) {
    PaginateThrough(engine, 0);
}

LineWalk PaginateFindPageStart(const EngineRecord& engine, RecordRef line) {
    LineWalk walk{line};
    for (LineRecord current = ReadLine(engine, line); !current.IsFirst(); --walk.Lines) {
        const RecordRef previous = current.Prev;
        current = ReadLine(engine, previous);
        if (current.EndsPage()) break;
        walk.Line = previous;
    }
    return walk;
}

void PaginateGoToPage(EngineRecord& engine, int page) {
    PaginateThrough(engine, page - 1);
    if (engine.Destroyed) return;
    const int lineNo = FindPage(engine, page - 1);
    if (lineNo == engine.CaretLineNo + PaginateFindPageStart(engine, engine.CaretLine).Lines) return;
    PaginateMoveCaret(engine, lineNo);
}

void PaginateMoveCaret(EngineRecord& engine, int lineNo) {
    SelSetActive(engine, false);
    engine.ViewTop = std::max<std::int64_t>(engine.ViewTop + CaretWalkToLine(engine, lineNo).Height, 0);
    CaretSetColumn(engine, 0);
    WndCorrectCaretY(engine);
    ScrollUpdatePageViewPos(engine);
}

void PaginateTo(EngineRecord& engine, int page) {
    const WaitCursor wait;
    // An open preview has a batch update of its own, which must last.
    const bool previewing = engine.PreviewWnd != nullptr;
    if (!previewing) WndBatchUpdate(engine, Batch::Begin);
    PaginateGoToPage(engine, std::max(page, 0));
    if (engine.Destroyed) return;
    SelSetActive(engine, false);
    engine.HOffset = 0;
    CaretToLineStart(engine);
    if (previewing)
        PreviewRepaint(engine);
    else
        WndBatchUpdate(engine, Batch::End);
}

} // namespace qvrtc
