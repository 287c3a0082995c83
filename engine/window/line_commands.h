// What a host can ask about, and do to, the caret's line.
#pragma once

#include "engine/core/edit_options.h"

#include <windows.h>

#include <span>
#include <string_view>

namespace qvrtc {

struct EngineRecord;

// To the document's end or start, without the selection.
void WndCaretToEnd(EngineRecord& engine, Direction direction);

// Takes a caret whose line does not show on to the next line that does.
void CaretLeaveHiddenLine(EngineRecord& engine);

// MAKEWORD(the byte before the caret, the byte after it). A paragraph end reads as CR, a line break as LF.
WORD EditGetCaretChars(const EngineRecord& engine);

// Copies the caret's line from `column` on, and gives the bytes written with the NUL; 0 when there is no
// text.
int WndGetCaretLine(const EngineRecord& engine, int column, std::span<char> buffer);

// A number beyond the document means its last line.
int WndLineLength(const EngineRecord& engine, unsigned lineNo);

// Replaces bytes from the caret on, without fitting the line again. Refused beyond the line's end, and where
// it would destroy or forge an object.
bool WndOverwriteText(EngineRecord& engine, std::string_view text);

// Breaks the paragraph at the end of the caret's line.
bool WndBreakAtLineEnd(EngineRecord& engine);

// Gives the new state of the manual page break after the caret's line.
bool WndTogglePageBreak(EngineRecord& engine);

// Makes the end of every line but the last a paragraph end, or a soft wrap.
void WndSetAllLineBreaks(EngineRecord& engine, bool hard);

void WndSetLineEditable(EngineRecord& engine, bool editable);
void WndSetLineHidden(EngineRecord& engine, bool hidden);

} // namespace qvrtc
