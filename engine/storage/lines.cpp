/*
 * Links lines into a ring in which the last line's Next is the first line, so an insertion or
 * removal has a neighbour on both sides. Adding and deleting lines keeps LineCount in step, and
 * changes of height go into TotalHeight. The walks read copies of the records and stop at the
 * first or last line instead of going round. They report lines, pages and heights relative to
 * where they started, and the searches by number and for shown lines are built on them.
 */
#include "engine/storage/lines.h"

#include "engine/storage/blocks.h"
#include "engine/storage/line_text.h"
#include "engine/storage/runs.h"
#include "support/arithmetic.h"

#include <algorithm>
#include <cstdlib>

namespace qvrtc {
namespace {

// The caret's number always rises, but its place on the screen changes only when both heights fit:
// with CaretY 100 and two heights of 20, TextRect.bottom must be at least 140.
void MoveCaretOntoNewLine(EngineRecord& engine, int newHeight, int oldHeight) {
    if (engine.CaretY + newHeight + oldHeight <= engine.TextRect.bottom) {
        engine.CaretY += newHeight;
        engine.PageTopOffset -= newHeight;
    }
    ++engine.CaretLineNo;
}

// A line's height counts once the walk leaves it: two steps from A give the line after B and the
// heights of A and B. With ShownLines a hidden line uses up a step but leaves the result as it
// was.
LineWalk StepDown(const EngineRecord& engine, RecordRef start, int count, StepOver mode) {
    LineWalk walk{start};
    int pages = 0;
    for (const PlacedLine& line : LinesOf(engine, start, 0)) {
        if (line.Number == count || line.IsLast()) break;
        pages += line.EndsPage();
        if (mode == StepOver::AllLines || LineIsShown(engine, line))
            walk = {line.Next, line.Number + 1, pages, walk.Height + line.Height()};
    }
    return walk;
}

// Here the line reached is counted, not the one left, so going up over a stretch gives the
// negative of going down over it.
LineWalk StepUp(const EngineRecord& engine, RecordRef start, int count, StepOver mode) {
    LineWalk walk{start};
    LineRecord line = ReadLine(engine, start);
    for (int steps = 1, pages = 0; steps <= count && !line.IsFirst(); ++steps) {
        const RecordRef ref = line.Prev;
        line = ReadLine(engine, ref);
        pages -= line.EndsPage();
        if (mode == StepOver::AllLines || LineIsShown(engine, line))
            walk = {ref, -steps, pages, walk.Height - line.Height()};
    }
    return walk;
}

bool StopsLevelWalk(const LineRecord& line) {
    const LineKind kind = LineLevelTest(line, 0);
    return kind != KindPlain && kind != KindBlock;
}

HeightWalk WalkUp(const EngineRecord& engine, RecordRef start, int distance, bool checkLevels) {
    HeightWalk walk{{start}};
    LineRecord line = ReadLine(engine, start);
    for (int lines = -1, pages = 0; - walk.Height < distance && !line.IsFirst(); --lines) {
        // The line about to be left is tested, and that includes the start; WalkDown lets the
        // start pass.
        walk.Stopped = checkLevels && StopsLevelWalk(line);
        if (walk.Stopped) break;
        const RecordRef ref = line.Prev;
        line = ReadLine(engine, ref);
        pages -= line.EndsPage();
        if (LineIsShown(engine, line)) walk = {{ref, lines, pages, walk.Height - line.Height()}};
    }
    walk.Overshoot = -walk.Height - distance;
    return walk;
}

HeightWalk WalkDown(const EngineRecord& engine, RecordRef start, int distance, bool checkLevels) {
    HeightWalk walk{{start}};
    int pages = 0;
    for (const PlacedLine& line : LinesOf(engine, start, 1)) {
        const bool leavesMarkedStretch = engine.CaretItemKind == RunMarkedText;
        walk.Stopped = checkLevels && line.Ref != start && (StopsLevelWalk(line) || leavesMarkedStretch);
        if (walk.Stopped) break;
        if (LineIsShown(engine, line)) walk = {{line.Ref, line.Number, pages, walk.Height + line.Height()}};
        if (walk.Height >= distance) break;
        // Added after the distance test, so a page end on the line where the walk stops is not
        // counted.
        pages += line.EndsPage();
    }
    walk.Overshoot = walk.Height - distance;
    return walk;
}

} // namespace

bool TextCreateFirstLine(EngineRecord& engine) {
    if (TextAllocLineSlot(engine, kLastLine) != kLastLine) return false;
    engine.LineCount = 1;
    engine.TotalHeight = 0;
    engine.CaretLine = kLastLine;
    engine.CaretLineNo = engine.CaretColumn = 0;

    const LineLock line(engine, kLastLine);
    line->Set(LineShown | LineHardEnd);
    return LineInsertBytes(engine, *line, 0, {&engine.ParaMark, 1});
}

std::optional<RecordRef> TextInsertLineBefore(EngineRecord& engine, RecordRef line) {
    // Both neighbours are locked before a slot is taken, so a failure up to there leaves the ring
    // alone.
    const LineLock next(engine, line);
    if (!next) return std::nullopt;
    const LineLock previous(engine, next->Prev);
    const std::optional<RecordRef> slot = previous ? TextAllocLineSlot(engine, previous.Ref()) : std::nullopt;
    if (!slot) return std::nullopt;

    *LineLock(engine, *slot) = {.Next = line, .Prev = previous.Ref()};
    // In a ring of one line both neighbours are the same record, which then points to the new line
    // both ways.
    previous->Next = next->Prev = *slot;
    ++engine.LineCount;
    return slot;
}

void TextDeleteLine(EngineRecord& engine, RecordRef line) {
    // What is freed is read, and the pages that it lies on locked, before anything changes: a page that the
    // swap file cannot give back then stops the deletion before it has begun, not with the runs unfreed.
    const LineLock own(engine, line);
    // The slot is given back before the runs and blocks, so those are freed through this copy.
    LineRecord removed = *own;
    const LineLock previous(engine, removed.Prev), next(engine, removed.Next);
    const RunLock firstRun(engine, removed.FirstRun);
    for (RecordRef run = removed.FirstRun; run != kNoRun;) run = ReadRun(engine, run).Next;
    const bool sharesTabs = previous->TabList == removed.TabList || next->TabList == removed.TabList;
    previous->Next = removed.Next;
    next->Prev = removed.Prev;
    TextFreeLineSlot(engine, line);
    --engine.LineCount;
    engine.TotalHeight -= removed.Height();
    for (RecordRef* bookmark : {&engine.PageTopLine, &engine.Pagination.PaginateLine})
        if (*bookmark == line) *bookmark = removed.Next;

    while (removed.FirstRun != kNoRun) TextDeleteRunAfter(engine, removed, kNoRun);
    for (const HeapHandle block : {removed.Text, removed.CharFlags, removed.Extra}) engine.Heap->Free(block);
    if (!sharesTabs) engine.Heap->Free(removed.TabList);
}

std::optional<RecordRef> TextNewLine(EngineRecord& engine, RecordRef beside, Placement placement,
                                     HeapHandle tabList, std::uint16_t flags) {
    const LineRecord neighbour = ReadLine(engine, beside);
    const bool after = placement == Placement::After;
    const std::optional<RecordRef> ref = TextInsertLineBefore(engine, after ? neighbour.Next : beside);
    if (!ref) return std::nullopt;

    const LineLock line(engine, *ref);
    engine.CaretItemKind = RunText;
    // The tab list is attached only after this succeeds. On failure the deletion therefore does
    // not meet it, and it stays the caller's.
    if (!TextBeginFormatRun(engine, *line, 0)) {
        TextDeleteLine(engine, *ref);
        return std::nullopt;
    }
    line->Flags = flags;
    line->TabList = tabList;
    if (after) MoveCaretOntoNewLine(engine, line->Height(), neighbour.Height());
    return ref;
}

void TextSwapLines(LineRecord& a, LineRecord& b) {
    // The links are swapped back afterwards. A RecordRef held elsewhere then leads to the other
    // line's contents.
    std::swap(a, b);
    std::swap(a.Next, b.Next);
    std::swap(a.Prev, b.Prev);
}

void LineSetHeight(EngineRecord& engine, LineRecord& line, LineHeight height) {
    engine.TotalHeight -= line.Height();
    line.Ascent = Saturate<std::uint16_t>(height.Ascent);
    line.Descent = Saturate<std::uint16_t>(height.Descent);
    engine.TotalHeight += line.Height();
}

RecordRef TextFindLine(const EngineRecord& engine, int number) {
    const int last = engine.LineCount - 1;
    number = std::clamp(number, 0, std::max(last, 0));

    // Of 100 lines with the caret on 40, number 45 is 5 steps from the caret, 10 is sought from
    // the first line, and 95 is 4 steps up from the last.
    const int fromCaret = number - engine.CaretLineNo;
    if (std::abs(fromCaret) < std::min(number, last - number))
        return TextStepLines(engine, engine.CaretLine, fromCaret, StepOver::AllLines).Line;
    if (number < last - number)
        return TextStepLines(engine, TextFirstLine(engine), number, StepOver::AllLines).Line;
    return TextStepLines(engine, kLastLine, number - last, StepOver::AllLines).Line;
}

LineWalk TextStepLines(const EngineRecord& engine, RecordRef start, int count, StepOver mode) {
    if (count >= 0) return StepDown(engine, start, count, mode);
    // The lowest int has no positive counterpart, so it is negated in 64 bits and cut to the
    // highest int.
    return StepUp(engine, start, Saturate<int>(-std::int64_t{count}), mode);
}

ShownLineSearch TextFindParagraphEnd(const EngineRecord& engine, RecordRef start, Direction direction) {
    ShownLineSearch search{{start}};
    while (!search.Found) {
        const LineWalk step =
            TextStepLines(engine, search.Line, direction == Direction::Forward ? 1 : -1, StepOver::AllLines);
        // No step was possible: the document ends here. Until then each hidden line passed is
        // counted in Lines.
        if (step.Lines == 0) break;
        search.Line = step.Line;
        search.Lines += step.Lines;
        search.Pages += step.Pages;
        search.Found = LineIsShown(engine, ReadLine(engine, step.Line));
    }
    return search;
}

HeightWalk TextWalkByHeight(const EngineRecord& engine, RecordRef start, int distance, LevelCheck check) {
    const bool checkLevels = check == LevelCheck::On && engine.StateFlags2.LineKindRules;
    return distance > 0 ? WalkDown(engine, start, distance, checkLevels)
                        : WalkUp(engine, start, -distance, checkLevels);
}

// Seen from level 2, a KindLevel line of level 2 keeps its kind and one of level 3 is plain. The
// group kinds other than KindGroupLevel are already plain at level 2.
LineKind LineLevelTest(const LineRecord& line, int level) {
    const auto kind = static_cast<LineKind>(line.Kind);
    switch (kind) {
    case KindLevel:
    case KindGroupLevel: return level != 0 && line.Level > level ? KindPlain : KindLevel;
    case KindGroupInner:
    case KindGroupWhole:
    case KindGroupFirst: return level != 0 && line.Level >= level ? KindPlain : kind;
    default: return kind;
    }
}

} // namespace qvrtc
