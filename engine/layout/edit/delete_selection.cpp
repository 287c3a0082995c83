/*
 * Deletes or cuts the selection, or what protection leaves of it, and leaves the caret where the
 * text was. AskPermission consults the parent or the line protection and settles the range; Delete
 * then removes it, records the undo, drops the selection and refreshes the window. The copy for
 * undo and the looks of both end lines have to be taken before the text goes, because joining
 * lines destroys them. A cut fills the clipboard first and deletes only if that worked.
 */
#include "engine/layout/edit/delete_selection.h"

#include "engine/layout/edit/clipboard_owner.h"
#include "engine/layout/edit/deletion.h"
#include "engine/layout/edit/edit_display.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/paragraph_look.h"
#include "engine/layout/edit/selection.h"
#include "engine/layout/edit/transfer_writer.h"
#include "engine/layout/view/status.h"
#include "engine/storage/blocks.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_runs.h"

#include <new>

namespace qvrtc {
namespace {

constexpr LRESULT kParentObjects = 1;

// What of the selection may go.
struct Doomed {
    // The range runs from From up to, but not including, To. Both are line numbers and columns, so
    // the line records have to be looked up again for each use.
    TextPosition From;
    TextPosition To;
    bool Marked = false;
    bool EndsAtProtection = false; // To is the end of the line above a protected one
};

LRESULT NotifyOfBlock(EngineRecord& engine, WORD code) {
    // Both bytes are cleared so that the parent does not read values left by an earlier
    // notification.
    engine.Notify.BlockByte1 = engine.Notify.BlockByte2 = 0;
    return WndNotifyParent(engine, code);
}

LineRecord LineAt(const EngineRecord& engine, TextPosition position) {
    return ReadLine(engine, TextFindLine(engine, position.Line));
}

void StopAtProtection(const EngineRecord& engine, Doomed& doomed) {
    for (const PlacedLine& line : LinesOf(engine, TextFindLine(engine, doomed.From.Line), doomed.From.Line)) {
        if (line.Number == doomed.To.Line) return;
        if (!LineIsProtected(engine, line)) continue;
        doomed.EndsAtProtection = doomed.From.Column > 0;
        doomed.To = doomed.EndsAtProtection
                        ? TextPosition{line.Number - 1, ReadLine(engine, line.Prev).UsedLen}
                        : TextPosition{line.Number, 0};
        return;
    }
}

// A marked block is the parent's to protect.
std::optional<Doomed> AskPermission(EngineRecord& engine) {
    const bool marked = engine.StateFlags.BlockMarked;
    if (marked && NotifyOfBlock(engine, SBN_DELETEQUERY) == kParentObjects) return std::nullopt;
    // The ends are read and clamped only after the parent has answered the query. For a marked
    // block they stand as they are, since the protection tests below are skipped.
    Doomed doomed{TextClampPosition(engine, engine.Sel.First()), TextClampPosition(engine, engine.Sel.Last()),
                  marked};
    if (marked) return doomed;

    const LineRecord first = LineAt(engine, doomed.From);
    // A protected line at either end refuses the whole deletion, even if the selection reaches
    // only its column 0.
    if (LineIsProtected(engine, first) || LineIsProtected(engine, LineAt(engine, doomed.To)))
        return std::nullopt;
    if (doomed.From.Line == doomed.To.Line && LineTakesNoTyping(engine, first)) {
        EditRefuse();
        return std::nullopt;
    }
    StopAtProtection(engine, doomed);
    return doomed;
}

// The last line's record is the one that stays, but the place in the outline is the first line's.
void HandOnOutline(EngineRecord& engine, const Doomed& doomed) {
    const LineLock first(engine, TextFindLine(engine, doomed.From.Line));
    const LineLock last(engine, TextFindLine(engine, doomed.To.Line));
    // The surviving line takes over the visible text of the first one, so it has to show even if
    // it was hidden in the outline.
    last->Set(LineShown);
    if (doomed.Marked || !LineIsOrdinary(*last)) return;
    last->Kind = first->Kind;
    last->Level = first->Level;
    MemFree(engine, last->Extra);
    // Extra changes owner here: the last line's own block is freed and the first line's moves
    // over. The flag is copied before it is cleared on the first line, which must not keep a
    // reference when it is removed.
    last->Extra = std::exchange(first->Extra, 0);
    last->SetBits(LineHasExtra, first->Flags);
    first->Clear(LineHasExtra);
}

// False when undoing could not bring the lines back as they were.
bool RemoveLines(EngineRecord& engine, const Doomed& doomed, const JoinedLooks& looks) {
    const LineRecord first = LineAt(engine, doomed.From);
    // Both conditions describe the text as it stands, so they are worked out before the removal
    // changes the lines and the caret.
    const bool startsStretch =
        LineLevelTest(first, 0) == KindPlain && LineHasMarkerAt(engine, first, 0, kMarkOpenByte);
    const bool keepsUpperTabs = engine.CaretItemKind == RunMarkedText && !startsStretch;

    HandOnOutline(engine, doomed);
    const bool joined = RemoveRange(engine, doomed.From, doomed.To);
    // The joined line keeps the last line's look unless one of these cases applies. In front of a
    // protected line it gets the first line's look entirely; after marked text it keeps the lower
    // flags but gets the upper tabs.
    if (doomed.EndsAtProtection)
        ParaApplyLook(engine, engine.CaretLine, looks.Upper);
    else if (keepsUpperTabs)
        ParaApplyLook(engine, engine.CaretLine, {looks.Lower.Flags, looks.Upper.Tabs});
    return joined;
}

// When memory is short, deleting is what helps: it must work without a copy.
bool SaveForUndo(EngineRecord& engine, const Doomed& doomed, TransferBlock& block) try {
    block = ClipBuildBlock(engine, doomed.From, doomed.To, Rendering::Exact);
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

template <class Record>
void RemoveAndRecord(EngineRecord& engine, const Doomed& doomed, Undo undo) {
    Record edit;
    // Delete collapses the selection afterwards, so the end at which the caret stood is noted now.
    edit.CaretAtEnd = engine.Sel.End > engine.Sel.Anchor;
    edit.WasMarked = doomed.Marked;
    bool reversible = UndoIsRecording(engine, undo) && SaveForUndo(engine, doomed, edit.Block);

    if (doomed.From.Line == doomed.To.Line) {
        RemoveRange(engine, doomed.From, doomed.To);
    } else {
        // A range within one line changes no paragraph look, so looks are saved only when lines
        // are joined.
        edit.Looks = {ParaLookOf(engine, LineAt(engine, doomed.From)),
                      ParaLookOf(engine, LineAt(engine, doomed.To))};
        if (!RemoveLines(engine, doomed, *edit.Looks)) UndoClear(engine);
    }
    // Without a paragraph end here, the remaining text would run on into the protected line. The
    // undo record does not cover this added end, so the edit is then added with Undo::Skip.
    if (doomed.EndsAtProtection && !ReadLine(engine, engine.CaretLine).EndsParagraph()) {
        ParaEndAt(engine, engine.CaretLine);
        reversible = false;
    }
    UndoAdd(engine, reversible ? undo : Undo::Skip, std::move(edit));
}

template <class Record>
Deletion Delete(EngineRecord& engine, Doomed doomed, Undo undo) {
    EditDisplay display(engine, CaretItem::Examined);
    // The range was settled before the display was set up and, in a cut, before the clipboard was
    // filled, so it is clamped to the text again. If it has become empty, nothing is removed, but
    // the selection is still dropped.
    doomed.From = TextClampPosition(engine, doomed.From);
    doomed.To = TextClampPosition(engine, doomed.To);
    if (doomed.From < doomed.To) RemoveAndRecord<Record>(engine, doomed, undo);
    SelSetActive(engine, false);
    engine.Sel = {engine.Caret(), engine.Caret()};

    const LineRecord line = ReadLine(engine, engine.CaretLine);
    // A field of no width at the line's start would leave the caret in front of it, so the caret
    // goes to column 1.
    if (engine.CaretColumn == 0 && FieldIsZeroWidthAt(engine, line)) engine.CaretColumn = 1;
    if (engine.LineCount == 1 && LineTextLength(line, kLastLine) == 0) engine.DocInfo.Texts = {};
    if (!display.ShowWindow(ReformatScope::Paragraph)) return Deletion::Failed;
    StatusShowPosition(engine);
    if (doomed.Marked) NotifyOfBlock(engine, SBN_DELETEDONE);
    return Deletion::Done;
}

Deletion CutPicture(EngineRecord& engine, Undo undo) {
    if (LineIsProtected(engine, ReadLine(engine, engine.CaretLine))) {
        EditRefuse();
        return Deletion::Refused;
    }
    // The order matters: the picture is deleted only after the clipboard call has succeeded.
    return ClipPutPicture(engine) && EditDeleteObject(engine, undo) ? Deletion::Done : Deletion::Failed;
}

} // namespace

Deletion EditDeleteSelection(EngineRecord& engine, Undo undo) {
    const EditWaitCursor wait(engine);
    const auto doomed = AskPermission(engine);
    return doomed ? Delete<UndoDeleteSelection>(engine, *doomed, undo) : Deletion::Refused;
}

Deletion ClipCut(EngineRecord& engine, Undo undo) {
    const EditWaitCursor wait(engine);
    if (!engine.StateFlags.SelectionActive) return CutPicture(engine, undo);
    const auto doomed = AskPermission(engine);
    if (!doomed) return Deletion::Refused;
    // An empty range skips the clipboard, so its present contents stay.
    if (doomed->From < doomed->To && !ClipPut(engine, ClipBuildBlock(engine))) return Deletion::Failed;
    return Delete<UndoCut>(engine, *doomed, undo);
}

Deletion EditReplaceSelectionForInput(EngineRecord& engine, Undo undo) {
    if (engine.StateFlags.SelectionActive && engine.PaneFlags.TypingReplaces)
        return engine.OptionFlags.ReplacedToClipboard ? ClipCut(engine, undo)
                                                      : EditDeleteSelection(engine, undo);
    SelDrop(engine);
    return Deletion::Done;
}

} // namespace qvrtc
