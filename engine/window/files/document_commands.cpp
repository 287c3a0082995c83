#include "engine/window/files/document_commands.h"

#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/kept_selection.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/paragraph_look.h"
#include "engine/layout/edit/transfer_writer.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/preview/preview.h"
#include "engine/layout/text/caret_placement.h"
#include "engine/layout/text/caret_state.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/text/reformat.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scroll_bars.h"
#include "engine/layout/view/status.h"
#include "engine/objects/document/document.h"
#include "engine/objects/document/pane_windows.h"
#include "engine/objects/files/sbd_reader.h"
#include "engine/objects/files/sbd_writer.h"
#include "engine/objects/files/text_file.h"
#include "engine/storage/date_stamp.h"
#include "engine/storage/field_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/runs.h"
#include "engine/storage/undo_stack.h"
#include "engine/window/clipboard/block_insert.h"
#include "engine/window/panes.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/host_vm.h"
#include "qvrtc/native_modes.h"
#include "rtf/driver/rtf_export.h"
#include "rtf/driver/rtf_import.h"
#include "support/window.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <ranges>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace qvrtc {
namespace {

// Running out of memory, or losing a page, half-way is one more way for a transfer to fail.
TransferResult Read(EngineRecord& engine, UINT message, WPARAM wParam, LPARAM lParam,
                    ReadPurpose purpose) try {
    switch (message) {
    case SBM_LOADDOCUMENT:
    case SBM_INSERTDOCUMENT: return SbdReadDocument(engine, lParam, purpose, wParam);
    case SBM_LOADDOCUMENTPART:
    case SBM_INSERTDOCUMENTPART: return SbdReadDocument(engine, lParam, purpose, SBD_MODE_MEMORY);
    case SBM_LOADRTF:
    case SBM_INSERTRTF: return RtfReadFile(engine, FromParam<const char*>(lParam), purpose);
    default: return DocImportText(engine, FromParam<const char*>(lParam));
    }
} catch (const std::exception&) {
    return TransferResult::Broken;
}

TransferResult Write(EngineRecord& engine, UINT message, WPARAM wParam, LPARAM lParam) try {
    StrSetDateTimeStamp(engine.DocInfo.Texts[kDocRevised]);
    engine.DocInfo.EngineVersion = kEngineVersion;
    switch (message) {
    case SBM_SAVEDOCUMENT: return SbdWriteDocument(engine, lParam, wParam, 0);
    case SBM_SAVEDOCUMENTEX: return SbdWriteDocument(engine, lParam, kCreateFileMode, wParam);
    case SBM_SAVEDOCUMENTPART: return SbdWriteDocument(engine, lParam, OF_WRITE, SBD_MODE_MEMORY);
    case SBM_SAVERTF: return RtfWriteFile(engine, FromParam<const char*>(lParam));
    default: return DocExportText(engine, FromParam<const char*>(lParam), wParam);
    }
} catch (const std::exception&) {
    return TransferResult::WriteError;
}

WORD NotificationFor(TransferResult failure) {
    switch (failure) {
    case TransferResult::NewerVersion: return SBN_NEWERVERSION;
    case TransferResult::BadFormat: return SBN_BADFORMAT;
    case TransferResult::NotRtf: return SBN_LOADFAILED;
    case TransferResult::WriteError: return SBN_WRITEERROR;
    case TransferResult::SharingViolation: return SBN_SHARINGVIOLATION;
    default: return SBN_READERROR;
    }
}

bool Report(EngineRecord& engine, TransferResult result) {
    if (result != TransferResult::Done) WndNotifyParent(engine, NotificationFor(result));
    return result == TransferResult::Done;
}

// Wraps what was read, and leaves the caret on the first line that shows.
bool LayOut(EngineRecord& engine) {
    const bool wrap = engine.ViewFlags.WordWrap;
    CaretToDocStart(engine, wrap ? CaretState::Leave : CaretState::Refresh);
    if (wrap && LayoutReformatAll(engine) == ReformatResult::Failed) return false;

    PaginateInvalidateFrom(engine, 0);
    if (!LineIsShown(engine, ReadLine(engine, engine.CaretLine))) {
        CaretWalkToLine(engine, engine.CaretLineNo +
                                    TextFindParagraphEnd(engine, engine.CaretLine, Direction::Forward).Lines);
        // The column was the first line's, and may fall inside a character of this one.
        CaretSetColumn(engine, TextClampPosition(engine, engine.Caret()).Column);
    }
    TextSyncCaretState(engine);
    return true;
}

// Leaves an empty document in place of a half-read one, inside the batch update.
void Discard(EngineRecord& engine) {
    WndReplaceDocument(engine);
    engine.StateFlags.ScreenValid = false;
    engine.StateFlags.NotifySuspended = true;
}

bool LoadIntoEmptyDocument(EngineRecord& engine, UINT message, WPARAM wParam, LPARAM lParam) {
    // Filling and wrapping a fresh document is no change that the user could lose.
    const ScopedValue loading(engine.StateFlags.Modified, true);
    TransferResult result = Read(engine, message, wParam, lParam, ReadPurpose::Load);
    if (result == TransferResult::Done && !PanesAreUsable(engine)) result = TransferResult::Broken;
    if (result == TransferResult::Broken) Discard(engine);
    if (!Report(engine, result)) {
        if (engine.StateFlags.Editable) CaretToDocStart(engine);
        return false;
    }
    if (LayOut(engine)) return true;
    Discard(engine);
    WndNotifyParent(engine, SBN_FAILED);
    return false;
}

// A place as a paragraph, the line breaks before it there and its byte in it, which no wrapping moves.
struct ParagraphSpot {
    int Paragraph = 0;
    int Offset = 0;
    int Breaks = 0;

