/*
 * Carries out the Delete and Backspace keys and the removal of single objects. EditDeleteChar and
 * EditBackspace look at what lies beside the caret and pass the work on: a character, a picture or
 * other object, a line end, or the edge of a marked stretch. In overtype mode Delete may leave
 * blanks instead of closing the gap, and line ends are not joined. Setting up an EditDisplay comes
 * before the change, so code behind it tests the caret again, and line locks are given up before
 * the display is refreshed. Changes that no undo record describes clear the undo history.
 */
#include "engine/layout/edit/deletion.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/clipboard_owner.h"
#include "engine/layout/edit/edit_display.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/paragraph_look.h"
#include "engine/layout/text/line_join.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/storage/blocks.h"
#include "engine/storage/char_classes.h"
#include "engine/storage/line_text.h"
#include "support/dbcs.h"
#include "support/metafile.h"
#include "support/window.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Backspace is refused on an object, so it must not come to rest on one that merely follows.
CaretItem ItemAfter(Direction key) {
    return key == Direction::Forward ? CaretItem::Examined : CaretItem::TextBefore;
}

// Overtyping keeps the text after the caret in place, so the `count` bytes deleted before it leave blanks.
bool LeavesBlanks(const EngineRecord& engine, const LineRecord& line, Direction key, int count) {
    // The comparison is strict, so the last character is really removed. In a line with 3 bytes of
    // text, deleting one byte at column 1 leaves a blank (2 < 3), but at column 2 it shortens the
    // line (3 < 3 fails).
    return !engine.ViewFlags.InsertMode && key == Direction::Forward &&
           engine.CaretColumn + count < LineTextLength(line, engine.CaretLine);
}

// The blanks take the place of the character or object at the caret. Only cutting it out of its neighbours'
// runs can fail, and that before anything has changed.
bool BlankOut(EngineRecord& engine, LineRecord& line, int count, CharAttributes attributes) {
    const int column = engine.CaretColumn;
    if (!TextMakePlainRun(engine, line, column, count, attributes)) return false;
    // Blanking is not recorded, and older undo records would no longer fit the text. They are
    // dropped only once the run has been cut out, so a failure keeps them.
    UndoClear(engine);
    {
        const WritableLineText text(engine, line);
        const WritableLineClasses classes(engine, line);
        std::ranges::fill(text.Span().subspan(column, count), ' ');
        // Text and classes run in parallel. Left alone, the classes would still describe the old
        // character, such as the second half of a double-byte one.
        std::ranges::fill(classes.Span().subspan(column, count), CharClass{});
    }
    if (MbIsMultiByte()) EditSetCharFlags(engine, line, column, count);
    LineCalcHeight(engine, line, FieldLines::Keep);
    return true;
}

bool DeleteCharacter(EngineRecord& engine, Undo undo, Direction key) {
    EditDisplay display(engine, ItemAfter(key));
    if (key == Direction::Backward)
        engine.CaretColumn = TextClampPosition(engine, {engine.CaretLineNo, engine.CaretColumn - 1}).Column;
    {
        const LineLock line(engine, engine.CaretLine);
        // The caret may stand at the end of the text by now, and then there is nothing to take.
        if (engine.CaretColumn >= LineTextLength(*line, line.Ref())) return true;
        const RemovedCharacter character = LineCharacterAt(engine, *line, engine.CaretColumn);
        if (const int count = std::ssize(character.Bytes); LeavesBlanks(engine, *line, key, count)) {
            if (!BlankOut(engine, *line, count, character.Run.Attributes)) return false;
        } else if (key == Direction::Forward) {
            const RemovedCharacter removed = LineTakeCharacter(engine, *line, engine.CaretColumn);
            UndoPlace place = UndoPlaceAtCaret(engine);
            // The record for Delete carries the removed character's attributes in its place; the
            // one for Backspace is added without a place.
            place.Attributes = removed.Run.Attributes;
            UndoAdd(engine, undo, place, place.From, UndoDeleteChar{removed});
        } else {
            UndoAdd(engine, undo, UndoBackspaceChar{LineTakeCharacter(engine, *line, engine.CaretColumn)});
        }
    }
    return display.ShowCaretLine();
}

