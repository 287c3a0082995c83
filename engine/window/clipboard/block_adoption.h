#pragma once

#include "engine/window/clipboard/block_reader.h"

namespace qvrtc {

struct EngineRecord;

// Restates a block in the terms of the document that it is about to enter: its fonts, colours, field ids and
// printer. The document gains the fonts and field entries that it lacks. False when its field table is full.
bool AdoptBlock(EngineRecord& engine, BlockContents& block);

} // namespace qvrtc