    bool operator==(const ParagraphSpot&) const = default;
};

bool EndsItsParagraph(const PlacedLine& line) {
    return line.EndsParagraph() || line.IsLast();
}

// Where the line after this one begins.
ParagraphSpot Following(const PlacedLine& line, ParagraphSpot at) {
    if (EndsItsParagraph(line)) return {at.Paragraph + 1, 0, 0};
    return {at.Paragraph, at.Offset + LineTextLength(line, line.Ref), at.Breaks + line.EndsWithLineBreak()};
}

ParagraphSpot SpotOf(const EngineRecord& engine, TextPosition position) {
    ParagraphSpot spot;
    for (const PlacedLine& line : LinesOf(engine)) {
        if (line.Number == position.Line) break;
        spot = Following(line, spot);
    }
    spot.Offset += position.Column;
    return spot;
}

// Where a spot on the seam between two lines that no line break parts goes: to the end of the first, or the
// start of the second. A line break tells the two sides of its seam apart, however empty the lines beside it.
enum class Seam { EndsLine, StartsLine };

TextPosition PositionOf(const EngineRecord& engine, ParagraphSpot spot, Seam seam) {
    ParagraphSpot at;
    TextPosition last;
    for (const PlacedLine& line : LinesOf(engine)) {
        const int length = LineTextLength(line, line.Ref);
        last = {line.Number, length};
        const int end = at.Offset + length;
        const bool inside = seam == Seam::EndsLine ? spot.Offset <= end : spot.Offset < end;
        if (at.Paragraph == spot.Paragraph &&
            ((at.Breaks == spot.Breaks && (inside || line.EndsWithLineBreak())) || EndsItsParagraph(line)))
            return {line.Number, std::clamp(spot.Offset - at.Offset, 0, length)};
        at = Following(line, at);
    }
    return last;
}

// The paragraph's length and line breaks; and for one past the last, the number of paragraphs.
ParagraphSpot ParagraphEnd(const EngineRecord& engine, int paragraph) {
    ParagraphSpot at;
    for (const PlacedLine& line : LinesOf(engine)) {
        const ParagraphSpot next = Following(line, at);
        if (next.Paragraph == at.Paragraph) {
            at = next;
            continue;
        }
        if (at.Paragraph == paragraph) {
            at.Offset += LineTextLength(line, line.Ref);
            return at;
        }
        at = next;
    }
    return at;
}

// A reader changes neither the text before the place where it inserts nor the text after it; so the end of
// what it has inserted lies as far from the end of the document as the place did before, in paragraphs, line
// breaks and bytes, however the lines have been wrapped since. Removing what lies between gives back the
// text, and the place's paragraph takes back its look.
class InsertionPlace {
public:
    // Text between the two is replaced.
    InsertionPlace(EngineRecord& engine, TextPosition from, TextPosition to)
        : engine_(engine), start_(SpotOf(engine, from)),
          look_(engine, ReadLine(engine, TextFindLine(engine, from.Line))),
          pageBreaks_(ReadLine(engine, TextFindLine(engine, to.Line)).Flags & LinePageBreakBits),
          breakBefore_(BreaksPageBefore(engine, from)),
          room_(engine, from.Column + ReadLine(engine, TextFindLine(engine, to.Line)).UsedLen - to.Column) {
        const LineRecord toLine = ReadLine(engine, TextFindLine(engine, to.Line));
        endFormat_ = RunAttributes(engine, TextFindRun(engine, toLine, toLine.UsedLen));
        lookBits_ = toLine.Flags & kParagraphLookBits;
        const ParagraphSpot end = SpotOf(engine, to), paragraphEnd = ParagraphEnd(engine, end.Paragraph);
        paragraphsAfter_ = ParagraphEnd(engine, std::numeric_limits<int>::max()).Paragraph - end.Paragraph;
        bytesAfter_ = paragraphEnd.Offset - end.Offset;
        breaksAfter_ = paragraphEnd.Breaks - end.Breaks;
    }

