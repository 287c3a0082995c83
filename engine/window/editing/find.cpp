/*
 * Finds the next match of a compiled pattern and selects it. FindExecute compiles the pattern when
 * needed, Search chooses the starting point and direction, and SearchLine tries one line at a
 * time. The pattern and the last match live in engine.Search, and a repeated search goes on from
 * the caret, which a match leaves at its own start.
 */
#include "engine/window/editing/find.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/selection.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/window/editing/search_pattern.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Searches the columns from `from` up to `to`, and notes a match in the search state.
bool SearchLine(EngineRecord& engine, const PlacedLine& line, int from, int to, unsigned options) {
    const int length = LineTextLength(line, line.Ref);
    // Covers empty lines and a start at or beyond the line's end. Otherwise the end is cut to the
    // text: columns 4 to kMaxLineLength in a line of 10 become 4 to 10.
    if (from >= std::min(to, length)) return false;

    const LineText text(engine, line);
    const LineClasses classes(engine, line);
    const SearchRange range{text.View().substr(0, length), classes.Span(), from, std::min(to, length)};
    const auto find = options & kFindBackward ? FindBackward : FindForward;
    const auto match = find(engine.Search, range, options & kFindWholeWords);
    if (!match) return false;

    engine.Search.MatchLine = line.Number;
    engine.Search.MatchColumn = match->Start;
    engine.Search.MatchLength = match->End - match->Start;
    return true;
}

bool SearchForward(EngineRecord& engine, TextPosition start, unsigned options) {
    for (const PlacedLine& line : LinesOf(engine, TextFindLine(engine, start.Line), start.Line)) {
        // The start column holds for the first line only; the exchange makes every later line
        // begin at 0.
        if (SearchLine(engine, line, std::exchange(start.Column, 0), kMaxLineLength, options)) return true;
    }
    return false;
}

bool SearchBackward(EngineRecord& engine, TextPosition start, unsigned options) {
    RecordRef ref = TextFindLine(engine, start.Line);
    for (int number = start.Line; number >= 0; --number) {
        const PlacedLine line{ReadLine(engine, ref), ref, number};
        // Here the start column is the upper limit. After the caret's line it becomes
        // kMaxLineLength, so earlier lines are searched whole.
        if (SearchLine(engine, line, 0, std::exchange(start.Column, kMaxLineLength), options)) return true;
        ref = line.Prev;
    }
    return false;
}

bool Search(EngineRecord& engine, unsigned options) {
    // kFindFromCaret matters only for a new search; a repeated one starts at the caret in any
    // case.
    const bool isNew = options & kFindNewSearch;
    const bool fromEdge = isNew && !(options & kFindFromCaret);
    if (options & kFindBackward) {
        const TextPosition documentEnd{engine.LineCount - 1, kMaxLineLength};
        // Going backward needs no step past the last match, because the search ends at the caret's
        // column and the match begins there.
        return SearchBackward(engine, fromEdge ? documentEnd : engine.Caret(), options);
    }
    // The caret stands at the start of the last match, which is not to be found again.
    TextPosition start = fromEdge ? TextPosition{} : engine.Caret();
    // With the caret at column 6 the search resumes at 7, or at 8 with WidenStart.
    if (!isNew) start.Column += engine.Search.WidenStart ? 2 : 1;
    return SearchForward(engine, start, options);
}

} // namespace

FindResult FindExecute(EngineRecord& engine, unsigned options, std::string_view text) {
    if (engine.IsHeld()) return FindResult::NotFound;
    // A repeated search keeps the compiled pattern and ignores the text passed in, unless no
    // pattern has been compiled yet.
    const bool compile = (options & kFindNewSearch) || engine.Search.PatternChars == 0;
    if (compile && !FindCompile(engine.Search, text, options & kFindIgnoreCase)) {
        // Drops whatever the failed compilation left, so no later search can run on half a
        // pattern.
        engine.Search = {};
        return FindResult::InvalidText;
    }
    if (!Search(engine, options)) return FindResult::NotFound;

    const int length = engine.Search.MatchLength;
    EditMoveCaretTo(engine, {engine.Search.MatchLine, engine.Search.MatchColumn});
    SelMark(engine, length, 0);
    return FindResult::Found;
}

} // namespace qvrtc