bool DeletePicture(EngineRecord& engine, Undo undo, Direction key) {
    // A picture that is to be kept on the clipboard must get there first. If it cannot, it stays
    // in the text.
    if (EditKeyCutsToClipboard(engine) && !ClipPutPicture(engine)) return false;
    return EditDeleteObject(engine, undo, key);
}

std::optional<UndoDeletePicture> SavePicture(const EngineRecord& engine, const RunRecord& run,
                                             Direction key) {
    const auto picture = ReadBlock<PictureObject>(engine, run.Object);
    UndoDeletePicture saved{.Picture = picture, .Key = key};
    if (picture.Metafile) saved.Metafile = MetafileCopy(picture.Metafile);
    if (picture.Dib) saved.Dib = MemDupGlobal(picture.Dib);
    // With neither copy at hand, because the frame was empty or copying failed, there is nothing
    // to restore, and the caller clears the undo history instead.
    if (!saved.Metafile && !saved.Dib) return std::nullopt;
    return saved;
}

// Joins the caret's line and the next one. Backspace keeps the upper line's page break, and its tab list if
// the lower line has none.
bool JoinAtCaret(EngineRecord& engine, Undo undo, Direction key) {
    // These are copies. The join removes one of the two lines, and the flags and tabs are still
    // needed below.
    const LineRecord upper = ReadLine(engine, engine.CaretLine);
    const LineRecord lower = ReadLine(engine, upper.Next);
    UndoJoinLines edit{key, upper.Flags, lower.Flags, {ParaLookOf(engine, upper), ParaLookOf(engine, lower)}};
    const UndoPlace place = UndoPlaceAtCaret(engine);
    const int column = engine.CaretColumn;

    // The caret may stand in the free space after the text. With 4 bytes of text and the caret at
    // column 7, blanks fill the line up to 7 and the lower text starts there. An empty lower line
    // needs no padding, and the seam stays at 4.
    if (LineTextLength(lower, upper.Next) > 0 && !PadToCaret(engine)) return false;
    // The length is read afresh because padding may have changed it.
    const TextPosition seam{place.From.Line, ReadLine(engine, engine.CaretLine).UsedLen};
    const bool joined = RemoveRange(engine, seam, {seam.Line + 1, 0});
    if (!joined || !upper.Has(LineHardEnd)) UndoClear(engine); // no undo brings a soft line end back
    if (!joined) return false;

    // This puts a caret in free space back in its column. The last line has no such space, so
    // there the caret stays where the join left it.
    if (engine.CaretLine != kLastLine) engine.CaretColumn = column;
    if (key == Direction::Backward) {
        if (upper.Has(LinePageBreak))
            LineSetPageBreaks(engine, *LineLock(engine, engine.CaretLine), LinePageBreak);
        if (upper.EndsParagraph() && upper.TabList && !lower.TabList)
            ParaApplyLook(engine, engine.CaretLine, {edit.Looks.Lower.Flags, edit.Looks.Upper.Tabs});
    }
    UndoAdd(engine, undo, place, seam, std::move(edit));
    return true;
}

bool DeleteLineEnd(EngineRecord& engine, Undo undo) {
    if (!engine.ViewFlags.InsertMode || engine.CaretLine == kLastLine) return true;
    const LineRecord next = ReadLine(engine, ReadLine(engine, engine.CaretLine).Next);
    // The caret's column counts, not the length of the text, because padding may fill the line up
    // to it. At column 10 a next line of 20 bytes needs room for 30.
    if (LineIsProtected(engine, next) || engine.CaretColumn + next.UsedLen > kMaxLineLength)
        return EditRefuse();

    EditDisplay display(engine, CaretItem::Examined);
    // Setting up the display comes after the first test, so the caret's line is tested once more
    // before its next line is used.
    if (engine.CaretLine == kLastLine) return true;
    return JoinAtCaret(engine, undo, Direction::Forward) && display.ShowWindow(ReformatScope::Paragraph);
}

