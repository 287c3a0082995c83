// The ring of lines: making and removing lines, and walking along it.
#pragma once

#include "engine/storage/record_pool.h"

#include <cstdint>
#include <iterator>
#include <optional>

namespace qvrtc {

inline RecordRef TextFirstLine(const EngineRecord& engine) {
    return ReadLine(engine, kLastLine).Next;
}

// A copy of a line, with where it lies.
struct PlacedLine : LineRecord {
    RecordRef Ref;
    int Number;

    bool IsLast() const { return Ref == kLastLine; }
};

// for (const PlacedLine& line : LinesOf(engine)) ... goes to the document's end, from its start or from a
// given line. The loop may change lines through a LineLock, but not the ring.
class LinesOf {
public:
    explicit LinesOf(const EngineRecord& engine) : LinesOf(engine, TextFirstLine(engine), 0) {}
    LinesOf(const EngineRecord& engine, RecordRef first, int number)
        : engine_(&engine), line_{ReadLine(engine, first), first, number} {}

    LinesOf begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }
    bool operator==(std::default_sentinel_t) const { return done_; }
    const PlacedLine& operator*() const { return line_; }
    void operator++() {
        done_ = line_.IsLast();
        if (!done_) line_ = {ReadLine(*engine_, line_.Next), line_.Next, line_.Number + 1};
    }

private:
    const EngineRecord* engine_;
    PlacedLine line_;
    bool done_ = false;
};

// Gives an empty store its one line, which holds the end mark and has no run yet. Sets LineCount,
// TotalHeight and the caret's line to match.
bool TextCreateFirstLine(EngineRecord& engine);

// Links a zeroed record in and counts it in LineCount.
std::optional<RecordRef> TextInsertLineBefore(EngineRecord& engine, RecordRef line);

// Unlinks a line other than the last and frees all that it owns, and its tab list unless a neighbour shares
// that. LineCount and TotalHeight follow; PageCount, the caret and the selection do not.
void TextDeleteLine(EngineRecord& engine, RecordRef line);

enum class Placement { Before, After };

// A new empty line, with one run in the current attributes. After a line, which cannot be the last, it
// also moves CaretLineNo and CaretY down; CaretLine and CaretColumn are the caller's to set.
std::optional<RecordRef> TextNewLine(EngineRecord& engine, RecordRef beside, Placement placement,
                                     HeapHandle tabList, std::uint16_t flags);

// Exchanges all but their places in the ring. This is how the last line keeps its address when a line is
// added after it or it is joined to the one before.
void TextSwapLines(LineRecord& a, LineRecord& b);

// Changes a line's height, and TotalHeight with it.
void LineSetHeight(EngineRecord& engine, LineRecord& line, LineHeight height);

// Whether the line takes room on the screen.
inline bool LineIsShown(const EngineRecord& engine, const LineRecord& line) {
    return line.Has(LineShown) && (!line.Has(LineHidden) || engine.ViewFlags.ShowHidden);
}

// The line with this number, clamped to the document. It is sought from the nearest of the first line,
// the last, and the caret's, whose number must be right.
RecordRef TextFindLine(const EngineRecord& engine, int number);

// Where a walk ended, and what it passed on the way. All three counts are negative going up.
struct LineWalk {
    RecordRef Line{};
    int Lines = 0;
    int Pages = 0;
    std::int64_t Height = 0;
};

enum class StepOver { ShownLines, AllLines };

// Takes up to `count` steps from `start`. With ShownLines, the result is that of the last step that left
// (going down) or reached (going up) a shown line.
LineWalk TextStepLines(const EngineRecord& engine, RecordRef start, int count, StepOver mode);

struct ShownLineSearch : LineWalk {
    bool Found = false; // otherwise Line is the document's first or last
};

// The nearest shown line before or after `start`. Height is not counted.
ShownLineSearch TextFindParagraphEnd(const EngineRecord& engine, RecordRef start, Direction direction);

enum class LevelCheck { Off, On };

struct HeightWalk : LineWalk {
    int Overshoot = 0;    // the heights summed, less the distance; negative when the document ended first
    bool Stopped = false; // by the level check, at a line of another kind
};

// Sums the heights of shown lines until they cover `distance` pixels: going up (negative) from the line
// before `start`, going down from `start` itself. Line is the last line summed, and Lines counts it.
HeightWalk TextWalkByHeight(const EngineRecord& engine, RecordRef start, int distance,
                            LevelCheck check = LevelCheck::Off);

// The kind that a line counts as, seen from a level (0 for none).
LineKind LineLevelTest(const LineRecord& line, int level);

} // namespace qvrtc