    explicit InsertionPlace(EngineRecord& engine)
        : InsertionPlace(engine, TextClampPosition(engine, engine.Caret()),
                         TextClampPosition(engine, engine.Caret())) {}

    const EngineRecord& Engine() const { return engine_; }
    bool Ready() const { return room_ && look_.Ready(); }
    TextPosition Start() const { return PositionOf(engine_, start_, Seam::EndsLine); }

    // A failure may leave the text as it was and still end the lines about the place otherwise: the place's
    // line in the format of a file's empty last line, the line before it with a page break of the file's.
    bool Changed() const {
        if (Grown()) return true;
        const TextPosition start = Start();
        const LineRecord line = ReadLine(engine_, TextFindLine(engine_, start.Line));
        return BreaksPageBefore(engine_, start) != breakBefore_ ||
               (line.Flags & LinePageBreak) != (pageBreaks_ & LinePageBreak) ||
               (line.Flags & kParagraphLookBits) != lookBits_ ||
               (LineTextLength(line, TextFindLine(engine_, start.Line)) <= start.Column &&
                RunAttributes(engine_, TextFindRun(engine_, line, line.UsedLen)) != endFormat_);
    }

    // False when the text came back but not all of its look, or its line stayed parted.
    bool Restore() {
        const TextPosition start = Start(), end = End();
        TakeBackBreakBefore(start);
        CaretGoTo(engine_, start);
        if (end <= start) {
            TakeBackEndFormat(LineLock(engine_, engine_.CaretLine), start.Column);
            LineSetPageBreaks(engine_, *LineLock(engine_, engine_.CaretLine), pageBreaks_);
            return look_.Apply(engine_.CaretLine);
        }
        bool roomy = true;
        if (end.Line != start.Line) {
            // The place's line is put back together in the line at the end, where room was set aside for it.
            const LineLock last(engine_, TextFindLine(engine_, end.Line));
            LineErase(engine_, *last, 0, end.Column);
            TakeBackEndFormat(last, 0);
            roomy = room_.Lend(*last, start.Column + last->UsedLen);
        }
        const bool joined = RemoveRange(engine_, start, {end.Line, end.Line == start.Line ? end.Column : 0});
        if (end.Line == start.Line) TakeBackEndFormat(LineLock(engine_, engine_.CaretLine), start.Column);
        // The page break of a line that was taken out would otherwise stay with the line it was joined to.
        LineSetPageBreaks(engine_, *LineLock(engine_, engine_.CaretLine), pageBreaks_);
        return look_.Apply(engine_.CaretLine) && roomy && joined;
    }

private:
    static constexpr std::uint16_t kParagraphLookBits = LineAlignBits | LineSpacingBits;

