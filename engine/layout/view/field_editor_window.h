// The place and size of the in-place field editor, which scrolling and re-fitting keep up to date.
// Opening and closing it is in engine/objects/fields/field_editor.h.
#pragma once

namespace qvrtc {

struct EngineRecord;

// What the editor is wider than its text: the borders, and room for the caret.
inline constexpr int kFieldEditorExtraWidth = 5;

// FieldEditCommit for the layers below the objects; it goes through the window.
bool FieldEditRequestCommit(EngineRecord& engine);

// Moves the window's editor along with the text under it.
void FieldEditMove(EngineRecord& engine, int dx, int dy);

// SBM_FIELDEDITRESIZED: shifts the view by `dy` to make room for an editor that has grown, and moves the
// open editor with it and repaints. With no editor open whoever shifts the view paints it.
void FieldEditResized(EngineRecord& engine, int dy);

// These run in the editor's own engine, and size its window to its text.
void FieldEditFitHeight(EngineRecord& editor);
void FieldEditFitWidth(EngineRecord& editor);

} // namespace qvrtc
