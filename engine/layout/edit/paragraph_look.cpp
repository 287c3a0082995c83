/*
 * Gives all lines of a paragraph the same look bits and the same tab list handle. Neighbouring
 * lines share a list by holding the same handle, so replacing one means finding out who else still
 * holds it. Assign does that for every route here: applying a stored look, spreading one line's
 * look, or ending a paragraph.
 */
#include "engine/layout/edit/paragraph_look.h"

#include "engine/layout/text/line_metrics.h"
#include "engine/storage/blocks.h"
#include "engine/storage/lines.h"
#include "engine/storage/tab_list.h"

#include <new>

namespace qvrtc {
namespace {

// Other flags, the line's end among them, stay each line's own.
constexpr std::uint16_t kLookBits = LineAlignBits | LineSpacingBits;

RecordRef FirstLineOfParagraph(const EngineRecord& engine, RecordRef line) {
    for (;;) {
        const RecordRef previous = ReadLine(engine, line).Prev;
        // A Prev of kLastLine marks the document's first line.
        if (previous == kLastLine || ReadLine(engine, previous).EndsParagraph()) return line;
        line = previous;
    }
}

RecordRef LineAfterParagraph(const EngineRecord& engine, RecordRef anyLine) {
    for (const PlacedLine& line : LinesOf(engine, anyLine, 0))
        if (line.EndsParagraph()) return line.Next;
    // No line from here on ends a paragraph, so the search comes round to the start of the
    // document.
    return TextFirstLine(engine);
}

// Frees each list that the paragraph's lines were the last to hold.
void Assign(EngineRecord& engine, RecordRef anyLine, std::uint16_t flags, HeapHandle list) {
    const RecordRef first = FirstLineOfParagraph(engine, anyLine);
    const LineRecord head = ReadLine(engine, first);
    // Sharing with the line above is settled before any line changes, so a lack of memory throws
    // with the paragraph still as it was.
    const HeapHandle listAbove = head.IsFirst() ? 0 : ReadLine(engine, head.Prev).TabList;
    if (listAbove != list && listAbove == head.TabList && listAbove &&
        !TabUnshareList(engine, head.Prev, LineAfterParagraph(engine, anyLine)))
        throw std::bad_alloc();

    for (const PlacedLine& before : LinesOf(engine, first, 0)) {
        const LineLock line(engine, before.Ref);
        line->SetBits(kLookBits, flags);
        line->Set(LineHasTabList, list != 0);
        // An old list is freed at the last line that holds it. Where two lines hold it, the first
        // sees it in the next line and leaves it, and the second frees it. A list that is also the
        // new one, or that the line above holds, stays.
        HeapHandle old = std::exchange(line->TabList, list);
        if (old && old != list && old != listAbove) {
            if (before.IsLast() || ReadLine(engine, before.Next).TabList != old) MemFree(engine, old);
        }
        if (line->LineSpacing() != before.LineSpacing()) LineCalcHeight(engine, *line);
        if (before.EndsParagraph()) break;
    }
}

} // namespace

// The tabs are copied out, so the look does not depend on the line's list. A line without a list
// leaves Tabs empty.
ParagraphLook ParaLookOf(const EngineRecord& engine, const LineRecord& line) {
    ParagraphLook look{.Flags = static_cast<std::uint16_t>(line.Flags & kLookBits)};
    if (line.Has(LineHasTabList)) {
        const LineTabs tabs(engine, line);
        look.Tabs.emplace(tabs.Items().begin(), tabs.Items().end());
    }
    return look;
}

bool ParaApplyLook(EngineRecord& engine, RecordRef line, const ParagraphLook& look) {
    const HeapHandle list = look.Tabs ? TabNewList(engine, *look.Tabs) : 0;
    Assign(engine, line, look.Flags, list);
    return list || !look.Tabs;
}

// list_ is made from look_, so look_ must stay declared before it.
PreparedLook::PreparedLook(EngineRecord& engine, std::optional<ParagraphLook> look)
    : engine_(&engine), heap_(engine.Heap), look_(std::move(look)),
      list_(look_ && look_->Tabs ? TabNewList(engine, *look_->Tabs) : 0) {}

// The handle belongs to the heap it was made in, so it is freed there even if the engine has
// another by now.
PreparedLook::~PreparedLook() {
    heap_->Free(list_);
}

bool PreparedLook::Apply(RecordRef line) {
    if (!look_) return true;
    // A handle means nothing in another heap, so a fresh list is made there, which can fail. The
    // same happens on a second call, when the list has already been given away.
    if (!list_ || heap_ != engine_->Heap) return ParaApplyLook(*engine_, line, *look_);
    Assign(*engine_, line, look_->Flags, std::exchange(list_, 0));
    return true;
}

void ParaSpreadLook(EngineRecord& engine, RecordRef line) {
    const LineRecord model = ReadLine(engine, line);
    Assign(engine, line, model.Flags, model.TabList);
}

void ParaEndAt(EngineRecord& engine, RecordRef line) {
    const LineLock end(engine, line);
    // The end must be set before Assign runs, since Assign stops at the paragraph's last line and
    // would otherwise run on into the next paragraph.
    end->SetBits(LineEndBits, LineHardEnd);
    // Without memory for a copy the two paragraphs go on sharing the list, as neighbours may, and keep their
    // tabs.
    if (const HeapHandle copy = end->TabList ? TabDupList(engine, end->TabList) : 0)
        Assign(engine, line, end->Flags, copy);
}

} // namespace qvrtc
