// Putting the caret somewhere, and what has to be closed before it can leave.
#pragma once

#include "engine/core/selection_state.h"
#include "engine/storage/lines.h"

namespace qvrtc {

// Moves the caret, drops the selection and brings the view along. A line beyond the document means its
// last. False while the field editor or an embedded object holds the window.
bool EditMoveCaretTo(EngineRecord& engine, TextPosition target);

// Takes CaretLine, CaretLineNo and CaretPage to a line number, clamped to the document. The result's Height
// is how far the line's top is from the old one's, counting only lines that show.
LineWalk CaretWalkToLine(EngineRecord& engine, int lineNo);

// Sets CaretColumn, and CaretX to match.
void CaretSetColumn(EngineRecord& engine, int column);

// Takes a caret that stands in the free space after its line's text back to the text's end.
void CaretClampToText(EngineRecord& engine);

// Puts the caret on the character boundary of its line that is nearest to `x`, which may be in the free
// space after the text on any line but the last.
void CaretPlaceAtX(EngineRecord& engine, int x);

// Takes the window back from an embedded object that is edited in place.
void CaretEndInPlaceEdit(EngineRecord& engine);

// Commits the field editor and ends in-place editing. False when the editor refuses to close.
bool CaretLeaveEditors(EngineRecord& engine);

// After a change of format at the caret.
void CaretRemeasureLine(EngineRecord& engine);

} // namespace qvrtc
