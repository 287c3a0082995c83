#include "engine/window/editing/undo.h"

#include "engine/layout/edit/breaks.h"
#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/delete_selection.h"
#include "engine/layout/edit/edit_display.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/paragraph_look.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/edit/typing.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/system_caret.h"
#include "engine/objects/pictures/picture_insert.h"
#include "engine/storage/blocks.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/record_pool.h"
#include "engine/storage/tab_list.h"
#include "engine/window/clipboard/block_insert.h"

#include <new>

namespace qvrtc {
namespace {

// The runs that putting back one character may split or add, and those that a join of two lines may.
constexpr int kRunsPerCharacter = 2;
constexpr int kJoinRuns = 4;

// Reverses one record, with the caret at its start. Each makes its whole change before lines are fitted
// again: for that moment the text lies as the next record knows it, and that record follows the fit from
// there.
class Reversal {
public:
    Reversal(EngineRecord& engine, EditDisplay& display, const UndoRecord& record)
        : engine_(engine), display_(display), record_(record), to_(TextClampPosition(engine, record.To)) {}

    // What was overtyped comes back whole or not at all. The room that it takes is set aside before the typed
    // text goes, and so is the room for joining up a line that the typing pushed a word onto.
    bool operator()(const UndoTyping& typing) {
        if (typing.Overwritten.empty()) return RemoveInsertedWhole();
        untouched_ = true;
        const TextPosition start = engine_.Caret();
        int bytes = 0;
        for (const RemovedCharacter& removed : typing.Overwritten) bytes += std::ssize(removed.Bytes);
        const RecordRef last = TextFindLine(engine_, to_.Line);
        LineSpareRoom room(engine_, start.Column + ReadLine(engine_, last).UsedLen + bytes);
        const int runs = kRunsPerCharacter * std::ssize(typing.Overwritten) + kJoinRuns;
        if (!room || !TextReserveRunSlots(engine_, runs)) return false;
        untouched_ = false;

        if (start < to_ && to_.Line != start.Line) {
            const LineLock lower(engine_, last);
            LineErase(engine_, *lower, 0, to_.Column);
            room.Lend(*lower, start.Column + lower->UsedLen + bytes);
        }
        if (start < to_) RemoveRange(engine_, start, {to_.Line, to_.Line == start.Line ? to_.Column : 0});
        if (const LineLock line(engine_, engine_.CaretLine); !room.Lend(*line, line->UsedLen + bytes))
            return false;
        const ScopedValue column(engine_.CaretColumn);
        return std::ranges::all_of(typing.Overwritten,
                                   [this](const auto& removed) { return PutBack(removed); });
    }

    bool operator()(const UndoTypedTab&) { return RemoveInsertedWhole(); }
    bool operator()(const UndoInsertBreak&) { return RemoveInsertedWhole(); }

    bool operator()(const UndoLineInsert& insert) {
        if (!RemoveInsertedWhole()) return false;
        engine_.CaretColumn =
            TextClampPosition(engine_, {engine_.CaretLineNo, engine_.CaretColumn + insert.Column}).Column;
        return true;
    }

    bool operator()(const UndoDeleteChar& removed) {
        const ScopedValue column(engine_.CaretColumn);
        untouched_ = true;
        return PutBack(removed);
    }

    bool operator()(const UndoBackspaceChar& removed) {
        untouched_ = true;
        return PutBack(removed);
    }

    // The break comes back whole or not at all: the looks' tab lists are made first, and the blanks that a
    // Delete past the line's end added go once the line is split, which needs no memory.
    bool operator()(const UndoJoinLines& join) {
        if (!(join.UpperFlags & LineHardEnd)) {
            RemoveInserted();
            return true;
        }
        untouched_ = true;
        PreparedLook upperLook(engine_, join.Looks.Upper);
        PreparedLook lowerLook(engine_, join.Looks.Lower);
        if (!upperLook.Ready() || !lowerLook.Ready()) return false;

        const TextPosition seam = engine_.Caret();
        const Break kind = join.UpperFlags & LineSoftWrap ? Break::Line : Break::Paragraph;
        CaretGoTo(engine_, to_);
        // Only a split that failed as it began has left the line as it was.
        untouched_ = false;
        const auto upper = EditRestoreBreak(engine_, kind, upperLook, lowerLook);
        if (!upper) {
            CaretGoTo(engine_, seam);
            untouched_ = true;
            return false;
        }
        LineSetPageBreaks(engine_, *LineLock(engine_, engine_.CaretLine), join.LowerFlags);
        LineSetPageBreaks(engine_, *LineLock(engine_, *upper), join.UpperFlags);
        engine_.CaretPage += ReadLine(engine_, *upper).EndsPage();
        if (seam < to_) RemoveRange(engine_, seam, to_);
        if (join.Key == Direction::Forward) CaretGoTo(engine_, seam);
        lastLineNo_ = seam.Line + 1;
        return true;
    }

