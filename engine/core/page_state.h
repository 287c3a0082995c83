// What the engine record keeps for printing and for pagination. Lengths are in printer device units.
#pragma once

#include "engine/core/record_ref.h"
#include "qvrtc/print_blocks.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace qvrtc {

class DrawingItem;

// The page formatter's place in the document.
struct PageCursor {
    RecordRef CurLine{};
    int LineNumber = 0;
    int LineTotal = 0; // the document's line count when the job began
    int LineHeight = 0;
    int LineSpacingExtra = 0;
    int LineAscent = 0;
    int AlignOffset = 0; // added to the line's x by right or centre alignment
    int LineColumn = 0;  // text positions of the line already turned into drawing items
    int LineX = 0;
    int PageY = 0; // height used on the page above the line
    int PageNumber = 1;
    int GroupLevel = 0;                 // of the innermost level line met
    std::optional<RecordRef> BreakLine; // the line that must open the next page
    std::optional<RecordRef> ScanEnd;   // the last line that the keep-together test has seen
};

struct PageState {
    PageCursor Cursor;
    HDC RenderDC = nullptr; // of the running print or preview rendering
    RECT BodyRect{};
    RECT HeaderRect{};
    RECT FooterRect{};
    PrintJobBlock Job{};
    bool JobActive = false;            // between the start and the end of a job with a progress dialog
    std::shared_ptr<DrawingItem> Item; // between the print driver's begin and end

    // The printer scale that the document's field widths and tab stops are in; 0 before a printer is known.
    int LayoutScaleX = 0;
    int LayoutScaleY = 0;
};

struct PaginationState {
    RecordRef PaginateLine{}; // the line that the next step examines
    int PaginateLineNo = 0;
    int RepaintAtLine = -1; // a background pass repaints the window when it gets here
    int PageBodyHeight = 0;
    int PageHeightUsed = 0;
    int PagesCounted = 0; // page ends passed in this pass
    int PagesReported = 0;
    bool RestartRequested = false; // find the first line of the page before the next step
    bool Complete = false;
};

} // namespace qvrtc
