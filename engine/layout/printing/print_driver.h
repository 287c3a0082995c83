// Printing: whole documents, pages into a caller's DC, or one drawing item at a time.
#pragma once

#include "qvrtc/print_blocks.h"

namespace qvrtc {

struct EngineRecord;

// SBM_PRINT, after the window has been updated. The block may be null.
bool PrintDriver(EngineRecord& engine, PrintMode mode, PrintPageBlock* block);

// Draws the block's pages, with header and footer, and ends every sheet but the last. False when that failed
// or was cancelled.
bool PrintRenderPage(EngineRecord& engine, PrintPageBlock& block);

} // namespace qvrtc
