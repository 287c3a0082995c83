// What the engine record keeps for printing and for pagination. Lengths are in printer device units.
#pragma once

#include "engine/core/opaque.h"
#include "engine/core/record_ref.h"
#include "qvrtc/print_blocks.h"

#include <windows.h>

#include <optional>

namespace qvrtc {

struct PrintRun;

// What header and footer take from every page.
struct PaneHeights {
    int Header = 0;
    int Footer = 0;
};

// How far a page has been filled, and what the keep-together test has found out about the lines ahead.
struct PageFill {
    int Used = 0;
    int BreakLineNo = -1; // the line that must open the next page
    int ScanEndNo = -1;   // the last line that the test has seen
};

// A line is first given its page, then announced to the parent, then turned into drawing items.
enum class LineStage { New, Placed, Announced };

// The page formatter's place in the document.
struct PageCursor {
    int LineNumber = 0;
    int LineColumn = 0; // text positions of the line already turned into drawing items
    LineStage Stage = LineStage::New;
    int PageNumber = 1;
    PageFill Fill;
};

// Where the page drawn last began, so that a caller who prints page by page does not start over each time.
struct PageBookmark {
    int PageNumber = 1;
    int LineNumber = 0;
    int BodyHeight = 0;
    int SheetRoom = 0; // where a line taller than the body ends its page
    unsigned Revision = 0;
};

struct PageState {
    PageCursor Cursor;
    PageBookmark Bookmark;
    Opaque<PrintRun> Run;   // between the print driver's begin and end
    HDC RenderDC = nullptr; // of the running print or preview rendering
    RECT BodyRect{};
    RECT HeaderRect{};
    RECT FooterRect{};
    PrintJobBlock Job{};
    bool JobActive = false; // between the start and the end of a job with a progress dialog
    bool JobOwnsDialog = false;

    // The printer scale that the document's field widths and tab stops are in.
    int LayoutScaleX = 0;
    int LayoutScaleY = 0;
};

struct PaginationState {
    RecordRef PaginateLine{}; // the line that the next step examines; stale while a restart is requested
    int PaginateLineNo = 0;
    int RepaintAtLine = -1;                // a background pass repaints the window when it gets here
    std::optional<PaneHeights> GivenPanes; // in place of those of the window's own panes
    int PageBodyHeight = 0;
    int PageSheetRoom = 0; // below the body's top, for a line taller than the body
    PageFill Fill;
    int PagesCounted = 0; // page ends passed in this pass
    int PagesReported = 0;
    bool RestartRequested = true; // go back to the first line of a page before the next step
    bool Complete = false;
    bool PageCountDue = false; // a level line asks for SBN_PAGECOUNT
    unsigned Revision = 0;     // changes with the document, for those who hold on to a line
};

} // namespace qvrtc