    bool Grown() const { return EndSpot() != start_; }

    // Whether the line before the place's ends a page by the user's wish.
    static bool BreaksPageBefore(const EngineRecord& engine, TextPosition place) {
        const LineRecord line = ReadLine(engine, TextFindLine(engine, place.Line));
        return !line.IsFirst() && ReadLine(engine, line.Prev).Has(LinePageBreak);
    }

    // That line lies before the caret, whose page moves with it.
    void TakeBackBreakBefore(TextPosition start) {
        if (BreaksPageBefore(engine_, start) == breakBefore_) return;
        const LineLock line(engine_, ReadLine(engine_, TextFindLine(engine_, start.Line)).Prev);
        engine_.CaretPage -= line->EndsPage();
        LineSetPageBreaks(engine_, *line, breakBefore_ ? LinePageBreak : 0);
        engine_.CaretPage += line->EndsPage();
    }

    ParagraphSpot EndSpot() const {
        const int paragraph =
            ParagraphEnd(engine_, std::numeric_limits<int>::max()).Paragraph - paragraphsAfter_;
        const ParagraphSpot end = ParagraphEnd(engine_, paragraph);
        return {paragraph, end.Offset - bytesAfter_, end.Breaks - breaksAfter_};
    }

    // Where no text follows the place in its line, the line's end goes back to the format that it had, which
    // the file's last text may have given it: an empty line shows it, and what is typed there takes it.
    // Changing runs needs no memory.
    void TakeBackEndFormat(const LineLock& line, int from) {
        if (LineTextLength(*line, line.Ref()) > from) return;
        for (const PlacedRun& run : RunsOf(engine_, *line))
            if (run.Start >= from && !run.IsObject()) RunLock(engine_, run.Ref)->Attributes = endFormat_;
        TextMergeRuns(engine_, *line);
        LineCalcHeight(engine_, *line, FieldLines::Keep);
    }

    // An inserted line that could not be joined to the text after the place may still lie in its paragraph.
    TextPosition End() const { return PositionOf(engine_, EndSpot(), Seam::StartsLine); }

    EngineRecord& engine_;
    ParagraphSpot start_;
    PreparedLook look_;
    std::uint16_t pageBreaks_; // of the line where the insertion's tail goes on
    bool breakBefore_;
    std::uint16_t lookBits_ = 0; // of the place's paragraph
    LineSpareRoom room_;
    CharAttributes endFormat_{}; // of the place's line, where it ends
    int paragraphsAfter_ = 0;
    int bytesAfter_ = 0;
    int breaksAfter_ = 0; // among them the one that ends the place's line, when the place is at its end
};

// What an inserted RTF file may set besides its text.
auto PageValues(EngineRecord& engine) {
    return std::tie(engine.TextWidth, engine.TextHeight, engine.DefaultTab, engine.LeftMargin,
                    engine.TopMargin, engine.DevTextWidth, engine.DevTextHeight, engine.DevDefaultTab,
                    engine.DevLeftMargin, engine.DevTopMargin);
}

template <class... T>
std::tuple<T...> Copied(const std::tuple<T&...>& values) {
    return values;
}

// One window's part of an insertion. The RTF reader deletes a selection before its first text, and only then,
// in a pane as well as in the main window, so its lines wait aside to be put back; the other readers leave
// the selection be.
class PartInsertion {
public:
    PartInsertion(EngineRecord& engine, bool replacesSelection)
        : engine_(engine), replacesSelection_(replacesSelection && engine.StateFlags.SelectionActive),
          place_(replacesSelection_ ? InsertionPlace(engine, TextClampPosition(engine, engine.Sel.First()),
                                                     TextClampPosition(engine, engine.Sel.Last()))
                                    : InsertionPlace(engine)) {
        if (!replacesSelection_) return;
        kept_ = Keep(engine);
        if (kept_ && !kept_->Applies()) {
            kept_.reset();
            KeepSelection();
        } else if (!kept_ || !kept_->Ready()) {
            keptOrCopied_ = false;
        }
    }

