/*
 * Moves the caret for the arrow keys: by lines up and down, and by characters or, with Ctrl, by
 * words to the sides. The four entry points first leave the open editors and do nothing more when
 * that fails. A CaretMove then carries the move: a step function sets the column, CaretUpdateX
 * brings the caret's x in line with it, and Finish completes the move, selecting an object if the
 * step asked for that. Vertical moves aim at GoalX, the x kept while a key is held, so short lines
 * on the way do not pull the caret to the left.
 */
#include "engine/window/navigation/arrow_keys.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/words.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/held_notifications.h"
#include "engine/storage/blocks.h"
#include "engine/storage/char_classes.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_runs.h"
#include "engine/storage/tab_list.h"
#include "engine/window/navigation/caret_move.h"
#include "support/window.h"

namespace qvrtc {
namespace {

// An embedded object is not reached by typing, so the parent hears of it without waiting for the key's
// release.
void AnnounceEmbeddedObject(EngineRecord& engine) {
    if (engine.CaretItemKind != RunEmbedded || engine.PaneFlags.GoalXValid) return;
    UpdateWindow(engine.Window);
    WndFlushNotifications(engine);
}

// False does not mean that the caret stayed: it is also the answer when Finish scrolled or when
// the selection was confined to its line.
bool MoveVertically(EngineRecord& engine, Direction direction, Extend extend) {
    const bool extending = IsExtending(engine, extend);
    if (!CaretLeaveEditors(engine)) return false;
    const ShownLineSearch target = TextFindParagraphEnd(engine, engine.CaretLine, direction);
    if (!target.Found) return false;

    const bool ruled = extending && engine.StateFlags2.LineKindRules;
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    // Going down, the line below is tested, and going up, the caret's own; if it is not ordinary,
    // the selection does not grow across it.
    if (ruled && !LineIsOrdinary(direction == Direction::Forward ? ReadLine(engine, line.Next) : line))
        return false;

    // A selection that begins in a marked stretch stays on its line.
    const bool confined = ruled && engine.CaretItemKind == RunMarkedText;
    // Going up, the galley scrolls by whole lines, whatever part of a line shows above the caret's.
    const int topMargin = engine.OptionFlags.PageView ? 0 : engine.CaretY;
    CaretMove move(engine, extending);
    // One addition serves both directions, so target.Lines has to be negative going up.
    if (!confined) move.GoToLine(engine.CaretLineNo + target.Lines);
    // Positions are relative to the scrolled view: with an HOffset of 40, aiming at -40 means 0 in
    // the document, the left edge of the line.
    move.AimAt(confined ? -engine.HOffset : engine.GoalX);
    const bool scrolled = move.Finish(Examine::Object, topMargin);
    AnnounceEmbeddedObject(engine);
    return !scrolled && !confined;
}

// The bounds of a marked stretch hold the caret in, or out.
bool IsBarrier(const EngineRecord& engine, const LineRecord& line, const RunRecord& run, int column) {
    // A tab inside a marker run does not hold the caret; the other characters of such a run do.
    return engine.StateFlags2.LineKindRules && run.Type == RunMarker &&
           LineText(engine, line)[column] != '\t';
}

void GoToEndOfLineAbove(EngineRecord& engine, CaretMove& move) {
    // On the first shown line the step fails and the column is left as it was.
    if (move.StepToShownLine(Direction::Backward))
        engine.CaretColumn = LineTextLength(engine, engine.CaretLine);
}

// The steps below set CaretColumn. Those with a result say whether an object after it is to be selected.
Examine StepCharLeft(EngineRecord& engine, CaretMove& move) {
    // The caret already stands in front of the selected object, so the first press just drops the
    // selection and leaves the column.
    if (IsObjectType(engine.CaretItemKind)) return Examine::TextOnly;
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    // A zero-width field at the start takes up column 0, so column 1 already counts as the start
    // of such a line.
    if (engine.CaretColumn <= (FieldIsZeroWidthAt(engine, line) ? 1 : 0)) {
        GoToEndOfLineAbove(engine, move);
        return Examine::TextOnly;
    }

    const int before = engine.CaretColumn - 1;
    // The caret can stand in free space behind the text, where there is no run to look up. With 10
    // characters used, it goes from 13 to 12.
    if (before >= line.UsedLen) {
        engine.CaretColumn = before;
        return Examine::TextOnly;
    }
    const PlacedRun run = TextFindRun(engine, line, before);
    // A double-byte character is crossed whole: from column 6, with a trail byte at 5, the caret
    // goes to 4. At a barrier the column stays.
    if (!IsBarrier(engine, line, run, before))
        engine.CaretColumn -= before > 0 && IsTrailClass(EditGetCharFlags(engine, line, before)) ? 2 : 1;
    return run.IsObject() ? Examine::Object : Examine::TextOnly;
}

void StepWordLeft(EngineRecord& engine, CaretMove& move) {
    for (;;) {
        // Without a word start in front of the caret, the search goes on from the end of the line
        // above.
        if (const auto start = WordStartBefore(engine, engine.CaretLine, engine.CaretColumn)) {
            engine.CaretColumn = *start;
            return;
        }
        const int lineNo = engine.CaretLineNo;
        GoToEndOfLineAbove(engine, move);
        // The search ends at the top of the document, and does not go on beyond hidden lines.
        if (engine.CaretLineNo != lineNo - 1) return;
    }
}

// Whether the caret stops in front of this run to make it the item at the caret.
bool CatchesCaret(const EngineRecord& engine, const RunRecord& run) {
    if (!run.IsField()) return run.IsObject();
    // A field that is not visible is passed like text unless field frames are shown.
    return engine.ViewFlags.FieldFrames || ReadBlock<FieldObject>(engine, run.Object).IsVisible();
}

bool HasFreeSpaceAt(EngineRecord& engine, const LineRecord& line, int column) {
    if (column > kMaxLineLength) return false;
    if (!engine.ViewFlags.WordWrap) return true;
    const int right = TabGetIndentMarkers(engine, LineTabs(engine, line).Items()).Right;
    // LineCharToX counts from the scrolled view and the right margin does not, so HOffset is added
    // before comparing. The x is taken on the caret's line, so the line passed in must be that
    // one.
    return LineCharToX(engine, engine.CaretLine, column) + engine.HOffset <
           PrinterToScreenX(PrnGetSetup(engine), right);
}

Examine StepCharRight(EngineRecord& engine, CaretMove& move) {
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    const int column = engine.CaretColumn;
    // The end of the last line is the end of the document, and there is no free space to enter
    // behind it.
    if (engine.CaretLine == kLastLine && column >= LineTextLength(line, kLastLine)) return Examine::TextOnly;
    if (column >= line.UsedLen) {
        // A plain move goes on into free space up to the right margin and then to the next line;
        // an extending one goes to the next line at once, since there is no text here to select.
        if (!move.Extending() && HasFreeSpaceAt(engine, line, column + 1))
            ++engine.CaretColumn;
        else if (move.StepToShownLine(Direction::Forward))
            engine.CaretColumn = 0;
        return Examine::TextOnly;
    }

    const PlacedRun run = TextFindRun(engine, line, column);
    // The first press selects the object without changing the column. On the second CaretItemKind
    // is already an object, so the caret passes it.
    if (!move.Extending() && !IsObjectType(engine.CaretItemKind) && CatchesCaret(engine, run))
        return Examine::Object;
    // The byte after the caret decides: a lead byte at 4 with its trail byte at 5 moves the caret
    // to 6.
    if (!IsBarrier(engine, line, run, column))
        engine.CaretColumn += IsTrailClass(EditGetCharFlags(engine, line, column + 1)) ? 2 : 1;
    return Examine::TextOnly;
}

void StepWordRight(EngineRecord& engine, CaretMove& move) {
    const int length = LineTextLength(engine, engine.CaretLine);
    if (engine.CaretColumn < length) {
        engine.CaretColumn = WordEndAfter(engine, engine.CaretLine, engine.CaretColumn).value_or(length);
        return;
    }
    // Lines without a word are passed over, leaving the caret at the end of each, so at the end of
    // the document it rests behind the last line reached.
    while (move.StepToShownLine(Direction::Forward)) {
        const std::optional<int> start = WordFirstInLine(engine, engine.CaretLine);
        engine.CaretColumn = start.value_or(LineTextLength(engine, engine.CaretLine));
        if (start) return;
    }
}

void MoveSideways(EngineRecord& engine, Examine (*stepChar)(EngineRecord&, CaretMove&),
                  void (*stepWord)(EngineRecord&, CaretMove&)) {
    CaretMove move(engine, IsExtending(engine, Extend::AsShiftKey));
    Examine examine = Examine::TextOnly;
    if (IsKeyDown(VK_CONTROL))
        stepWord(engine, move);
    else
        examine = stepChar(engine, move);
    // The column has changed but the x has not, so this has to come between the step and Finish.
    CaretUpdateX(engine);
    move.Finish(examine);
    AnnounceEmbeddedObject(engine);
}

} // namespace

bool KeyLineDown(EngineRecord& engine, Extend extend) {
    return MoveVertically(engine, Direction::Forward, extend);
}

bool KeyLineUp(EngineRecord& engine, Extend extend) {
    return MoveVertically(engine, Direction::Backward, extend);
}

void KeyCharLeft(EngineRecord& engine) {
    if (CaretLeaveEditors(engine)) MoveSideways(engine, StepCharLeft, StepWordLeft);
}

void KeyCharRight(EngineRecord& engine) {
    if (CaretLeaveEditors(engine)) MoveSideways(engine, StepCharRight, StepWordRight);
}

} // namespace qvrtc
