/*
 * Lays a parsed transfer block into the document at the caret, either as an edit that the user
 * sees and can undo or as a silent restoration. In both cases Placer does the laying: it splits
 * the caret's line, puts new lines above the caret, and at the end walks the caret back to where
 * it began. EditInsertBlock reads and adopts the block, clears the selection, makes room, places,
 * and then records the undo entry. EditRestoreBlock instead takes a RestorePoint before placing,
 * and uses it to take back a partial result. The steps share the caret fields of the engine
 * record, so their order matters.
 */
#include "engine/window/clipboard/block_insert.h"

#include "engine/layout/edit/breaks.h"
#include "engine/layout/edit/caret_position.h"
#include "engine/layout/edit/delete_selection.h"
#include "engine/layout/edit/edit_display.h"
#include "engine/layout/edit/line_edits.h"
#include "engine/layout/edit/paragraph_look.h"
#include "engine/layout/pages/pagination.h"
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/status.h"
#include "engine/storage/blocks.h"
#include "engine/storage/char_classes.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/tab_list.h"
#include "engine/window/clipboard/block_adoption.h"

#include <new>

namespace qvrtc {
namespace {

// Each of these makes an object's block, or answers 0.
HeapHandle NewObject(EngineRecord& engine, const EmbeddedObject& embedded, const BlockRun&) {
    return MemAllocCopy(engine, BytesOf(embedded));
}

// The field's text follows directly after its fixed part in the same block.
HeapHandle NewObject(EngineRecord& engine, const FieldObject& field, const BlockRun& run) {
    ByteWriter record;
    record.Write(field);
    record.AppendText(run.Text);
    return MemAllocCopy(engine, record.Written());
}

// The object records both handles before it is copied, but their ownership passes to the engine's
// store only once the block exists. If a push_back throws, OwnedBlock still holds the new block.
HeapHandle NewObject(EngineRecord& engine, BlockPicture& picture, const BlockRun&) {
    picture.Object.Dib = picture.Dib.Get();
    picture.Object.Metafile = picture.Metafile.Get();
    OwnedBlock block(engine, MemAllocCopy(engine, BytesOf(picture.Object)));
    if (block && picture.Dib) engine.Store.Bitmaps.push_back(std::move(picture.Dib));
    if (block && picture.Metafile) engine.Store.Metafiles.push_back(std::move(picture.Metafile));
    return block.Release();
}

// Each item goes to the front of the chain.
HeapHandle NewObject(EngineRecord& engine, const BlockDrawing& drawing, const BlockRun&) {
    // Only the box part is taken over. The count and the first item that were read belong to the
    // writer's memory, so the chain is built anew from nothing. Items read as A, B, C end up
    // chained as C, B, A with a count of 3.
    const DrawingObject empty{static_cast<const BoxObject&>(drawing.Object)};
    const HeapHandle block = MemAllocCopy(engine, BytesOf(empty));
    if (!block) return 0;
    for (DrawingItem item : drawing.Items) {
        item.Next = ReadBlock<DrawingObject>(engine, block).FirstItem;
        const HeapHandle added = MemAllocCopy(engine, BytesOf(item));
        if (!added) {
            // An item is linked only after its copy exists, so the chain is whole here and the
            // object goes away together with the items it already has.
            TextFreeObject(engine, MakeObjectRun(RunDrawing, block));
            return 0;
        }
        const HeapLock<DrawingObject> head(*engine.Heap, block);
        head->FirstItem = added;
        ++head->ItemCount;
    }
    return block;
}

// Needs a run whose Object is set. A picture's handles are moved out of the block here, even
// though the run is const, because the object is reached through a pointer. A block can therefore
// be laid only once.
bool InsertObject(EngineRecord& engine, LineRecord& line, int column, const BlockRun& source) {
    const auto make = [&](auto& object) { return NewObject(engine, object, source); };
    RunRecord run = MakeObjectRun(source.Type, std::visit(make, *source.Object));
    if (!run.Object) return false;
    RunSetAttributes(engine, run, source.Attributes);

    // Whatever its size, an object takes one byte of the line's text.
    const char placeholder = PlaceholderFor(run.Type);
    if (LineInsertRun(engine, line, column, {&placeholder, 1}, run)) return true;
    TextFreeObject(engine, run);
    return false;
}

// Tabs and markers take a run each.
bool InsertText(EngineRecord& engine, LineRecord& line, int column, const BlockRun& source) {
    const RunRecord run = MakeTextRun(source.Attributes, 0, source.Type);
    EditSettleLeadByte(engine, line, column);
    // Plain text of five bytes goes in with one call, while a run of three tabs at column 4 takes
    // three calls, at 4, 5 and 6. With empty text the step is 0, but then the loop does not start.
    const std::size_t step = run.IsPlainText() ? source.Text.size() : 1;
    for (std::size_t at = 0; at < source.Text.size(); at += step) {
        if (!LineInsertRun(engine, line, column + at, source.Text.substr(at, step), run)) return false;
    }
    return true;
}

// Lays a block's lines into the document. The caret's line is split for them, and meanwhile the caret stands
// at the start of its second half.
class Placer {
public:
    Placer(EngineRecord& engine, const BlockContents& block) : engine_(engine), block_(block) {}

