// Editing a field in place, in a small engine window laid over it. While that is open the record's ReadOnly
// is set, and the document takes no other change.
#pragma once

namespace qvrtc {

struct EngineRecord;

// Opens the editor on the field at the caret. A space selects the field's text, any other character
// replaces it. Beeps at a field that may not be edited.
bool FieldEditOpen(EngineRecord& engine, char typed);

// Whether a commit also repaints the header and footer panes, where the same id may show.
enum class FieldEditRefresh { Line, Everything };

// Stores the edited text and closes the editor. False when the text is refused: the editor then stays open,
// and the caller gives up what it was about to do. True when no editor is open.
bool FieldEditCommit(EngineRecord& engine, FieldEditRefresh refresh);
// As above; everything is refreshed when word wrap is on, since lines may have moved.
bool FieldEditCommit(EngineRecord& engine);

// The steps of a commit, for an open editor. Without the first, the edit is dropped.
bool FieldEditTakeText(EngineRecord& engine);
void FieldEditClose(EngineRecord& engine);
void FieldEditRepaintLine(EngineRecord& engine);

} // namespace qvrtc
