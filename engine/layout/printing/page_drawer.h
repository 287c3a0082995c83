// Carrying out the formatter's drawing items.
#pragma once

#include "qvrtc/print_blocks.h"

namespace qvrtc {

struct EngineRecord;

// SBM_DRAWPAGE: draws the current item, if there is one. With a block, only on the block's pages.
void PrintDrawPage(EngineRecord& engine, const PrintPageBlock* block);

// If the block names such a pane: offers the parent to print it, and else has the engine's own print itself.
void PrintHeaderPane(EngineRecord& engine, const PrintPageBlock& block);
void PrintFooterPane(EngineRecord& engine, const PrintPageBlock& block);

} // namespace qvrtc
