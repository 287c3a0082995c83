// The steps that the editing commands are made of. They keep the document consistent, its counts and the
// caret included, but ask no permission, record nothing, fit nothing and paint nothing.
#pragma once

#include "engine/core/selection_state.h"
#include "engine/storage/runs.h"
#include "engine/storage/undo_record.h"

#include <optional>
#include <string_view>

namespace qvrtc {

bool LineIsProtected(const EngineRecord& engine, const LineRecord& line);

// An outline's level lines can be edited only inside their marked stretches.
bool LineTakesNoTyping(const EngineRecord& engine, const LineRecord& line);

// Beeps, and gives the answer of a refused command.
bool EditRefuse();

// How many bytes may be inserted into a line that has, or is padded to, this length. It stays a little short
// of the limit, so that a double-byte character can always be completed.
constexpr int LineRoom(int length) {
    return kMaxLineLength - 17 - length;
}

int RoomAtCaret(const EngineRecord& engine);

// Whether the caret is so far into the free space after the text that no line could be padded up to it.
bool CaretIsOutOfReach(const EngineRecord& engine);

// Whether the line is of a kind that can be cut anywhere.
inline bool LineIsOrdinary(const LineRecord& line) {
    return line.Kind == KindPlain || line.Kind == KindBlock;
}

// Whether the byte at `column` is this marker, and not just text of the same code.
bool LineHasMarkerAt(const EngineRecord& engine, const LineRecord& line, int column, char marker);

// The column of the first such marker from `from` on.
std::optional<int> LineFindMarker(const EngineRecord& engine, const LineRecord& line, char marker,
                                  int from = 0);

// The nearest place at or before `position` that lies in the text and splits no character.
TextPosition TextClampPosition(const EngineRecord& engine, TextPosition position);

// Inserts the bytes as one run of the given kind; an object run's object then belongs to the line.
bool LineInsertRun(EngineRecord& engine, LineRecord& line, int column, std::string_view bytes, RunRecord run);

// Inserts text in the current attributes, each tab as a run of its own, and measures the line again.
bool LineInsertText(EngineRecord& engine, LineRecord& line, int column, std::string_view text);

void LineErase(EngineRecord& engine, LineRecord& line, int column, int count);

// The character that starts at `column`, which is no object, with its run.
RemovedCharacter LineCharacterAt(const EngineRecord& engine, const LineRecord& line, int column);

// Erases the character that starts at `column`, which is no object.
RemovedCharacter LineTakeCharacter(EngineRecord& engine, LineRecord& line, int column);

// Gives a line the page breaks among `flags`, and counts them in PageCount.
void LineSetPageBreaks(EngineRecord& engine, LineRecord& line, std::uint16_t flags);

// Fills the free space between the end of the text and the caret with blanks.
bool PadToCaret(EngineRecord& engine);

// Moves the caret, and the view as far as it has to.
void CaretGoTo(EngineRecord& engine, TextPosition position);

// An empty line above the caret's, with that line's look and tab list, and no end yet.
std::optional<RecordRef> AddLineAboveCaret(EngineRecord& engine);

// Moves the text before the caret into such a line.
std::optional<RecordRef> SplitCaretLine(EngineRecord& engine);

// Gives a line above the caret's its end: some of LineEndBits.
void LineSetEnd(EngineRecord& engine, RecordRef line, std::uint16_t endBits);

// Removes the text between two clamped positions and leaves the caret there. What remains of the first line
// is joined to the rest of the last, and takes on its look. The answer is false when the two do not fit into
// one line and have stayed apart, in one paragraph.
bool RemoveRange(EngineRecord& engine, TextPosition from, TextPosition to);

} // namespace qvrtc
