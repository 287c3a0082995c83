// Marking the lines that end pages, one line a step: at once, as far as is needed, or in the background.
#pragma once

#include "engine/layout/pages/page_geometry.h"
#include "engine/storage/lines.h"

namespace qvrtc {

// Says that the pages may have changed from this line on. Every edit must, unless it reformats.
void PaginateInvalidateFrom(EngineRecord& engine, int lineNo);

// SBM_SETPAGEBODYHEIGHT: the room that header and footer take from every page. Without it, or after the
// second form, that is the height of the window's own panes.
void PaginateSetBodyHeight(EngineRecord& engine, PaneHeights panes);
void PaginateSetBodyHeight(EngineRecord& engine);

// The same, for the windows that serve as panes. A null one stands for the engine's own.
void PaginateUsePanes(EngineRecord& engine, PaneWindows panes);

// SBM_PAGINATE.
void PaginateDocument(EngineRecord& engine, PaneWindows panes = {});

// SBM_PAGINATESTEP: takes one step and posts the next, unless input waits or the pass is complete.
void PaginateBackgroundStep(EngineRecord& engine);

// Paginates until it is known where the caret's page begins and ends.
void PaginateThroughCaretPage(EngineRecord& engine);

// The walk from a line back to the first line of its page.
LineWalk PaginateFindPageStart(const EngineRecord& engine, RecordRef line);

// Moves the caret to the start of a page, counted from 1, or of the nearest page that there is. A caret that
// is on that page stays.
void PaginateGoToPage(EngineRecord& engine, int page);

// Takes the caret to the start of a line, and the view along, without painting.
void PaginateMoveCaret(EngineRecord& engine, int lineNo);

// SBM_PAGINATETO: goes to a page, and shows the caret there.
void PaginateTo(EngineRecord& engine, int page);

} // namespace qvrtc
