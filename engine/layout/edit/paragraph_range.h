// Finding the lines of whole paragraphs.
#pragma once

#include "engine/storage/lines.h"

namespace qvrtc {

// Lines that follow one another, both ends included.
struct LineRange {
    PlacedLine First;
    PlacedLine Last;

    bool Holds(int lineNo) const { return lineNo >= First.Number && lineNo <= Last.Number; }
};

PlacedLine PlacedLineAt(const EngineRecord& engine, int lineNo);

// Widens a range to the start of its first paragraph and the end of its last.
LineRange ParaWiden(const EngineRecord& engine, LineRange range);

// Calls `visit` with each line of the range, locked.
template <class Visit>
void ForEachLineIn(const EngineRecord& engine, const LineRange& range, Visit visit) {
    for (const PlacedLine& line : LinesOf(engine, range.First.Ref, range.First.Number)) {
        visit(*LineLock(engine, line.Ref));
        if (line.Ref == range.Last.Ref) break;
    }
}

} // namespace qvrtc