    const EngineRecord& Engine() const { return engine_; }
    bool Ready() const { return place_.Ready() && keptOrCopied_; }
    // Lines set aside are the document's no more, even where the deletion failed before it ended the
    // selection: the copies that it was working on stand in their place.
    bool Changed() const {
        if (!replacesSelection_) return place_.Changed();
        return !engine_.StateFlags.SelectionActive || (kept_ && kept_->IsSetAside());
    }

    // False when the text came back but not all of its look.
    bool TakeBack() {
        if (!Changed()) return true;
        // A selection that was never set aside was not deleted either, and nothing went in here.
        if (kept_) return kept_->PutBack();
        const bool restored = place_.Restore();
        return PutBackSelection() && restored;
    }

private:
    struct Selection {
        TransferBlock Text;
        JoinedLooks Looks;
    };

    static std::unique_ptr<KeptSelection> Keep(EngineRecord& engine) try {
        return std::make_unique<KeptSelection>(engine);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }

    // Where protection or a marked block may cut the deletion short, a copy of the selection is put back,
    // which takes memory then too.
    void KeepSelection() try {
        const TextPosition from = TextClampPosition(engine_, engine_.Sel.First());
        const TextPosition to = TextClampPosition(engine_, engine_.Sel.Last());
        if (from < to)
            selection_ = {ClipBuildBlock(engine_, from, to, Rendering::Exact),
                          {ParaLookOf(engine_, ReadLine(engine_, TextFindLine(engine_, from.Line))),
                           ParaLookOf(engine_, ReadLine(engine_, TextFindLine(engine_, to.Line)))}};
    } catch (const std::bad_alloc&) {
        keptOrCopied_ = false;
    }

    bool PutBackSelection() try {
        if (!selection_) return true;
        CaretGoTo(engine_, place_.Start());
        const std::optional<TextPosition> end = EditRestoreBlock(engine_, selection_->Text);
        return end && ParaApplyLook(engine_, engine_.CaretLine, selection_->Looks.Upper) &&
               ParaApplyLook(engine_, TextFindLine(engine_, end->Line), selection_->Looks.Lower);
    } catch (const std::bad_alloc&) {
        return false;
    }

    EngineRecord& engine_;
    bool replacesSelection_;
    InsertionPlace place_;
    std::unique_ptr<KeptSelection> kept_;
    bool keptOrCopied_ = true;
    std::optional<Selection> selection_;
};

// The values that fields had before. Moved back, they need no memory.
class FieldValues {
public:
    explicit FieldValues(EngineRecord& engine) : table_(engine.Store.Fields) {
        try {
            if (table_)
                for (const FieldEntry& entry : table_->Entries()) values_.emplace_back(entry.Id, entry.Value);
            kept_ = true;
        } catch (const std::bad_alloc&) {
            values_.clear();
        }
    }

    bool Kept() const { return kept_; }

    // Whether any value had changed.
    bool Restore() {
        bool changed = false;
        if (!table_) return false;
        for (auto& [id, value] : values_) {
            FieldEntry* entry = table_->Find(id);
            if (!entry || entry->Value == value) continue;
            std::swap(entry->Value, value);
            changed = true;
        }
        return changed;
    }

private:
    std::shared_ptr<FieldTable> table_; // which the panes share
    std::vector<std::pair<FieldId, std::string>> values_;
    bool kept_ = false;
};

// An insertion that fails is taken back, in the panes too, which a file's header and footer reach, and in
// the values of the fields that it reached.
class FileInsertion : Pinned {
public:
    FileInsertion(EngineRecord& engine, UINT message)
        : engine_(engine), body_(engine, message == SBM_INSERTRTF || message == SBM_PASTERTF),
          values_(engine), pageValues_(Copied(PageValues(engine))), wasModified_(engine.StateFlags.Modified) {
        // A paste leaves the panes alone.
        if (engine.PaneFlags.HasPanes && message != SBM_PASTERTF)
            for (const HWND pane : {engine.HeaderPane, engine.FooterPane})
                if (EngineRecord* record = pane ? EngineOf(pane) : nullptr; record && record->HasDocument())
                    panes_.push_back(
                        {pane, record->DocumentSerial, PartInsertion(*record, message == SBM_INSERTRTF)});
    }