bool BackspaceAtLineStart(EngineRecord& engine, const LineRecord& line, Undo undo) {
    if (line.IsFirst()) return true;
    const LineRecord previous = ReadLine(engine, line.Prev);
    // In overtype mode Backspace only takes the caret to the end of the line above; the lines stay
    // apart.
    const bool joins = engine.ViewFlags.InsertMode;
    if (LineIsProtected(engine, previous) || (joins && previous.UsedLen + line.UsedLen > kMaxLineLength))
        return EditRefuse();

    EditDisplay display(engine, CaretItem::TextBefore);
    if (engine.CaretLineNo == 0) return true;
    // A column of kMaxLineLength is clamped to the end of the previous line's text.
    CaretGoTo(engine, TextClampPosition(engine, {engine.CaretLineNo - 1, kMaxLineLength}));
    if (joins && !JoinAtCaret(engine, undo, Direction::Backward)) return false;
    return display.ShowWindow(ReformatScope::Paragraph);
}

// Marked stretches are like table cells: at their edges, the text of one moves up into the stretch above.
struct StretchMove {
    RecordRef Upper;
    // The column in Upper at which the moved text goes in.
    int At;
    int From; // in the line after Upper
};

bool MoveStretchUp(EngineRecord& engine, const StretchMove& move, std::uint16_t flagsTaken) {
    EditDisplay display(engine, CaretItem::TextBefore);
    // The move has no undo record, so the history goes, even if the text turns out not to fit.
    UndoClear(engine);
    {
        const LineLock upper(engine, move.Upper);
        const LineLock lower(engine, upper->Next);
        // The text up to the closing marker moves, and the marker stays. With From at 1 and the
        // marker at 6, the 5 bytes in columns 1 to 5 go up. Without a marker the end equals From,
        // and no text moves.
        const int end = LineFindMarker(engine, *lower, kMarkCloseByte, move.From).value_or(move.From);
        if (upper->UsedLen + end - move.From > kMaxLineLength) return EditRefuse();
        if (end > move.From && !TextJoinLines(engine, *upper, move.At, *lower, move.From, end - move.From))
            return false;
        if (lower->Has(LineHardEnd) && !upper->EndsParagraph()) ParaEndAt(engine, move.Upper);
        // Only the bits named in flagsTaken come from the lower line; with 0 the upper line keeps
        // its own.
        upper->SetBits(flagsTaken, lower->Flags);
    }
    return display.ShowWindow(ReformatScope::NearCaret);
}

bool DeleteAtStretchEnd(EngineRecord& engine, const LineRecord& line) {
    if (!engine.ViewFlags.InsertMode || engine.CaretLine == kLastLine) return true;
    const LineRecord next = ReadLine(engine, line.Next);
    const auto open = LineFindMarker(engine, next, kMarkOpenByte);
    // Without an opening marker in the next line, or with nothing after it, there is no text to
    // fetch.
    if (!open || *open == next.UsedLen - 1) return true;
    // The caret is on the closing marker. If its column is also the one right after the next
    // line's opening marker, this stretch counts as empty and takes over the alignment and spacing
    // of the text it receives. With that marker at column 0, this is so at column 1.
    const bool stretchIsEmpty = engine.CaretColumn == *open + 1;
    return MoveStretchUp(engine, {engine.CaretLine, engine.CaretColumn, *open + 1},
                         stretchIsEmpty ? LineAlignBits | LineSpacingBits : 0);
}

bool BackspaceAtStretchStart(EngineRecord& engine, const LineRecord& line) {
    if (line.IsFirst()) return true;
    const LineRecord previous = ReadLine(engine, line.Prev);
    if (LineIsProtected(engine, previous)) return EditRefuse();
    const auto close = LineFindMarker(engine, previous, kMarkCloseByte);
    // The text goes in at the closing marker of the line above, so it ends up inside that stretch.
    // Without such a marker nothing happens.
    return !close || MoveStretchUp(engine, {line.Prev, *close, engine.CaretColumn}, 0);
}

} // namespace

