// Breaking the caret's line, and opening an empty one above it.
#pragma once

#include "engine/core/edit_options.h"
#include "engine/core/record_ref.h"

#include <optional>

namespace qvrtc {

struct EngineRecord;

enum class Break { Paragraph, Line };

// Whether the text after a paragraph break has the tab stops and indents of the text before it.
enum class TabsAfterBreak { Copy, None };

// Leaves the caret at the start of the second line. Without Repaint::Now nothing is fitted or shown.
bool EditInsertBreak(EngineRecord& engine, Break kind, Undo undo, Repaint repaint,
                     TabsAfterBreak tabs = TabsAfterBreak::Copy);

// The break alone, for a command that has to make room in a full line.
bool EditBreakAtCaret(EngineRecord& engine, Break kind, Undo undo,
                      TabsAfterBreak tabs = TabsAfterBreak::Copy);

class PreparedLook;

// Breaks the caret's line where two paragraphs were joined, and gives them back their looks. Only the split
// asks for memory, and it fails with the line as it was. The answer is the upper line.
std::optional<RecordRef> EditRestoreBreak(EngineRecord& engine, Break kind, PreparedLook& upper,
                                          PreparedLook& lower);

// Ctrl+N. The caret goes to the new line.
bool EditInsertLine(EngineRecord& engine, Undo undo);

} // namespace qvrtc