    // Laying "ab", "cd", "ef" at column 2 of "wxyz" gives the lines "wxab", "cd" and "efyz". The
    // result is the position after "ef", two lines further down at column 2. A block of one line
    // causes no split here unless that line has no room.
    std::optional<TextPosition> Place() {
        const TextPosition start = engine_.Caret();
        const int startPage = engine_.CaretPage;
        const bool placed = PlaceLeadingLines() && PlaceLastLine();
        // The end has to be read before the walk back moves the caret. The walk is made after a
        // failure too, and the lines laid so far then stay in the document.
        const TextPosition end = engine_.Caret();
        if (end.Line > start.Line || tabs_) FinishParagraph(engine_.CaretLine);

        CaretWalkToLine(engine_, start.Line);
        engine_.CaretColumn = start.Column;
        engine_.CaretPage = startPage;
        ScrollUpdatePageViewPos(engine_);
        return placed ? std::optional(end) : std::nullopt;
    }

private:
    bool PlaceLeadingLines() {
        const int count = std::ssize(block_.Lines);
        std::optional<StatusProgress> progress;
        if (count > 1 && engine_.StateFlags.ScreenValid) progress.emplace(engine_, IDS_INSERTING);
        for (int index = 0; index + 1 < count; ++index) {
            if (!PlaceAbove(block_.Lines[index], block_.Lines[index].Entry.Flags)) return false;
            if (progress) progress->Advance(index + 1, count);
        }
        return true;
    }

    bool PlaceLastLine() {
        const BlockLine& source = block_.Lines.back();
        // A block that closes with a line end has an empty last line. The split has already done
        // its work, so nothing of this line is taken over, not even its tabs.
        if (source.Entry.Length == 0) return true;
        const LineLock line(engine_, engine_.CaretLine);
        // Without room beside the rest of the split line, the piece gets a line above it and wraps
        // softly into it. The caret column is then left alone, since the inserted text ends where
        // the caret's line begins.
        if (line->UsedLen + source.Entry.Length > kMaxLineLength) return PlaceAbove(source, LineSoftWrap);

        if (!Fill(*line, engine_.CaretColumn, source)) return false;
        engine_.CaretColumn += source.Entry.Length;
        return true;
    }

    // The first half of the split line is filled up, unless that would make it too long. Then its paragraph
    // goes on in the line after it, as with a last line that has no room.
    std::optional<RecordRef> LineWithRoomFor(int length) {
        // Only the first call splits. Each later one adds an empty line directly above the caret,
        // which keeps the block's lines in their order.
        if (!std::exchange(split_, true)) {
            const auto half = SplitCaretLine(engine_);
            if (!half || ReadLine(engine_, *half).UsedLen + length <= kMaxLineLength) return half;
            LineLock(engine_, *half)->SetBits(LineEndBits, LineSoftWrap);
        }
        return AddLineAboveCaret(engine_);
    }

