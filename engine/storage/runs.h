// A line's chain of runs. The runs' lengths add up to the line's UsedLen, an object's length is 1, and
// even an empty line has a run, which gives it its format and height.
#pragma once

#include "engine/storage/record_pool.h"

#include <iterator>
#include <optional>

namespace qvrtc {

// A copy of a run, with where it lies.
struct PlacedRun : RunRecord {
    RecordRef Ref;
    int Start; // column

    int End() const { return Start + Length; }
};

// for (const PlacedRun& run : RunsOf(engine, line)) ...
class RunsOf {
public:
    RunsOf(const EngineRecord& engine, const LineRecord& line) : engine_(&engine) { Load(line.FirstRun, 0); }

    RunsOf begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }
    bool operator==(std::default_sentinel_t) const { return run_.Ref == kNoRun; }
    const PlacedRun& operator*() const { return run_; }
    void operator++() { Load(run_.Next, run_.End()); }

private:
    void Load(RecordRef ref, int start) {
        run_ = {ref == kNoRun ? RunRecord{} : ReadRun(*engine_, ref), ref, start};
    }

    const EngineRecord* engine_;
    PlacedRun run_{};
};

// The run that holds the byte at `column`. At or past the line's end it is the last run, with the line's
// end as its Start; in a line without runs, Ref is kNoRun.
PlacedRun TextFindRun(const EngineRecord& engine, const LineRecord& line, int column);

// The run that holds the byte before `column`, or the first run for column 0; its Start is always true.
PlacedRun TextFindRunBefore(const EngineRecord& engine, const LineRecord& line, int column);

// A text run's own attributes, or those of an object run's object.
CharAttributes RunAttributes(const EngineRecord& engine, const RunRecord& run);
void RunSetAttributes(EngineRecord& engine, RunRecord& run, CharAttributes attributes);

// Links a copy of `run` in. With kNoRun for `after`, these two work at the head of the line.
std::optional<RecordRef> TextInsertRunAfter(EngineRecord& engine, LineRecord& line, RecordRef after,
                                            const RunRecord& run);
void TextDeleteRunAfter(EngineRecord& engine, LineRecord& line, RecordRef after);

// Frees an object run's object, with the bitmap, metafile or drawing items behind it.
void TextFreeObject(EngineRecord& engine, const RunRecord& run);

// Cuts a text run so that it keeps `at` bytes; a new run after it takes the rest.
bool TextSplitRun(EngineRecord& engine, LineRecord& line, RecordRef run, int at);

// Makes `column` a boundary between runs, and gives the run that ends there: kNoRun for column 0.
std::optional<RecordRef> TextSplitAt(EngineRecord& engine, LineRecord& line, int column);

// Whether the run's successor was merged into it or, being empty, removed.
bool TextMergeRunWithNext(EngineRecord& engine, LineRecord& line, RecordRef run);

// Merges all that can be merged in the line, which leaves no empty run beside others.
void TextMergeRuns(EngineRecord& engine, LineRecord& line);

// Gives `run` the bytes inserted at `column`, merging it with equal neighbours. The line's height is the
// caller's business, here and below.
bool TextInsertRun(EngineRecord& engine, LineRecord& line, int column, const RunRecord& run);

// Lets the text around `column` grow over `count` inserted bytes. Beside an object they get a run of
// their own, in its format.
bool TextGrowRuns(EngineRecord& engine, LineRecord& line, int column, int count);

// Gives the `count` bytes from `column` on, one character or object, a text run of their own in `attributes`,
// freeing the object, however many runs they lay in. Only cutting them out of their neighbours can fail, and
// that changes nothing.
bool TextMakePlainRun(EngineRecord& engine, LineRecord& line, int column, int count,
                      CharAttributes attributes);

// Takes `count` bytes from `column` on out of the runs, freeing the objects among them.
void TextDeleteRuns(EngineRecord& engine, LineRecord& line, int column, int count);

// Moves text, class words and runs from one line to another. A failure leaves the text of both as it was.
bool TextMoveText(EngineRecord& engine, LineRecord& target, int at, LineRecord& source, int from, int count);

// Gives `length` bytes at the caret column the current attributes, and raises the line to hold their font.
bool TextBeginFormatRun(EngineRecord& engine, LineRecord& line, int length);

} // namespace qvrtc
