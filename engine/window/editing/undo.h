// Taking edits back. In a document without an undo stack these answer as their messages do then.
#pragma once

namespace qvrtc {

struct EngineRecord;

// Undoes the newest record and up to `further` more, and stops at one that fails. An open field editor is
// committed first.
bool UndoRun(EngineRecord& engine, int further);

bool UndoCanUndo(const EngineRecord& engine);

// The UNDO_ code of a record, counted from the newest; -1 when there is none.
int UndoGetType(const EngineRecord& engine, int index);

int UndoGetDepth(const EngineRecord& engine);
void UndoSetDepth(EngineRecord& engine, int depth);

} // namespace qvrtc
