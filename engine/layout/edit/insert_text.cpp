/*
 * Puts text at the caret, for commands that show and record it and for readers that do neither.
 * Both entry points first clear the selection through ClearWay, then hand the text to
 * InsertAtCaret. Text that fits the caret's line goes straight in; otherwise the line is split,
 * Pieces deals out the leading lines, and the remainder lands in front of the old second half,
 * with the caret behind it.
 */
#include "engine/layout/edit/insert_text.h"

#include "engine/layout/edit/delete_selection.h"
#include "engine/layout/edit/edit_display.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/status.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "support/dbcs.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Where a paragraph that is too long for one line is cut.
enum class Cut { Anywhere, BetweenWords };

// Hands a text out in the pieces that become lines.
class Pieces {
public:
    struct Piece {
        std::string_view Text;
        std::uint16_t EndBits;
    };

    Pieces(std::string_view text, Cut cut) : rest_(text), cut_(cut) {}

    bool RestIsOnePiece(int room) const {
        // The signed size keeps the comparison right if room is negative. A lone LF does not count
        // as a break.
        return std::ssize(rest_) <= room && rest_.find('\r') == rest_.npos;
    }
    std::string_view Rest() const { return rest_; }

    Piece Take(int room) {
        const std::size_t most = std::max(room, 0);
        // Looks one character past the room, so a CR right behind a full line still ends it:
        // "abcd\rxy" with room 4 gives "abcd" with a hard end, not a soft wrap followed by an
        // empty paragraph end.
        if (const std::size_t end = rest_.substr(0, most + 1).find('\r'); end != rest_.npos) {
            const std::string_view text = Consume(end);
            Consume(rest_.starts_with("\r\n") ? 2 : 1);
            return {text, LineHardEnd};
        }
        std::string_view text = MbTruncate(rest_, most);
        if (cut_ == Cut::BetweenWords && text.size() < rest_.size()) {
            // With room 9, "one two-three" is cut to "one two-". Without a gap, or with one only
            // at the very start, the word itself is cut at the room.
            const std::size_t lastGap = text.find_last_of(" -");
            if (lastGap != text.npos && lastGap > 0) text = text.substr(0, lastGap + 1);
        }
        return {Consume(text.size()), LineSoftWrap};
    }

private:
    std::string_view Consume(std::size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }

    std::string_view rest_;
    Cut cut_;
};

// Breaks the caret's line, and fills the first half and new lines until the rest fits into the second.
bool InsertLeadingLines(EngineRecord& engine, Pieces& pieces) {
    std::int64_t height = 0;
    auto lineRef = SplitCaretLine(engine);
    for (; lineRef; lineRef = AddLineAboveCaret(engine)) {
        const LineLock line(engine, *lineRef);
        const Pieces::Piece piece = pieces.Take(LineRoom(line->UsedLen));
        if (!LineInsertText(engine, *line, line->UsedLen, piece.Text)) return false;
        LineSetEnd(engine, *lineRef, piece.EndBits);
        height += line->Height();
        if (pieces.Rest().empty() || pieces.RestIsOnePiece(RoomAtCaret(engine))) break;
    }
    ScrollFollowCaret(engine, height, Repaint::No);
    // Empty when the split or a further line failed; lines already filled stay in the document.
    return lineRef.has_value();
}

bool InsertAtCaret(EngineRecord& engine, std::string_view text, Cut cut) {
    // Otherwise the new text would be inserted with the object's kind.
    if (IsObjectType(engine.CaretItemKind)) engine.CaretItemKind = RunText;
    if (CaretIsOutOfReach(engine)) engine.CaretColumn = LineTextLength(engine, engine.CaretLine);
    if (!PadToCaret(engine)) return false;

    Pieces pieces(text, cut);
    if (!pieces.RestIsOnePiece(RoomAtCaret(engine)) && !InsertLeadingLines(engine, pieces)) return false;
    if (!LineInsertText(engine, *LineLock(engine, engine.CaretLine), engine.CaretColumn, pieces.Rest()))
        return false;
    // Only the last piece counts, as the earlier ones went to lines above the caret's.
    engine.CaretColumn += pieces.Rest().size();
    return true;
}

Deletion ClearWay(EngineRecord& engine, Undo undo) {
    if (LineIsProtected(engine, ReadLine(engine, engine.CaretLine))) return Deletion::Refused;
    return engine.StateFlags.SelectionActive ? EditDeleteSelection(engine, undo) : Deletion::Done;
}

} // namespace

bool EditInsertText(EngineRecord& engine, std::string_view text, Undo undo) {
    const EditWaitCursor wait(engine);
    const Deletion cleared = ClearWay(engine, undo);
    // A refusal returns what EditRefuse says, any other failure false. Both leave before
    // EditDisplay marks the document modified.
    if (cleared != Deletion::Done) return cleared == Deletion::Refused && EditRefuse();

    EditDisplay display(engine, CaretItem::AsTyped);
    if (text.empty()) return true;
    // A symbol font would lay out the halves of a double-byte character apart, as in typing.
    if (std::ranges::any_of(text, MbIsLeadByte)) {
        if (const auto font = FontForDoubleByteText(engine, engine.CurFont)) engine.CurFont = *font;
    }
    const UndoPlace place = UndoPlaceAtCaret(engine);
    const bool inserted =
        InsertAtCaret(engine, text, engine.ViewFlags.WordWrap ? Cut::BetweenWords : Cut::Anywhere);
    // Called after a failure too, but with Skip.
    UndoAdd(engine, inserted ? undo : Undo::Skip, place, engine.Caret(), UndoInsertText{});
    if (!inserted) return false;
    const bool shown = display.ShowLines(place.From.Line, engine.CaretLineNo);
    // Comes before the check of shown, so the undo record is told even when fitting failed.
    UndoInsertionFitted(engine);
    if (!shown) return false;
    StatusShowPosition(engine);
    return true;
}

bool EditImportText(EngineRecord& engine, std::string_view text) {
    // Saved because deleting the selection may change the current attributes; the text is to have
    // those from before.
    const CharAttributes attributes = engine.CurAttributes();
    const Deletion cleared = ClearWay(engine, Undo::Skip);
    // A refusal is success here: the piece is dropped and the reader can carry on. Only a real
    // failure gives false.
    if (cleared != Deletion::Done) return cleared == Deletion::Refused;

    WndMarkModified(engine);
    // This insertion is not recorded, so older undo entries would no longer match the text.
    UndoClear(engine);
    engine.SetCurAttributes(attributes);
    return text.empty() || InsertAtCaret(engine, text, Cut::BetweenWords);
}

} // namespace qvrtc
