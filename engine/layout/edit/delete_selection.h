#pragma once

#include "engine/core/edit_options.h"

namespace qvrtc {

struct EngineRecord;

// Refused: the text is protected or the parent objected, and the selection is still there.
enum class Deletion { Done, Refused, Failed };

// A protected line in the middle of the selection ends the deletion in front of it.
Deletion EditDeleteSelection(EngineRecord& engine, Undo undo);

// Moves the selection, or else the picture at the caret, to the clipboard. When the clipboard cannot be had,
// it fails and the text stays.
Deletion ClipCut(EngineRecord& engine, Undo undo);

// What typing and inserting an object do to a selection first: delete it, cut it or let go of it, as the
// window's options say. Done when there is none.
Deletion EditReplaceSelectionForInput(EngineRecord& engine, Undo undo);

} // namespace qvrtc