    bool PlaceAbove(const BlockLine& source, std::uint16_t endFlags) {
        const auto ref = LineWithRoomFor(source.Entry.Length);
        if (!ref) return false;
        const LineLock line(engine_, *ref);
        if (line->UsedLen == 0) ownTabs_ = false;
        if (!Fill(*line, line->UsedLen, source)) return false;

        LineSetPageBreaks(engine_, *line, endFlags);
        // For leading lines these are the flags that the block gives; an overlong last line passes
        // a soft wrap instead of its own.
        line->SetBits(LineEndBits, endFlags);
        if (line->EndsParagraph()) {
            ParagraphLook look = ParaLookOf(engine_, *line);
            // Tabs from the block win. Without them, a paragraph that began in an empty line loses
            // its tabs, and one that began with the document's text keeps those it had. The look
            // is settled at the paragraph's last line because a tab list may come with an earlier
            // one, and tabs_ is cleared so that the next paragraph does not inherit it.
            if (tabs_ || !ownTabs_) look.Tabs = tabs_ ? std::optional(*tabs_) : std::nullopt;
            tabs_ = nullptr;
            return ParaApplyLook(engine_, *ref, look);
        }
        return true;
    }

    void FinishParagraph(RecordRef line) {
        // The paragraph around the caret has its end in the document, not in the block, so
        // PlaceAbove never settled its look.
        if (tabs_)
            ParaApplyLook(engine_, line, {ReadLine(engine_, line).Flags, *tabs_});
        else
            ParaSpreadLook(engine_, line);
    }

    bool Fill(LineRecord& line, int column, const BlockLine& source) {
        constexpr std::uint16_t kSetElsewhere =
            LineEndBits | LinePageBreakBits | LineHasTabList | LineHasExtra;
        // Only an empty line takes on the block's flags and first attributes. Text that joins
        // existing text leaves that line's flags as they are. The reader gives each line at least
        // one run, so front() is valid.
        if (line.UsedLen == 0) {
            line.SetBits(static_cast<std::uint16_t>(~kSetElsewhere), source.Entry.Flags);
            RunLock(engine_, line.FirstRun)->Attributes = source.Runs.front().Attributes;
        }
        // A single line is a piece of text and takes the kind of the line that it lands in.
        if (block_.LinesKeepKinds && block_.Lines.size() > 1) {
            line.Kind = source.Entry.Kind;
            line.Level = source.Entry.Level;
        }
        // The flag follows the handle: if the copy cannot be made, the line ends up with neither.
        if (!source.Extra.empty()) {
            MemFree(engine_, line.Extra);
            line.Extra = MemAllocCopy(engine_, source.Extra);
            line.Set(LineHasExtra, line.Extra != 0);
        }
        if (source.Tabs) tabs_ = &*source.Tabs;

        // Stops at the first run that fails and leaves the earlier ones in place. From column 3,
        // the runs "ab", an object and "cd" go in at 3, 5 and 6.
        const bool inserted = std::ranges::all_of(source.Runs, [&](const BlockRun& run) {
            if (!(run.Object ? InsertObject : InsertText)(engine_, line, column, run)) return false;
            column += run.Length();
            return true;
        });
        // Done after a failure as well, since the runs that did go in may have changed the height.
        LineCalcHeight(engine_, line);
        return inserted;
    }

    EngineRecord& engine_;
    const BlockContents& block_;
    const std::vector<TabItem>* tabs_ = nullptr; // for the paragraph being filled, once it is complete
    bool split_ = false;
    bool ownTabs_ = true; // that paragraph began with the document's own text
};

// A line that a single piece would overfill is broken first, and the piece ends its first half.
bool MakeRoom(EngineRecord& engine, const BlockContents& block, Undo undo) {
    if (CaretIsOutOfReach(engine)) CaretClampToText(engine);
    // A block of several lines brings its own line ends, and Placer checks its room line by line.
    // Only a single line has to fit at the caret as it is.
    if (block.Lines.size() > 1 || block.Lines.front().Entry.Length <= RoomAtCaret(engine)) return true;
    const TextPosition caret = engine.Caret();
    if (!EditBreakAtCaret(engine, Break::Paragraph, undo)) return false;
    // The break moves the caret on, so it is brought back in front of the break, where the freed
    // room is.
    CaretGoTo(engine, caret);
    return true;
}

// A level line that runs on into the next has to begin its paragraph.
void SetOffLevelLine(EngineRecord& engine) {
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    // The test for the first line has to come before the previous line is read below.
    if (line.Has(LineHardEnd) || line.IsFirst() || LineLevelTest(line, 0) != KindLevel) return;
    if (!ReadLine(engine, line.Prev).EndsParagraph()) ParaEndAt(engine, line.Prev);
}

// Running out of memory ends the placing as a failure does.
std::optional<TextPosition> PlaceOrNothing(EngineRecord& engine, const BlockContents& block) try {
    // If this throws, the caret stays wherever the placing had got to, and the caller has to put
    // it back.
    return Placer(engine, block).Place();
} catch (const std::bad_alloc&) {
    return std::nullopt;
}

// The caret's line and its paragraph's look as they were before a block was laid there, with the memory
// made ready for putting them back; so that a block that could not be laid in full leaves nothing behind.
class RestorePoint : Pinned {
public:
    // Members are set up in the order of their declaration: kept_ has to come before look_,
    // previous_ and column_, which are worked out from it. A caret beyond the text is pulled in,
    // so column 12 in a line of 8 becomes 8.
    explicit RestorePoint(EngineRecord& engine)
        : engine_(engine), heap_(engine.Heap), line_(engine.CaretLine), kept_(ReadLine(engine, line_)),
          look_(engine, kept_), previous_(kept_.Prev), lineNo_(engine.CaretLineNo), page_(engine.CaretPage),
          column_(std::min(engine.CaretColumn, LineTextLength(kept_, line_))) {
        ready_ = look_.Ready() && LineReserve(engine, room_, kept_.UsedLen);
    }

