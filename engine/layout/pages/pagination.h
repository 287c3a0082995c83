// Marking the lines that end pages, one line a step: at once, as far as is needed, or in the background.
#pragma once

#include "engine/layout/pages/page_geometry.h"
#include "engine/storage/lines.h"

namespace qvrtc {

// Says that the pages may have changed from this line on. Every edit must, unless it reformats.
void PaginateInvalidateFrom(EngineRecord& engine, int lineNo);

// SBM_SETPAGEBODYHEIGHT: the room that header and footer take from every page.
void PaginateSetBodyHeight(EngineRecord& engine, PaneHeights panes = {});

// SBM_PAGINATE. A null window stands for the engine's own pane.
void PaginateDocument(EngineRecord& engine, PaneWindows panes = {});

// SBM_PAGINATESTEP: takes one step and posts the next, unless input waits or the pass is complete.
void PaginateBackgroundStep(EngineRecord& engine);

// Paginates until it is known where the caret's page begins and ends.
void PaginateThroughCaretPage(EngineRecord& engine);

// The walk from a line back to the first line of its page.
LineWalk PaginateFindPageStart(const EngineRecord& engine, RecordRef line);

// Moves CaretLine to the first line of a page, counted from 1, or of the nearest page that there is.
void PaginateGoToPage(EngineRecord& engine, int page);

// SBM_PAGINATETO: the same, and shows the caret there.
void PaginateTo(EngineRecord& engine, int page);

} // namespace qvrtc
