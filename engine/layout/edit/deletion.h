// Deleting beside the caret. At either end of a line, that joins it with its neighbour.
#pragma once

#include "engine/core/edit_options.h"

namespace qvrtc {

struct EngineRecord;

bool EditDeleteChar(EngineRecord& engine, Undo undo);
bool EditBackspace(EngineRecord& engine, Undo undo);

// Deletes the object after the caret; only a picture can be undone. Undoing Direction::Backward leaves the
// caret behind the picture.
bool EditDeleteObject(EngineRecord& engine, Undo undo, Direction direction = Direction::Forward);

// Whether Delete and Backspace, with Shift as it now is, put a selection or picture on the clipboard.
bool EditKeyCutsToClipboard(const EngineRecord& engine);

} // namespace qvrtc