    ~RestorePoint() {
        // After a join, room_ holds the blocks that the line used before, so those are the ones
        // freed here.
        for (const HeapHandle block : {room_.Text, room_.CharFlags}) heap_->Free(block);
    }

    bool Ready() const { return ready_; }

    // Asks for no memory. The lines that the block added go, the caret's line is put together again, and the
    // caret stands where it stood.
    void GiveBack() {
        // The split puts the first half into a record of its own before line_, which keeps the
        // second half. The line after previous_ is thus line_ itself exactly when no split took
        // place.
        const RecordRef upper = ReadLine(engine_, previous_).Next;
        const bool split = upper != line_;
        // Placer may have walked the caret back to the first half, which is about to be deleted.
        engine_.CaretLine = line_;
        if (split) {
            for (RecordRef added = ReadLine(engine_, upper).Next; added != line_;) {
                const RecordRef next = ReadLine(engine_, added).Next;
                Drop(added);
                added = next;
            }
            const LineLock head(engine_, upper);
            LineErase(engine_, *head, column_, head->UsedLen - column_);
        }
        {
            const LineLock line(engine_, line_);
            // With "wxab", "cd", "efyz" laid into "wxyz" at column 2, "cd" is dropped and the head
            // is cut to "wx". Here 4 - 2 = 2 bytes are to stay, so 2 are erased from the front,
            // leaving "yz". Unsplit, "wxabyz" loses 6 - 4 = 2 bytes at column 2.
            const int kept = kept_.UsedLen - (split ? column_ : 0);
            LineErase(engine_, *line, split ? 0 : column_, line->UsedLen - kept);
        }
        if (split) JoinHead(upper);

        {
            const LineLock line(engine_, line_);
            // LineHasExtra has to agree with the block that the line holds now, so it is not
            // copied from the old flags.
            constexpr std::uint16_t kKeptElsewhere = LineHasTabList | LinePageBreakBits | LineHasExtra;
            line->SetBits(static_cast<std::uint16_t>(~kKeptElsewhere), kept_.Flags);
            line->Kind = kept_.Kind;
            line->Level = kept_.Level;
            // The split and the insertion may have cut one run into neighbours with equal
            // attributes.
            TextMergeRuns(engine_, *line);
        }
        look_.Apply(line_);
        LineCalcHeight(engine_, *LineLock(engine_, line_), FieldLines::Keep);

        engine_.CaretLineNo = lineNo_;
        engine_.CaretColumn = column_;
        engine_.CaretPage = page_;
        PaginateInvalidateFrom(engine_, lineNo_);
        ScrollUpdatePageViewPos(engine_);
    }

private:
    void Drop(RecordRef line) {
        // Has to be read while the line still exists; a line that ends a page takes one page off
        // the count.
        engine_.PageCount -= ReadLine(engine_, line).EndsPage();
        TextDeleteLine(engine_, line);
    }