    // The text comes back whole or not at all, and with it the looks, whose tab lists are made first.
    bool operator()(const UndoDeleteSelection& deletion) {
        const TextPosition start = engine_.Caret();
        untouched_ = true;
        PreparedLook upper(engine_, deletion.Looks ? std::optional(deletion.Looks->Upper) : std::nullopt);
        PreparedLook lower(engine_, deletion.Looks ? std::optional(deletion.Looks->Lower) : std::nullopt);
        if (!upper.Ready() || !lower.Ready()) return false;
        const auto end = EditRestoreBlock(engine_, deletion.Block);
        if (!end) return false;
        untouched_ = false;
        upper.Apply(engine_.CaretLine);
        lower.Apply(TextFindLine(engine_, end->Line));

        if (deletion.CaretAtEnd) CaretGoTo(engine_, *end);
        engine_.Sel = {deletion.CaretAtEnd ? start : *end, engine_.Caret()};
        SelSetActive(engine_, true);
        engine_.StateFlags.BlockMarked = deletion.WasMarked;
        lastLineNo_ = end->Line;
        return true;
    }

    // As a marked block, the text is deleted whatever protection came with it, unless the parent objects.
    // The look's tab list is made first. The deletion lets go of the selection as soon as the text is gone,
    // so one that failed, or ran out of memory after that, has only not fitted the lines, which the showing
    // tries again.
    bool operator()(const UndoInsertText& insertion) {
        untouched_ = true;
        PreparedLook look(engine_, insertion.Look);
        if (!look.Ready() || !MakeRoomToJoin()) return false;
        engine_.Sel = {to_, engine_.Caret()};
        SelSetActive(engine_, true);
        engine_.StateFlags.BlockMarked = true;
        untouched_ = false;
        try {
            refused_ = EditDeleteSelection(engine_, Undo::Skip) == Deletion::Refused;
        } catch (const std::bad_alloc&) {
            if (engine_.StateFlags.SelectionActive) throw;
        }
        if (refused_) return false;
        look.Apply(engine_.CaretLine);
        return true;
    }

    // A picture that does not go back leaves its line as it was, and its record keeps the picture.
    bool operator()(UndoDeletePicture& deletion) {
        const auto attributes = engine_.CurAttributes();
        const int lines = engine_.LineCount;
        const int length = ReadLine(engine_, engine_.CaretLine).UsedLen;
        engine_.SetCurAttributes(deletion.Picture.Attributes);
        const auto advance =
            deletion.Key == Direction::Backward ? CaretAdvance::PastObject : CaretAdvance::Stay;
        if (PicReinsertObject(engine_, deletion.Picture, deletion.Dib, deletion.Metafile, advance))
            return true;
        untouched_ = engine_.LineCount == lines && ReadLine(engine_, engine_.CaretLine).UsedLen == length;
        if (untouched_) engine_.SetCurAttributes(attributes);
        return false;
    }

    // Whether a reversal that failed, or ran out of memory, has left the document as it was.
    bool LeftUntouched() const { return untouched_; }
    bool WasRefused() const { return refused_; }

    bool Show() {
        const int firstLineNo = std::min(record_.From.Line, engine_.CaretLineNo);
        return display_.ShowLines(firstLineNo, std::max(lastLineNo_, engine_.CaretLineNo));
    }

private:
    bool RemoveInserted() { return to_ <= engine_.Caret() || RemoveRange(engine_, engine_.Caret(), to_); }

    // The last line of the inserted text gets room for what stays of the caret's line, so that joining the
    // two asks nothing of memory. A last line too long for that is joined as before, with what memory there
    // is.
    bool MakeRoomToJoin() {
        if (to_.Line <= engine_.CaretLineNo) return true;
        const LineLock last(engine_, TextFindLine(engine_, to_.Line));
        const int length = last->UsedLen + engine_.CaretColumn;
        return length > kMaxLineLength || LineReserve(engine_, *last, length);
    }

    // Without the room, nothing is removed.
    bool RemoveInsertedWhole() {
        untouched_ = true;
        if (!MakeRoomToJoin()) return false;
        untouched_ = false;
        return RemoveInserted();
    }

    // A character that could not go back has left the line as it was.
    bool PutBack(const RemovedCharacter& removed) {
        const LineLock line(engine_, engine_.CaretLine);
        if (!LineInsertRun(engine_, *line, engine_.CaretColumn, removed.Bytes, removed.Run)) return false;
        untouched_ = false;
        LineCalcHeight(engine_, *line, FieldLines::Keep);
        engine_.CaretColumn += removed.Bytes.size();
        return true;
    }

