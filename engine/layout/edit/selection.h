// The selection: one stretch of text between an anchor and a moving end, where the caret is.
#pragma once

#include "engine/core/edit_options.h"
#include "qvrtc/engine_blocks.h"

#include <string_view>

namespace qvrtc {

struct EngineRecord;

// Switching off also clears BlockMarked. Nothing is painted.
void SelSetActive(EngineRecord& engine, bool on);

// Switches an active selection off and repaints.
void SelDrop(EngineRecord& engine);

// A display-only window has neither caret nor selection, unless it was asked to keep them.
bool SelIsAllowed(const EngineRecord& engine);

// Whether Shift is down in a window that can select.
bool SelShiftIsDown(const EngineRecord& engine);

// Before a move that selects: brings a caret beyond the text back to it, and anchors a selection there
// unless there is one already.
void SelBeginExtending(EngineRecord& engine);

// After such a move: takes the moving end to the caret, and with Repaint::Now inverts the difference.
void SelExtendToCaret(EngineRecord& engine, Repaint repaint);

// SBM_EXTENDSEL: selects from the caret, which stays, to a place `lines` away. Downwards `column` is that
// place's column, upwards it counts from the line's end, and on the caret's line from the caret.
bool SelMark(EngineRecord& engine, int column, int lines);

// These two tell whether anything is selected afterwards.
bool SelSelectAll(EngineRecord& engine);
bool CaretSelectWord(EngineRecord& engine);

// SBM_GETSELEXTENT: the record's ResultBuf, or null without a selection.
const ResultPair* SelGetExtent(EngineRecord& engine);

// SBM_GETCARETCOLUMNCHARS: the caret's distance from the text's left edge in document units.
int SelCaretColumnChars(const EngineRecord& engine);

// SBM_REPLACESEL. A failure for want of memory leaves the document unusable.
bool EditReplaceSelection(EngineRecord& engine, std::string_view text);

} // namespace qvrtc
