// Taking edits back. In a document without an undo stack these answer as their messages do then.
#pragma once

#include <cstdint>

namespace qvrtc {

struct EngineRecord;

// Undoes the newest record and up to `further` more, and stops at one that fails. An open field editor is
// committed first. A record that ran out of memory before it changed anything stays, to be tried again; the
// parent hears of every failure but a refusal.
bool UndoRun(EngineRecord& engine, std::uint16_t further);

bool UndoCanUndo(const EngineRecord& engine);

// The UNDO_ code of a record, counted from the newest; -1 when there is none.
int UndoGetType(const EngineRecord& engine, std::int16_t index);

int UndoGetDepth(const EngineRecord& engine);
// Clamped to what the stack keeps.
void UndoSetDepth(EngineRecord& engine, int depth);

} // namespace qvrtc
