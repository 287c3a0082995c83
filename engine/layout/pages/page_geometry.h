// The paper, and the places of header, body and footer on it.
#pragma once

#include "engine/core/page_state.h"
#include "qvrtc/engine_blocks.h"
#include "qvrtc/print_blocks.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// Gives a new document the printer's printable area as its margins and text area.
void PrnInitPageGeometry(EngineRecord& engine);

// A document that was made without a printer has no text height, and all of it would go on one sheet. Once
// there is paper, its text runs down to the end of the printable area.
void PrnSupplyTextHeight(EngineRecord& engine);

// The height of the text area that pages have: what lies below the sheet's printable area would never reach
// paper. Without a printer, the text height as it is; 0 or less when the top margin is off the sheet.
int PrnPageTextHeight(const EngineRecord& engine);

// The room on a page, in printer units. A line taller than the body may run on below it, over the footer,
// as far as the sheet reaches; without a printer there is no sheet, and `Sheet` is the body's height.
struct PageRoom {
    int Body = 0;
    int Sheet = 0; // from the body's top to the end of the printable area
};

// For a body above a footer in the text area, as pagination, the preview and the print all place them.
PageRoom PrnBodyRoom(const EngineRecord& engine, int bodyHeight, int footerHeight);

// SBM_SETDEFAULTTAB, in document units; 0 asks for the standard width.
void TabSetDefault(EngineRecord& engine, int width);

// In document units; 0 by 0 without a printer.
SIZE PrnGetPhysPageSize(EngineRecord& engine);
SIZE PrnGetPrintingOffset(EngineRecord& engine);
SIZE PrnGetPrintableSize(EngineRecord& engine);

// Where a DC can draw, in its own coordinates.
RECT PrnGetPrintableRect(HDC dc);

// A printer DC counts from the corner of its printable area; the preview shows the whole sheet.
enum class PageOrigin { PrintableArea, Paper };

// The text area, in printer units.
RECT PrnGetPageRect(const EngineRecord& engine, PageOrigin origin);
// The same on any DC.
RECT PrnGetPageRect(const EngineRecord& engine, HDC dc);

// The given windows, with the engine's own panes in place of those that are null.
PaneWindows PagePanes(const EngineRecord& engine, PaneWindows given = {});

PaneHeights PageAskPaneHeights(PaneWindows panes);

// The heights that count on a page of `pageHeight`: a pane that would leave no room for the body is ignored.
PaneHeights PageFitPanes(int pageHeight, PaneHeights heights);

// SBM_SPLITPAGERECT: divides the block's rectangle into the record's three, and leaves the body in the block.
// The rectangle of a pane that is ignored is the whole page, and its height in the result 0.
PaneHeights PrnSplitPageRect(EngineRecord& engine, PrintPageBlock& block);

} // namespace qvrtc
