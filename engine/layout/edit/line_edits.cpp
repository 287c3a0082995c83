/*
 * Changes lines in place, keeping each line's bytes and its chain of runs in step: both are
 * inserted, moved or erased together, and the line is then measured again. The larger steps work
 * around engine.CaretLine. SplitCaretLine puts a new record above it, while RemoveRange takes the
 * caret to the start, drops the lines between and hands the last join to JoinCaretLineToNext.
 * PageCount and CaretLineNo are corrected at the same moment as the lines, because later steps
 * read them.
 */
#include "engine/layout/edit/line_edits.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/paragraph_look.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/scrolling.h"
#include "engine/storage/char_classes.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "support/dbcs.h"

#include <algorithm>
#include <string>

namespace qvrtc {
namespace {

// A page break and an extra block belong to one line alone.
constexpr std::uint16_t kInheritedFlags = LineAlignBits | LineShown | LineHasTabList | LineSpacingBits |
                                          LineHidden | LineProtected | LineHiddenPara;

// PageCount counts the lines that end a page, so the line is asked before its record goes.
void DropLine(EngineRecord& engine, RecordRef line) {
    if (ReadLine(engine, line).EndsPage()) --engine.PageCount;
    TextDeleteLine(engine, line);
}

// Puts all of the upper line's text and runs in front of the lower's. Where the lower line's blocks have room
// for both, it asks nothing of memory.
bool PrependLine(EngineRecord& engine, LineRecord& lower, LineRecord& upper) {
    // A failure here comes before any run has been touched.
    if (!LineMoveBytes(engine, lower, 0, upper, 0, upper.UsedLen)) return false;
    RecordRef last = upper.FirstRun;
    while (ReadRun(engine, last).Next != kNoRun) last = ReadRun(engine, last).Next;
    // The upper line's whole chain of runs is hung in front of the lower's, which needs no new
    // run. The upper line is left with none, so no run has two owners.
    RunLock(engine, last)->Next = lower.FirstRun;
    lower.FirstRun = std::exchange(upper.FirstRun, kNoRun);
    TextMergeRuns(engine, lower);
    return true;
}

// The lower line's record survives, since it may be the document's last, and its first `doomed` bytes go.
// They stay until the two are joined, so that room made in the lower line beforehand is still there for the
// join.
bool JoinCaretLineToNext(EngineRecord& engine, int doomed) {
    const RecordRef upperRef = engine.CaretLine;
    const RecordRef lowerRef = ReadLine(engine, upperRef).Next;
    bool endedParagraph = false;
    bool joined = false;
    {
        const LineLock upper(engine, upperRef);
        const LineLock lower(engine, lowerRef);
        endedParagraph = upper->EndsParagraph();
        const int head = upper->UsedLen;
        // With 30 bytes above and 50 below, 10 of them doomed, this asks for 80. If that fails,
        // the 10 go first and the join needs only 70. `doomed` is then 0, so the second LineErase
        // does nothing.
        if (!LineReserve(engine, *lower, lower->UsedLen + head))
            LineErase(engine, *lower, 0, std::exchange(doomed, 0));
        joined = head == 0 || PrependLine(engine, *lower, *upper);
        // Once joined, the doomed bytes lie behind the upper line's text; otherwise they still
        // start at 0.
        LineErase(engine, *lower, joined ? head : 0, doomed);
        // If the join failed, both lines remain, and this soft end keeps them in one paragraph.
        upper->SetBits(LineEndBits, LineSoftWrap);
        LineCalcHeight(engine, *lower);
    }
    // The locks have ended with the block above, so the upper record can be deleted. CaretLineNo
    // stays as it is, since the lower line moves up into the number of the dropped one.
    if (joined) {
        engine.CaretLine = lowerRef;
        DropLine(engine, upperRef);
    }
    // Lines of one paragraph already share a look; only a paragraph end that has gone can bring
    // two looks together.
    if (endedParagraph) ParaSpreadLook(engine, lowerRef);
    return joined;
}

} // namespace

bool LineIsProtected(const EngineRecord& engine, const LineRecord& line) {
    return line.Has(LineProtected) && !engine.OptionFlags.ProtectedEditable;
}

// The kind of item at the caret decides, so the answer holds only for the caret's line.
bool LineTakesNoTyping(const EngineRecord& engine, const LineRecord& line) {
    return (line.Kind == KindLevel || line.Kind == KindGroupLevel) && engine.CaretItemKind != RunMarkedText;
}

bool EditRefuse() {
    MessageBeep(MB_OK);
    return true;
}

// Typing beyond the text first pads the line up to the caret, so the larger of the two lengths
// counts: with 40 bytes used and the caret at column 100, the room is LineRoom(100).
int RoomAtCaret(const EngineRecord& engine) {
    return LineRoom(std::max<int>(ReadLine(engine, engine.CaretLine).UsedLen, engine.CaretColumn));
}

// The second test matters in a very long line, where a caret within the text needs no padding even
// though no room is left.
bool CaretIsOutOfReach(const EngineRecord& engine) {
    return LineRoom(engine.CaretColumn) < 0 && engine.CaretColumn > LineTextLength(engine, engine.CaretLine);
}

bool LineHasMarkerAt(const EngineRecord& engine, const LineRecord& line, int column, char marker) {
    return LineText(engine, line)[column] == marker && TextFindRun(engine, line, column).Type == RunMarker;
}

// Only the first byte of each marker run is compared, so a run that starts before `from` is passed
// over even if it reaches beyond it.
std::optional<int> LineFindMarker(const EngineRecord& engine, const LineRecord& line, char marker, int from) {
    const LineText text(engine, line);
    for (const PlacedRun& run : RunsOf(engine, line)) {
        if (run.Type == RunMarker && run.Start >= from && text[run.Start] == marker) return run.Start;
    }
    return std::nullopt;
}

// The line is clamped first because the column's limit depends on it; LineCount must be at least
// 1. A column on the second byte of a double-byte character steps back: with such a character at
// columns 1 and 2, column 2 becomes 1.
TextPosition TextClampPosition(const EngineRecord& engine, TextPosition position) {
    position.Line = std::clamp(position.Line, 0, engine.LineCount - 1);
    const RecordRef ref = TextFindLine(engine, position.Line);
    const LineRecord line = ReadLine(engine, ref);
    position.Column = std::clamp(position.Column, 0, LineTextLength(line, ref));
    if (position.Column > 0 && IsTrailClass(EditGetCharFlags(engine, line, position.Column)))
        --position.Column;
    return position;
}

// The run's length comes from `bytes`, whatever the caller put there. If the run cannot be added,
// the bytes are taken out again, so that bytes and runs still agree. Measuring the line is left to
// the caller.
bool LineInsertRun(EngineRecord& engine, LineRecord& line, int column, std::string_view bytes,
                   RunRecord run) {
    const int count = std::ssize(bytes);
    run.Length = static_cast<std::uint16_t>(count);
    if (!LineInsertBytes(engine, line, column, bytes)) return false;
    if (!TextInsertRun(engine, line, column, run)) {
        LineEraseBytes(engine, line, column, count);
        return false;
    }
    if (run.IsPlainText() && MbIsMultiByte()) EditSetCharFlags(engine, line, column, count);
    return true;
}

// "ab\tc" goes in as three runs, "ab", the tab and "c", at `column`, `column` + 2 and `column` +
// 3. A failure ends the loop, but the stretches already inserted stay, which is why the line is
// measured in either case.
bool LineInsertText(EngineRecord& engine, LineRecord& line, int column, std::string_view text) {
    bool inserted = true;
    while (inserted && !text.empty()) {
        const bool tab = text.front() == '\t';
        const std::string_view stretch = text.substr(0, tab ? 1 : text.find('\t'));
        const RunRecord run = MakeTextRun(engine.CurAttributes(), 0, tab ? RunTab : RunText);
        inserted = LineInsertRun(engine, line, column, stretch, run);
        column += stretch.size();
        text.remove_prefix(stretch.size());
    }
    LineCalcHeight(engine, line, FieldLines::Keep);
    return inserted;
}

// A count of 0 or less changes nothing, which the joining code relies on.
void LineErase(EngineRecord& engine, LineRecord& line, int column, int count) {
    if (count <= 0) return;
    TextDeleteRuns(engine, line, column, count);
    LineEraseBytes(engine, line, column, count);
    LineCalcHeight(engine, line, FieldLines::Keep);
}

// Whether the next byte is a trail byte decides between one byte and two. The bytes are copied, so
// the result outlives an erasure.
RemovedCharacter LineCharacterAt(const EngineRecord& engine, const LineRecord& line, int column) {
    const int length = IsTrailClass(EditGetCharFlags(engine, line, column + 1)) ? 2 : 1;
    return {std::string(LineText(engine, line).View().substr(column, length)),
            TextFindRun(engine, line, column)};
}

RemovedCharacter LineTakeCharacter(EngineRecord& engine, LineRecord& line, int column) {
    RemovedCharacter removed = LineCharacterAt(engine, line, column);
    LineErase(engine, line, column, std::ssize(removed.Bytes));
    return removed;
}

// The line's old share of PageCount is taken off and its new one added, so a line that ended a
// page before and still does leaves the count alone. A manual break displaces an automatic one,
// and only its coming or going has the line measured again.
void LineSetPageBreaks(EngineRecord& engine, LineRecord& line, std::uint16_t flags) {
    const bool hadManualBreak = line.Has(LinePageBreak);
    engine.PageCount -= line.EndsPage();
    line.SetBits(LinePageBreakBits, flags);
    if (line.Has(LinePageBreak)) line.Clear(LineAutoPageBreak);
    engine.PageCount += line.EndsPage();
    if (line.Has(LinePageBreak) != hadManualBreak) LineCalcHeight(engine, line, FieldLines::Keep);
}

bool PadToCaret(EngineRecord& engine) {
    const LineLock line(engine, engine.CaretLine);
    const int length = LineTextLength(*line, line.Ref());
    if (engine.CaretColumn <= length) return true;

    // The blanks look like the text they follow and do not take the current attributes. With 5
    // bytes of text and the caret at column 8, three blanks go in at column 5.
    const CharAttributes attributes = RunAttributes(engine, TextFindRunBefore(engine, *line, length));
    const std::string blanks(engine.CaretColumn - length, ' ');
    return LineInsertRun(engine, *line, length, blanks, MakeTextRun(attributes, 0));
}

// The column is stored unchecked, so the caller must pass one that suits the line. The view
// follows only when the line changes.
void CaretGoTo(EngineRecord& engine, TextPosition position) {
    const LineWalk walk = CaretWalkToLine(engine, position.Line);
    engine.CaretColumn = position.Column;
    if (walk.Lines != 0) ScrollFollowCaret(engine, walk.Height, Repaint::No);
}

std::optional<RecordRef> AddLineAboveCaret(EngineRecord& engine) {
    const LineRecord model = ReadLine(engine, engine.CaretLine);
    const auto line = TextNewLine(engine, engine.CaretLine, Placement::Before, model.TabList,
                                  model.Flags & kInheritedFlags);
    // The caret's record is still the same, but it now lies one line further down.
    if (line) ++engine.CaretLineNo;
    return line;
}

// The caret's record keeps the text behind the caret and the new one takes the text before it:
// with the caret at column 3 of "abcdef", "abc" moves up, "def" stays and the caret goes to column
// 0. A caret beyond the text splits at its end.
std::optional<RecordRef> SplitCaretLine(EngineRecord& engine) {
    const LineLock lower(engine, engine.CaretLine);
    const int length = LineTextLength(*lower, lower.Ref());
    const int column = std::min(engine.CaretColumn, length);
    const auto upperRef = AddLineAboveCaret(engine);
    if (!upperRef) return std::nullopt;

    const LineLock upper(engine, *upperRef);
    if (column > 0 && !TextMoveText(engine, *upper, 0, *lower, 0, column)) {
        // Without its text the new line is of no use, so it goes again and the caret's line number
        // is put back.
        TextDeleteLine(engine, *upperRef);
        --engine.CaretLineNo;
        return std::nullopt;
    }
    upper->Level = lower->Level;
    upper->Kind = lower->Kind;
    // The extra block moves up with its flag, so that it still has one owner. The flag must be
    // copied before it is cleared below.
    upper->Extra = std::exchange(lower->Extra, 0);
    upper->SetBits(LineHasExtra, lower->Flags);
    lower->Clear(LineHasExtra);
    // Nothing is left in the lower line, so its empty run takes the attributes that typing would
    // use.
    if (column == length) RunSetAttributes(engine, *RunLock(engine, lower->FirstRun), engine.CurAttributes());

    LineCalcHeight(engine, *upper, FieldLines::Keep);
    LineCalcHeight(engine, *lower, FieldLines::Keep);
    engine.CaretColumn = 0;
    // The caret's number has already gone up by one, so one less is the upper line.
    PaginateInvalidateFrom(engine, engine.CaretLineNo - 1);
    return upperRef;
}

// A hard end starts a new paragraph and so has tab lists to sort out; other ends are only bits.
void LineSetEnd(EngineRecord& engine, RecordRef line, std::uint16_t endBits) {
    if ((endBits & LineEndBits) == LineHardEnd)
        ParaEndAt(engine, line);
    else
        LineLock(engine, line)->SetBits(LineEndBits, endBits);
}

// `from` must not lie after `to`. The caret goes there first because the rest works on
// engine.CaretLine.
bool RemoveRange(EngineRecord& engine, TextPosition from, TextPosition to) {
    CaretGoTo(engine, from);
    if (from.Line == to.Line) {
        LineErase(engine, *LineLock(engine, engine.CaretLine), from.Column, to.Column - from.Column);
        return true;
    }
    {
        const LineLock first(engine, engine.CaretLine);
        for (int between = to.Line - from.Line - 1; between > 0; --between) {
            // A paragraph end among the dropped lines passes to the first line, so that the join
            // still sees two paragraphs meeting and spreads the last line's look.
            if (ReadLine(engine, first->Next).EndsParagraph()) first->SetBits(LineEndBits, LineHardEnd);
            DropLine(engine, first->Next);
        }
        LineErase(engine, *first, from.Column, first->UsedLen - from.Column);
    }
    const bool joined = JoinCaretLineToNext(engine, to.Column);
    PaginateInvalidateFrom(engine, from.Line);
    ScrollUpdatePageViewPos(engine);
    return joined;
}

} // namespace qvrtc
