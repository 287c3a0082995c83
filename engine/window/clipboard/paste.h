// Inserting from the clipboard and from transfer blocks. Both apply their own guards and report their
// failures.
#pragma once

#include "engine/core/edit_options.h"
#include "qvrtc/engine_blocks.h"

namespace qvrtc {

struct EngineRecord;

bool ClipCanPaste(const EngineRecord& engine);

// Takes the best format on offer: our own, text, a DIB, a bitmap, a metafile.
bool ClipPaste(EngineRecord& engine);

// SBM_INSERTBLOCK. The handles stay the caller's; without a format half the text goes in as plain text.
bool ClipPasteBlock(EngineRecord& engine, const TransferHandles& handles, Undo undo);

} // namespace qvrtc