    // The head that the split took goes back to the front of the line, in the blocks made ready for both.
    void JoinHead(RecordRef upper) {
        {
            const LineLock head(engine_, upper), line(engine_, line_);
            room_.UsedLen = 0;
            // Head and rest together are as long as the line once was, which is the length
            // reserved in the constructor. That is why these insertions need no new memory.
            for (const LineRecord* part : {&*head, &*line})
                LineInsertBytes(engine_, room_, room_.UsedLen, LineText(engine_, *part).View(),
                                LineClasses(engine_, *part).Span());
            std::swap(line->Text, room_.Text);
            std::swap(line->CharFlags, room_.CharFlags);
            line->UsedLen = std::exchange(room_.UsedLen, 0);

            if (head->FirstRun != kNoRun) {
                // The head's runs go in front of the line's. Runs and extra block are then
                // detached from the head, so that deleting it does not take them along.
                RecordRef last = head->FirstRun;
                while (ReadRun(engine_, last).Next != kNoRun) last = ReadRun(engine_, last).Next;
                RunLock(engine_, last)->Next = line->FirstRun;
                line->FirstRun = std::exchange(head->FirstRun, kNoRun);
            }
            if (head->Extra) {
                engine_.Heap->Free(line->Extra);
                line->Extra = std::exchange(head->Extra, 0);
            }
            line->Set(LineHasExtra, line->Extra != 0);
            head->UsedLen = 0;
        }
        // Both locks are released by now, so the record is not locked when it is deleted.
        Drop(upper);
    }

    EngineRecord& engine_;
    std::shared_ptr<PagedHeap> heap_; // the document's, which a parent may replace meanwhile
    RecordRef line_;
    LineRecord kept_;
    PreparedLook look_;
    RecordRef previous_;
    int lineNo_;
    int page_;
    int column_;
    LineRecord room_{}; // only its blocks, big enough for the whole line
    bool ready_ = false;
};

} // namespace

Insertion EditInsertBlock(EngineRecord& engine, std::string_view text, Bytes format, Undo undo) {
    if (LineIsProtected(engine, ReadLine(engine, engine.CaretLine))) return Insertion::Done;
    const EditWaitCursor wait(engine);
    auto block = ReadTransferBlock(text, format);
    // Reading and adopting come before the selection is deleted, so a rejected block leaves the
    // text alone.
    if (!block || !AdoptBlock(engine, *block)) return Insertion::Rejected;

    const Deletion cleared =
        engine.StateFlags.SelectionActive ? EditDeleteSelection(engine, undo) : Deletion::Done;
    if (cleared == Deletion::Failed) return Insertion::Failed;
    if (cleared == Deletion::Refused || block->Lines.empty()) return Insertion::Done;

    // A page break right above the rest of the caret's line stays behind.
    if (block->Lines.size() > 1) block->Lines.end()[-2].Entry.Flags &= ~LinePageBreak;

    EditDisplay display(engine, CaretItem::Examined);
    // Comes before the undo place is noted, because a break made here moves the text around the
    // caret and gets the undo mode for itself.
    if (!MakeRoom(engine, *block, undo)) return Insertion::Failed;
    const UndoPlace place = UndoPlaceAtCaret(engine);
    // The paragraph's look has to be saved before Placer changes it.
    UndoInsertText edit{ParaLookOf(engine, ReadLine(engine, engine.CaretLine))};
    const auto end = PadToCaret(engine) ? Placer(engine, *block).Place() : std::nullopt;
    // A failed placing is passed on as Undo::Skip with an empty range, from the start to the
    // start.
    UndoAdd(engine, end ? undo : Undo::Skip, place, end.value_or(place.From), std::move(edit));
    if (!end) return Insertion::Failed;

    if (block->Lines.size() == 1) SetOffLevelLine(engine);
    // The caret is back at the start, so this selects what was inserted.
    engine.Sel = {*end, engine.Caret()};
    const bool shown = display.ShowLines(place.From.Line, end->Line);
    UndoInsertionFitted(engine);
    if (!shown) return Insertion::Failed;
    StatusShowPosition(engine);
    return Insertion::Done;
}

std::optional<TextPosition> EditRestoreBlock(EngineRecord& engine, const TransferBlock& block) {
    auto contents = ReadTransferBlock(block.Text, block.Format);
    if (!contents) return std::nullopt;
    // The block came from this document, so even its kinds are put back, and it needs no adopting.
    contents->LinesKeepKinds = true;
    RestorePoint point(engine);
    if (!point.Ready()) return std::nullopt;

    const std::optional<TextPosition> end = PlaceOrNothing(engine, *contents);
    if (!end) point.GiveBack();
    return end;
}

} // namespace qvrtc