bool EditDeleteChar(EngineRecord& engine, Undo undo) {
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    const int column = engine.CaretColumn;
    if (LineIsProtected(engine, line)) return EditRefuse();
    // The end of the text is dealt with first, because the run and marker tests below need a
    // column with something in it.
    if (column >= LineTextLength(line, engine.CaretLine)) return DeleteLineEnd(engine, undo);

    const PlacedRun run = TextFindRun(engine, line, column);
    if (run.IsPicture()) return DeletePicture(engine, undo, Direction::Forward);
    if (run.Type == RunDrawing) return EditDeleteObject(engine, undo);
    // Other objects and opening markers do not give way to this key. Pictures and drawings are
    // objects too, so they had to be sorted out above.
    if (run.IsObject() || LineHasMarkerAt(engine, line, column, kMarkOpenByte)) return true;
    if (LineHasMarkerAt(engine, line, column, kMarkCloseByte)) return DeleteAtStretchEnd(engine, line);
    return DeleteCharacter(engine, undo, Direction::Forward);
}

bool EditBackspace(EngineRecord& engine, Undo undo) {
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    const int column = engine.CaretColumn;
    if (LineIsProtected(engine, line)) return EditRefuse();
    if (column == 0) return BackspaceAtLineStart(engine, line, undo);
    // In the free space after the text there is nothing to delete, so the caret just goes back one
    // column.
    if (column > LineTextLength(line, engine.CaretLine)) {
        EditDisplay display(engine, CaretItem::TextBefore);
        CaretSetColumn(engine, std::max(engine.CaretColumn - 1, 0));
        return display.ShowCaretLine();
    }

    const PlacedRun run = TextFindRunBefore(engine, line, column);
    if (run.IsPicture()) {
        // The clipboard and the deletion both work on the object at the caret, so the caret has to
        // stand on the picture first.
        CaretSetColumn(engine, column - 1);
        return DeletePicture(engine, undo, Direction::Backward);
    }
    if (run.IsObject()) return true;
    if (LineHasMarkerAt(engine, line, column - 1, kMarkOpenByte))
        return BackspaceAtStretchStart(engine, line);
    return DeleteCharacter(engine, undo, Direction::Backward);
}

bool EditDeleteObject(EngineRecord& engine, Undo undo, Direction direction) {
    if (LineIsProtected(engine, ReadLine(engine, engine.CaretLine))) return EditRefuse();

    EditDisplay display(engine, ItemAfter(direction));
    {
        const LineLock line(engine, engine.CaretLine);
        const PlacedRun run = TextFindRun(engine, *line, engine.CaretColumn);
        // The object is looked for again because setting up the display comes in between. If the
        // caret is no longer on one, nothing is deleted.
        if (!run.IsObject() || engine.CaretColumn >= line->UsedLen) return true;

        if (LeavesBlanks(engine, *line, direction, 1)) {
            if (!BlankOut(engine, *line, 1, RunAttributes(engine, run))) return false;
        } else {
            std::optional<UndoDeletePicture> saved;
            // The picture's data has to be copied while its run is still in the line. Other
            // objects are not saved, and erasing one clears the undo history.
            if (run.IsPicture() && UndoIsRecording(engine, undo)) saved = SavePicture(engine, run, direction);
            LineErase(engine, *line, engine.CaretColumn, 1);
            if (saved)
                UndoAdd(engine, undo, std::move(*saved));
            else
                UndoClear(engine);
        }
    }
    return display.ShowWindow(ReformatScope::NearCaret);
}

bool EditKeyCutsToClipboard(const EngineRecord& engine) {
    // The option decides what Shift means: when it is on, the key cuts with Shift held down; when
    // it is off, it cuts without Shift.
    return IsKeyDown(VK_SHIFT) == engine.OptionFlags.ReplacedToClipboard;
}

} // namespace qvrtc