    // Whether the room for taking it back could be set aside.
    bool Ready() const {
        return body_.Ready() && values_.Kept() &&
               std::ranges::all_of(panes_, [](const PanePart& pane) { return pane.Part.Ready(); });
    }

    bool Changed() const {
        return body_.Changed() || std::ranges::any_of(panes_, [](const PanePart& pane) {
                   return IsIntact(pane) && pane.Part.Changed();
               });
    }

    // False when the text came back but not all of its look.
    bool TakeBack() {
        PageValues(engine_) = pageValues_;
        engine_.StateFlags.Modified = wasModified_;
        const bool revalued = values_.Restore();
        bool restored = body_.TakeBack();
        if (revalued) LineCalcAllHeights(engine_);
        for (PanePart& pane : panes_) {
            if (!IsIntact(pane)) continue;
            restored = pane.Part.TakeBack() && restored;
            if (revalued) LineCalcAllHeights(*EngineOf(pane.Window));
        }
        return restored;
    }

private:
    struct PanePart {
        HWND Window;
        unsigned Serial;
        PartInsertion Part;
    };

    // The parent may have done away with a pane or its document meanwhile.
    static bool IsIntact(const PanePart& pane) {
        const EngineRecord* record = EngineOf(pane.Window);
        return record == &pane.Part.Engine() && record->DocumentSerial == pane.Serial;
    }

    EngineRecord& engine_;
    PartInsertion body_;
    FieldValues values_;
    std::vector<PanePart> panes_;
    decltype(Copied(PageValues(std::declval<EngineRecord&>()))) pageValues_;
    bool wasModified_;
};

bool TargetExists(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool toMemory =
        message == SBM_SAVEDOCUMENTPART || (message == SBM_SAVEDOCUMENTEX && wParam & SBD_MODE_MEMORY);
    OFSTRUCT details{};
    return !toMemory && lParam &&
           VmOpenFile(FromParam<const char*>(lParam), &details, OF_EXIST | OF_SHARE_DENY_NONE) >= 0;
}

// A pane's part is not safe until its main window's whole save is; and plain text leaves the panes out.
void MarkSaved(EngineRecord& engine, UINT message) {
    if (message == SBM_SAVETEXT || message == SBM_SAVETEXTALT)
        engine.StateFlags.Modified = false;
    else if (message != SBM_SAVEDOCUMENTPART || !IsPaneWindow(engine.Window))
        Send(engine.Window, SBM_SETMODIFY, FALSE);
}

} // namespace

bool DocLoad(EngineRecord& engine, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!CaretLeaveEditors(engine) || engine.IsHeld()) return false;
    const WaitCursor waiting;
    const bool isPart = message == SBM_LOADDOCUMENTPART;
    const bool ownBatch = !isPart || engine.StateFlags.ScreenValid;
    WndReportHScroll(engine, std::exchange(engine.HOffset, 0));

    // A pane's main window has only just made it.
    if (!isPart || !IsPaneWindow(engine.Window)) WndReplaceDocument(engine);
    if (!ownBatch) engine.StateFlags.ScreenValid = false;

    bool loaded = false;
    if (engine.StateFlags.Editable) {
        if (ownBatch) {
            WndRepaint(engine);
            ScrollSyncVertBar(engine);
            WndBatchUpdate(engine, Batch::Begin);
        }
        loaded = LoadIntoEmptyDocument(engine, message, wParam, lParam);
        Send(engine.Window, SBM_SETMODIFY, FALSE);
        if (ownBatch && engine.StateFlags.Editable) WndBatchUpdate(engine, Batch::End);
    }
    WndNotifyParent(engine, SBN_DEFTABCHANGE);
    PreviewRepaint(engine);
    return loaded;
}

