// Turning the document into drawing items: one for each run, line end and page end.
#pragma once

#include "qvrtc/print_blocks.h"

namespace qvrtc {

struct EngineRecord;

// SBM_FORMATPAGES: the next item. Null when the document, the block's pages or a cancelled job is done,
// and outside the print driver's begin and end.
PrintJobRecord* PrintFormatPages(EngineRecord& engine, const PrintPageBlock* block = nullptr);

} // namespace qvrtc