    EngineRecord& engine_;
    EditDisplay& display_;
    const UndoRecord& record_;
    const TextPosition to_;
    int lastLineNo_ = 0;
    bool untouched_ = false;
    bool refused_ = false; // by the parent
};

UndoStack* StackOf(const EngineRecord& engine) {
    return engine.OptionFlags.UndoOn ? engine.Store.Undo.get() : nullptr;
}

UndoType TypeOf(const UndoRecord& record) {
    return std::visit([](const auto& edit) { return edit.kType; }, record.Edit);
}

// Untouched: the reversal failed and left the document as it was, so that the record can be tried again.
// Unshown: all is back, but not all lines could be fitted again.
enum class Reversed { Done, Refused, Untouched, Unshown, Failed };

Reversed Reverse(EngineRecord& engine, UndoRecord& record) {
    const TextPosition from = TextClampPosition(engine, record.From);
    if (!record.WasProtected && LineIsProtected(engine, ReadLine(engine, TextFindLine(engine, from.Line)))) {
        EditRefuse();
        return Reversed::Refused;
    }

    EditDisplay display(engine, CaretItem::Examined);
    SelSetActive(engine, false);
    CaretGoTo(engine, TextClampPosition(engine, from));
    const int caretY = std::exchange(engine.CaretY, record.CaretY);
    ScrollWithCaret(engine, caretY - ScrollCaretTop(engine));

    Reversal reversal(engine, display, record);
    bool reversed = false;
    try {
        reversed = std::visit(reversal, record.Edit);
    } catch (const std::bad_alloc&) {
        if (!reversal.LeftUntouched()) throw;
    }
    if (!reversed && reversal.WasRefused()) return Reversed::Refused;
    if (!reversed) return reversal.LeftUntouched() ? Reversed::Untouched : Reversed::Failed;
    // A byte put back after a stray lead byte pairs with it, and the caret must not part the two.
    if (const int column = TextClampPosition(engine, engine.Caret()).Column; column != engine.CaretColumn)
        CaretSetColumn(engine, column);
    // Lines that could not all be fitted again still hold all the text, which the older records know.
    bool shown = false;
    try {
        shown = reversal.Show();
    } catch (const std::bad_alloc&) {
    }
    if (TypeOf(record) != UNDO_TYPING && TypeOf(record) != UNDO_JOIN && !IsObjectType(engine.CaretItemKind))
        engine.SetCurAttributes(record.Attributes);
    return shown ? Reversed::Done : Reversed::Unshown;
}

// The parent hears of the change, and may answer with a new document, which has a new stack.
Reversed ReverseNewest(EngineRecord& engine) {
    UndoStack* stack = StackOf(engine);
    stack->Busy = true;
    Reversed reversed = Reversed::Failed;
    const ScopeExit done([&] {
        if (StackOf(engine)) StackOf(engine)->Busy = false;
        // The older records count on this edit being gone, or on the document being as it was.
        if (reversed == Reversed::Refused || reversed == Reversed::Failed) UndoClear(engine);
    });
    // Taking the newest record moves the place of the one that it replaced, which a record that stays puts
    // back.
    const UndoRecord* older = stack->At(1);
    const std::optional<std::pair<TextPosition, TextPosition>> olderPlace =
        older ? std::optional(std::pair(older->From, older->To)) : std::nullopt;
    UndoRecord record = stack->Pop();
    reversed = Reverse(engine, record);
    if (reversed == Reversed::Untouched && StackOf(engine) == stack) {
        if (olderPlace && stack->At(0)) std::tie(stack->At(0)->From, stack->At(0)->To) = *olderPlace;
        stack->PutBack(std::move(record));
    }
    return reversed;
}

// The document is sound whatever the screen could be given of it, and what it lacks is painted later.
bool ShowReversals(EngineRecord& engine) try {
    WndBatchUpdate(engine, Batch::End);
    WndUpdateCaret(engine);
    return true;
} catch (const std::bad_alloc&) {
    engine.StateFlags.ScreenValid = true;
    engine.StateFlags.NotifySuspended = false;
    InvalidateRect(engine.Window, nullptr, TRUE);
    return false;
}

} // namespace

bool UndoRun(EngineRecord& engine, std::uint16_t further) {
    if (!StackOf(engine) || StackOf(engine)->Busy || !CaretLeaveEditors(engine)) return false;
    if (!engine.CanEdit() || !EditFinishTypeAhead(engine) || !UndoCanUndo(engine)) return false;

    WndBatchUpdate(engine, Batch::Begin);
    Reversed reversed = ReverseNewest(engine);
    for (; reversed == Reversed::Done && further > 0 && UndoCanUndo(engine); --further)
        reversed = ReverseNewest(engine);
    if (!ShowReversals(engine) && reversed == Reversed::Done) reversed = Reversed::Unshown;
    // Running out of memory is the parent's to hear of; a refusal has beeped.
    if (reversed != Reversed::Done && reversed != Reversed::Refused) WndNotifyParent(engine, SBN_FAILED);
    return reversed == Reversed::Done;
}

bool UndoCanUndo(const EngineRecord& engine) {
    return StackOf(engine) && !StackOf(engine)->Empty() && !engine.PreviewWnd;
}

int UndoGetType(const EngineRecord& engine, std::int16_t index) {
    const UndoRecord* record = StackOf(engine) ? StackOf(engine)->At(index) : nullptr;
    return record ? TypeOf(*record) : -1;
}

int UndoGetDepth(const EngineRecord& engine) {
    return StackOf(engine) ? StackOf(engine)->Depth() : 0;
}

void UndoSetDepth(EngineRecord& engine, int depth) {
    if (StackOf(engine)) StackOf(engine)->SetDepth(depth);
}

} // namespace qvrtc