bool DocInsertFile(EngineRecord& engine, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!CaretLeaveEditors(engine) || !engine.CanEdit()) return false;
    const WaitCursor waiting;
    const bool ownBatch = engine.StateFlags.ScreenValid;
    if (ownBatch) WndBatchUpdate(engine, Batch::Begin);

    CaretClampToText(engine);
    FileInsertion insertion(engine, message);
    // Nothing is read that could not be taken back.
    bool inserted = false;
    if (insertion.Ready())
        inserted = Report(engine, Read(engine, message, wParam, lParam, ReadPurpose::Insert));
    else
        WndNotifyParent(engine, SBN_OUTOFMEMORY);
    const bool changed = insertion.Changed();
    if (changed) UndoClear(engine);
    bool takenBack = changed && !inserted && insertion.TakeBack();

    if (!inserted && !changed) {
        CaretToDocStart(engine);
    } else {
        if (!LayOut(engine)) {
            WndNotifyParent(engine, SBN_FAILED);
            // All was read, but the lines could not be fitted: the memory that it took goes back too.
            if (inserted) takenBack = insertion.TakeBack() && LayOut(engine);
            inserted = false;
        }
        if (!takenBack) WndMarkModified(engine);
    }
    if (ownBatch) WndBatchUpdate(engine, Batch::End);
    PreviewRepaint(engine);
    return inserted;
}

bool DocPasteRtf(EngineRecord& engine, HGLOBAL block) {
    if (!engine.CanEdit() || engine.RtfWnd) return false;
    FileInsertion insertion(engine, SBM_PASTERTF);
    if (!insertion.Ready()) {
        WndNotifyParent(engine, SBN_OUTOFMEMORY);
        return false;
    }
    if (RtfInsertFromMemory(engine, block)) return true;
    if (!insertion.Changed()) return false;

    // The paste has shown what it had done, so what is given back is wrapped and shown afresh.
    UndoClear(engine);
    const bool takenBack = insertion.TakeBack();
    if (engine.ViewFlags.WordWrap) LayoutReformatAll(engine);
    PaginateInvalidateFrom(engine, 0);
    CaretUpdateX(engine);
    TextSyncCaretState(engine);
    WndRepaint(engine);
    if (!takenBack) WndMarkModified(engine);
    return false;
}

// A document that can no longer be edited can still be saved, as long as it exists.
bool DocSave(EngineRecord& engine, UINT message, WPARAM wParam, LPARAM lParam) {
    // The panes share the main window's field values, which are written before they are.
    if (!PaneCommitEditors(engine) || !CaretLeaveEditors(engine) || engine.IsHeld()) return false;
    if (TargetExists(message, wParam, lParam) && WndNotifyParent(engine, SBN_FILEEXISTS)) return false;
    if (engine.Destroyed || !engine.HasDocument()) return false; // the parent has taken it away

    const WaitCursor waiting;
    const TransferResult result = Write(engine, message, wParam, lParam);
    ++engine.DocInfo.FormatVersion;
    if (result == TransferResult::Done) MarkSaved(engine, message);
    return Report(engine, result);
}

bool DocLoadFieldData(EngineRecord& engine, WPARAM wParam, LPARAM lParam) {
    const WaitCursor waiting;
    const bool merged = Report(
        engine, Read(engine, SBM_LOADDOCUMENT, wParam | SBD_MODE_FIELDSONLY, lParam, ReadPurpose::Load));

    LineCalcAllHeights(engine);
    PaginateInvalidateFrom(engine, 0);
    CaretUpdateX(engine);
    TextSyncCaretState(engine);
    WndRepaint(engine);
    PreviewRepaint(engine);
    StatusShowPosition(engine);
    return merged;
}

} // namespace qvrtc
