// Keeping one alignment, one spacing and one tab list to a paragraph while paragraphs are split and joined.
#pragma once

#include "engine/storage/undo_record.h"

namespace qvrtc {

ParagraphLook ParaLookOf(const EngineRecord& engine, const LineRecord& line);

// Gives the line's paragraph this look. Without memory for a tab list it has none, and the answer is false.
bool ParaApplyLook(EngineRecord& engine, RecordRef line, const ParagraphLook& look);

// The same with a tab list made beforehand (0 for none), which the paragraph then owns; for a step that must
// not run out of memory.
void ParaApplyLookWithList(EngineRecord& engine, RecordRef line, std::uint16_t flags, HeapHandle list);

// Gives all lines of the paragraph the look of this one.
void ParaSpreadLook(EngineRecord& engine, RecordRef line);

// Makes the line the last of its paragraph, which gets a tab list of its own.
void ParaEndAt(EngineRecord& engine, RecordRef line);

} // namespace qvrtc
