// Moving text between neighbouring lines, with their heights kept right.
#pragma once

#include "engine/storage/records.h"

namespace qvrtc {

struct EngineRecord;

// Moves `count` bytes, or one fewer rather than half a double-byte character, and measures both lines again.
bool TextJoinLines(EngineRecord& engine, LineRecord& target, int at, LineRecord& source, int from, int count);

struct LineJoin {
    RecordRef Target;
    int SourceLineNo;        // the number of the line after Target
    int Count;               // bytes to take from it; all of them removes it
    bool InsideWord = false; // the word goes on in the next line, so Target cannot end in a soft wrap
};

// Appends the head of the next line to the target. Caret, selection, counters and the undo stack follow.
// When the last line is taken whole, the joined line has its address, which is left in `join.Target`.
bool TextJoinNextLine(EngineRecord& engine, LineJoin& join);

} // namespace qvrtc
