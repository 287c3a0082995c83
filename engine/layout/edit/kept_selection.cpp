#include "engine/layout/edit/kept_selection.h"

#include "engine/layout/edit/line_edits.h"
#include "engine/storage/blocks.h"
#include "engine/storage/lines.h"
#include "engine/storage/runs.h"
#include "engine/storage/tab_list.h"

#include <algorithm>
#include <new>
#include <utility>

namespace qvrtc {
namespace {

// A page that the swap file failed to give back once may come at the second time.
constexpr int kFreeingAttempts = 2;

// Where paragraphs are counted, the document's last line ends one as well.
bool EndsParagraph(const PlacedLine& line) {
    return line.EndsParagraph() || line.IsLast();
}

int CountParagraphs(const EngineRecord& engine) {
    int paragraphs = 0;
    for (const PlacedLine& line : LinesOf(engine)) paragraphs += EndsParagraph(line);
    return paragraphs;
}

// 0 for none; `failed` is set when memory ran out.
HeapHandle Duplicate(EngineRecord& engine, HeapHandle block, bool& failed) {
    if (!block || failed) return 0;
    const HeapLock<const std::byte> bytes(*engine.Heap, block);
    const HeapHandle copy = bytes ? MemAllocCopy(engine, bytes) : 0;
    failed = !copy;
    return copy;
}

// Whether deleting the selection removes all of it and no more: no protection stops it, and no parent is
// asked about a marked block.
bool DeletesWhole(const EngineRecord& engine, TextPosition from, TextPosition to) {
    if (engine.StateFlags.BlockMarked) return false;
    for (const PlacedLine& line : LinesOf(engine, TextFindLine(engine, from.Line), from.Line)) {
        if (LineIsProtected(engine, line)) return false;
        if (line.Number == to.Line) break;
    }
    return from.Line != to.Line ||
           !LineTakesNoTyping(engine, ReadLine(engine, TextFindLine(engine, from.Line)));
}

} // namespace

KeptSelection::KeptSelection(EngineRecord& engine)
    : engine_(engine), heap_(engine.Heap), serial_(engine.DocumentSerial), lineCount_(engine.LineCount),
      from_(TextClampPosition(engine, engine.Sel.First())),
      to_(TextClampPosition(engine, engine.Sel.Last())) {
    applies_ = engine.StateFlags.SelectionActive && from_ < to_ && DeletesWhole(engine, from_, to_);
    if (!applies_) return;

    // The first line of the paragraph where the selection begins.
    RecordRef first = TextFindLine(engine, from_.Line);
    int firstNumber = from_.Line;
    for (LineRecord line = ReadLine(engine, first); !line.IsFirst(); --firstNumber) {
        const LineRecord previous = ReadLine(engine, line.Prev);
        if (previous.EndsParagraph()) break;
        first = std::exchange(line, previous).Prev;
    }
    int paragraph = 0;
    for (const PlacedLine& line : LinesOf(engine)) {
        if (line.Ref == first) break;
        paragraph += EndsParagraph(line);
    }
    try {
        ready_ = Copy(paragraph, first, firstNumber);
    } catch (const std::bad_alloc&) {
        ready_ = false;
    }
    if (ready_)
        engine.SelectionKept = this;
    else
        FreeAllAside(Objects::None);
}

KeptSelection::~KeptSelection() {
    if (engine_.SelectionKept == this) engine_.SelectionKept = nullptr;
    if (putBack_ || aside_.empty() || !IsIntact()) return;
    // What stays in the document is the document's: the copies, or else the objects around the selection. A
    // page that the swap file failed to give back once is asked for again; one that cannot be read any more
    // leaves the rest to the heap's end.
    for (int attempt = 0; attempt < kFreeingAttempts && !aside_.empty(); ++attempt) {
        try {
            FreeAllAside(setAside_ ? Objects::Own : Objects::None);
        } catch (const std::exception&) {
        }
    }
}

bool KeptSelection::IsIntact() const {
    return engine_.HasDocument() && engine_.Heap == heap_ && engine_.DocumentSerial == serial_ &&
           !engine_.IsReplaced();
}

bool KeptSelection::Copy(int firstParagraph, RecordRef first, int firstNumber) {
    firstParagraph_ = firstParagraph;
    const LineRecord head = ReadLine(engine_, first);
    if (!head.IsFirst()) {
        above_ = head.Prev;
        abovePageBreaks_ = ReadLine(engine_, above_).Flags & LinePageBreakBits;
    }
    int lastParagraph = firstParagraph;
    int objects = 0;
    for (const PlacedLine& line : LinesOf(engine_, first, firstNumber)) {
        lines_.push_back(line.Ref);
        for (const PlacedRun& run : RunsOf(engine_, line)) objects += run.IsObject();
        if (line.Number >= to_.Line && EndsParagraph(line)) break;
        lastParagraph += line.EndsParagraph();
    }
    paragraphsAfter_ = CountParagraphs(engine_) - lastParagraph;
    aside_.reserve(lines_.size());
    shared_.reserve(objects);

    HeapHandle originalTabs = 0, copiedTabs = 0;
    int number = firstNumber;
    for (const RecordRef ref : lines_) {
        const LineRecord line = ReadLine(engine_, ref);
        // Neighbours in a paragraph share their tab list, and so do their copies.
        const bool sharesTabs = !aside_.empty() && line.TabList == originalTabs;
        const HeapHandle tabs = sharesTabs ? copiedTabs : TabDupList(engine_, line.TabList);
        if (line.TabList && !tabs) return false;
        const std::size_t copied = aside_.size();
        if (!CopyLine(line, number++, tabs)) {
            if (aside_.size() == copied && !sharesTabs) engine_.Heap->Free(tabs);
            return false;
        }
        originalTabs = line.TabList;
        copiedTabs = tabs;
    }
    std::ranges::sort(shared_);
    return true;
}

bool KeptSelection::CopyLine(const LineRecord& line, int number, HeapHandle tabs) {
    bool failed = false;
    LineRecord copy = line;
    copy.FirstRun = kNoRun;
    copy.TabList = tabs;
    copy.Text = Duplicate(engine_, line.Text, failed);
    copy.CharFlags = Duplicate(engine_, line.CharFlags, failed);
    copy.Extra = Duplicate(engine_, line.Extra, failed);
    const std::optional<RecordRef> slot = failed ? std::nullopt : TextAllocLineSlot(engine_, lines_.back());
    if (!slot) {
        for (const HeapHandle block : {copy.Text, copy.CharFlags, copy.Extra}) engine_.Heap->Free(block);
        return false;
    }
    *LineLock(engine_, *slot) = copy;
    aside_.push_back(*slot);

    // The objects in the selection go with the lines that are set aside: the copies, which lose that text
    // at once, hold plain runs in their place.
    RecordRef last = kNoRun;
    for (const PlacedRun& run : RunsOf(engine_, line)) {
        RunRecord kept = run;
        kept.Next = kNoRun;
        if (run.IsObject()) {
            if (Covers(number, run.Start))
                kept = MakeTextRun(RunAttributes(engine_, run), run.Length);
            else
                shared_.push_back(run.Object);
        }
        const std::optional<RecordRef> added = TextAllocRunSlot(engine_, last == kNoRun ? run.Ref : last);
        if (!added) return false;
        *RunLock(engine_, *added) = kept;
        if (last == kNoRun)
            LineLock(engine_, *slot)->FirstRun = *added;
        else
            RunLock(engine_, last)->Next = *added;
        last = *added;
    }
    return true;
}

bool KeptSelection::Covers(int lineNumber, int column) const {
    const TextPosition at{lineNumber, column};
    return from_ <= at && at < to_;
}

bool KeptSelection::IsShared(HeapHandle object) const {
    return object && std::ranges::binary_search(shared_, object);
}

void KeptSelection::SetAside() {
    if (!ready_ || setAside_ || putBack_ || !IsIntact() || engine_.LineCount != lineCount_ ||
        TextClampPosition(engine_, engine_.Sel.First()) != from_ ||
        TextClampPosition(engine_, engine_.Sel.Last()) != to_)
        return;
    for (std::size_t line = 0; line < lines_.size(); ++line)
        TextSwapLines(*LineLock(engine_, lines_[line]), *LineLock(engine_, aside_[line]));
    setAside_ = true;
}

std::optional<KeptSelection::Span> KeptSelection::Region() const {
    const int lastParagraph = CountParagraphs(engine_) - paragraphsAfter_;
    std::optional<Span> span;
    int paragraph = 0;
    for (const PlacedLine& line : LinesOf(engine_)) {
        if (paragraph > lastParagraph) break;
        if (paragraph == firstParagraph_ && !span) span = Span{line.Ref, line.Ref, line.Number};
        if (span) span->Last = line.Ref;
        paragraph += EndsParagraph(line);
    }
    return span;
}

void KeptSelection::DropFromRing(RecordRef ref) {
    const LineRecord line = ReadLine(engine_, ref);
    for (const PlacedRun& run : RunsOf(engine_, line))
        if (run.IsObject() && IsShared(run.Object)) RunLock(engine_, run.Ref)->Object = 0;
    engine_.PageCount -= line.EndsPage();
    TextDeleteLine(engine_, ref);
}

bool KeptSelection::PutBack() {
    if (!setAside_) return true;
    if (!IsIntact()) return false;
    // What the deletion and the insertion have left stands in the same paragraphs, however it is wrapped.
    const std::optional<Span> region = Region();
    if (!region) return false;

    const RecordRef above = ReadLine(engine_, region->First).Prev;
    for (std::size_t index = 0; index < aside_.size(); ++index) {
        const LineLock line(engine_, aside_[index]);
        line->Prev = index > 0 ? aside_[index - 1] : above;
        line->Next = index + 1 < aside_.size() ? aside_[index + 1] : region->First;
        ++engine_.LineCount;
        engine_.TotalHeight += line->Height();
        engine_.PageCount += line->EndsPage();
    }
    LineLock(engine_, above)->Next = aside_.front();
    LineLock(engine_, region->First)->Prev = aside_.back();

    // The paragraphs' last line keeps its record, which may be the document's last: the kept last line moves
    // into it, and what it held goes with the rest.
    TextSwapLines(*LineLock(engine_, aside_.back()), *LineLock(engine_, region->Last));
    for (RecordRef line = region->First; line != region->Last;) {
        const RecordRef next = ReadLine(engine_, line).Next;
        DropFromRing(line);
        line = next;
    }
    DropFromRing(aside_.back());

    engine_.CaretLine = aside_.size() > 1 ? aside_.front() : region->Last;
    engine_.CaretLineNo = region->FirstNumber;
    engine_.CaretColumn = 0;
    if (above_ != kLastLine) {
        // A page break that the insertion began with went to the line above.
        const LineLock line(engine_, ReadLine(engine_, engine_.CaretLine).Prev);
        LineSetPageBreaks(engine_, *line, abovePageBreaks_);
    }
    CaretGoTo(engine_, from_);
    aside_.clear();
    setAside_ = false;
    putBack_ = true;
    return true;
}

void KeptSelection::FreeAside(RecordRef ref, HeapHandle keptTabs, Objects objects) {
    // The line is read through, with its pages locked, before anything goes; and it holds only the runs that
    // are left, so that a page lost on the way leaves it to be freed again.
    const LineLock own(engine_, ref);
    const LineRecord line = *own;
    const RunLock firstRun(engine_, line.FirstRun);
    for (RecordRef run = line.FirstRun; run != kNoRun;) run = ReadRun(engine_, run).Next;
    while (own->FirstRun != kNoRun) {
        const RecordRef run = own->FirstRun;
        RunRecord record = ReadRun(engine_, run);
        if (record.IsObject() && (objects == Objects::None || IsShared(record.Object))) record.Object = 0;
        own->FirstRun = record.Next;
        TextFreeRunSlot(engine_, run);
        TextFreeObject(engine_, record);
    }
    for (const HeapHandle block : {line.Text, line.CharFlags, line.Extra}) engine_.Heap->Free(block);
    if (line.TabList != keptTabs) engine_.Heap->Free(line.TabList);
    TextFreeLineSlot(engine_, ref);
}

void KeptSelection::FreeAllAside(Objects objects) {
    // A tab list goes with the last line that holds it. The lines around may hold one that the first or the
    // last of the lines set aside held too.
    HeapHandle before = 0, after = 0;
    if (const std::optional<Span> region = setAside_ ? Region() : std::nullopt) {
        const LineRecord first = ReadLine(engine_, region->First);
        if (!first.IsFirst()) before = ReadLine(engine_, first.Prev).TabList;
        if (region->Last != kLastLine)
            after = ReadLine(engine_, ReadLine(engine_, region->Last).Next).TabList;
    }
    // Those freed go from the list at once, for a second try after a page was lost.
    while (!aside_.empty()) {
        const HeapHandle next = aside_.size() > 1 ? ReadLine(engine_, aside_[1]).TabList : 0;
        const HeapHandle tabs = ReadLine(engine_, aside_.front()).TabList;
        FreeAside(aside_.front(), tabs == next || tabs == before || tabs == after ? tabs : 0, objects);
        aside_.erase(aside_.begin());
    }
}

} // namespace qvrtc
