#include "engine/storage/runs.h"

#include "engine/storage/blocks.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_records.h"

#include <algorithm>

namespace qvrtc {
namespace {

RecordRef RunAfter(const EngineRecord& engine, const LineRecord& line, RecordRef run) {
    return run == kNoRun ? line.FirstRun : ReadRun(engine, run).Next;
}

void SetRunAfter(EngineRecord& engine, LineRecord& line, RecordRef run, RecordRef next) {
    if (run == kNoRun)
        line.FirstRun = next;
    else
        RunLock(engine, run)->Next = next;
}

bool IsEmptyText(const RunRecord& run) {
    return !run.IsObject() && run.Length == 0;
}

bool HaveOneFormat(const RunRecord& a, const RunRecord& b) {
    return a.IsPlainText() && a.Type == b.Type && a.Attributes == b.Attributes;
}

// Searches from the back, because the newest pictures are the likeliest to go again.
template <class Owner, class Handle>
void RemoveFromList(std::vector<Owner>& list, Handle handle) {
    const auto found = std::ranges::find(list.rbegin(), list.rend(), handle, &Owner::Get);
    if (handle && found != list.rend()) list.erase(std::prev(found.base()));
}

void FreeDrawingItems(EngineRecord& engine, const DrawingObject& drawing) {
    HeapHandle item = drawing.FirstItem;
    for (int left = drawing.ItemCount; item && left > 0; --left)
        engine.Heap->Free(std::exchange(item, ReadBlock<DrawingItem>(engine, item).Next));
}

// What is left of a run whose every byte has gone: its format.
void MakeEmptyText(EngineRecord& engine, RunRecord& run) {
    const CharAttributes attributes = RunAttributes(engine, run);
    TextFreeObject(engine, run);
    run.Type = RunText;
    run.Length = 0;
    run.Attributes = attributes;
}

} // namespace

PlacedRun TextFindRun(const EngineRecord& engine, const LineRecord& line, int column) {
    PlacedRun last{};
    for (const PlacedRun& run : RunsOf(engine, line)) {
        if (run.End() > column) return run;
        last = run;
    }
    last.Start = last.End();
    return last;
}

PlacedRun TextFindRunBefore(const EngineRecord& engine, const LineRecord& line, int column) {
    for (const PlacedRun& run : RunsOf(engine, line))
        if (run.End() >= column || run.IsLast()) return run;
    return {};
}

CharAttributes RunAttributes(const EngineRecord& engine, const RunRecord& run) {
    return run.IsObject() ? ReadBlock<CharAttributes>(engine, run.Object) : run.Attributes;
}

void RunSetAttributes(EngineRecord& engine, RunRecord& run, CharAttributes attributes) {
    if (run.IsObject())
        *HeapLock<CharAttributes>(*engine.Heap, run.Object) = attributes;
    else
        run.Attributes = attributes;
}

std::optional<RecordRef> TextInsertRunAfter(EngineRecord& engine, LineRecord& line, RecordRef after,
                                            const RunRecord& run) {
    const RecordRef next = RunAfter(engine, line, after);
    const std::optional<RecordRef> slot = TextAllocRunSlot(engine, after == kNoRun ? next : after);
    if (!slot) return std::nullopt;
    const RunLock added(engine, *slot);
    *added = run;
    added->Next = next;
    SetRunAfter(engine, line, after, *slot);
    return slot;
}

void TextDeleteRunAfter(EngineRecord& engine, LineRecord& line, RecordRef after) {
    const RecordRef ref = RunAfter(engine, line, after);
    if (ref == kNoRun) return;
    const RunRecord run = ReadRun(engine, ref);
    SetRunAfter(engine, line, after, run.Next);
    TextFreeRunSlot(engine, ref);
    TextFreeObject(engine, run);
}

void TextFreeObject(EngineRecord& engine, const RunRecord& run) {
    if (!run.IsObject() || !run.Object) return;
    if (run.IsPicture()) {
        const auto picture = ReadBlock<PictureObject>(engine, run.Object);
        RemoveFromList(engine.Store.Bitmaps, picture.Dib);
        RemoveFromList(engine.Store.Metafiles, picture.Metafile);
    } else if (run.Type == RunDrawing) {
        FreeDrawingItems(engine, ReadBlock<DrawingObject>(engine, run.Object));
    }
    engine.Heap->Free(run.Object);
}

bool TextSplitRun(EngineRecord& engine, LineRecord& line, RecordRef run, int at) {
    const RunLock head(engine, run);
    if (!head || head->IsObject()) return false;
    const int kept = std::clamp<int>(at, 0, head->Length);
    if (!TextInsertRunAfter(engine, line, run,
                            MakeTextRun(head->Attributes, head->Length - kept, head->Type)))
        return false;
    head->Length = kept;
    return true;
}

std::optional<RecordRef> TextSplitAt(EngineRecord& engine, LineRecord& line, int column) {
    if (column <= 0) return kNoRun;
    const PlacedRun run = TextFindRunBefore(engine, line, column);
    if (run.End() > column && !TextSplitRun(engine, line, run.Ref, column - run.Start)) return std::nullopt;
    return run.Ref;
}

bool TextMergeRunWithNext(EngineRecord& engine, LineRecord& line, RecordRef run) {
    const RunLock first(engine, run);
    if (run == kNoRun || !first || first->IsLast()) return false;
    const RunRecord second = ReadRun(engine, first->Next);

    if (HaveOneFormat(*first, second) || IsEmptyText(second)) {
        first->Length += second.Length;
        TextDeleteRunAfter(engine, line, run);
    } else if (IsEmptyText(*first)) {
        TextFreeRunSlot(engine, std::exchange(*first, second).Next);
    } else {
        return false;
    }
    return true;
}

void TextMergeRuns(EngineRecord& engine, LineRecord& line) {
    for (RecordRef run = line.FirstRun; run != kNoRun;)
        if (!TextMergeRunWithNext(engine, line, run)) run = ReadRun(engine, run).Next;
}

bool TextInsertRun(EngineRecord& engine, LineRecord& line, int column, const RunRecord& run) {
    const PlacedRun before = TextFindRunBefore(engine, line, column);
    if (before.Ref != kNoRun && HaveOneFormat(before, run)) {
        RunLock(engine, before.Ref)->Length += run.Length;
        return true;
    }
    const std::optional<RecordRef> after = TextSplitAt(engine, line, column);
    if (!after || !TextInsertRunAfter(engine, line, *after, run)) return false;
    TextMergeRuns(engine, line);
    return true;
}

bool TextGrowRuns(EngineRecord& engine, LineRecord& line, int column, int count) {
    const PlacedRun run = TextFindRunBefore(engine, line, column);
    if (run.Ref == kNoRun || !run.IsPlainText())
        return TextInsertRun(engine, line, column, MakeTextRun(RunAttributes(engine, run), count));

    const bool nextTakesIt = column == run.End() && !run.IsLast() && ReadRun(engine, run.Next).IsPlainText();
    RunLock(engine, nextTakesIt ? run.Next : run.Ref)->Length += count;
    return true;
}

bool TextMakePlainRun(EngineRecord& engine, LineRecord& line, int column, int count,
                      CharAttributes attributes) {
    const std::optional<RecordRef> before = TextSplitAt(engine, line, column);
    const std::optional<RecordRef> last = before ? TextSplitAt(engine, line, column + count) : std::nullopt;
    if (last) {
        // A double-byte character typed across a change of format has a run for each byte: the last takes
        // them all, and the others are left empty for the merge to drop.
        for (RecordRef run = RunAfter(engine, line, *before); run != *last;) {
            const RunLock emptied(engine, run);
            run = emptied->Next;
            MakeEmptyText(engine, *emptied);
        }
        const RunLock stretch(engine, *last);
        TextFreeObject(engine, *stretch);
        stretch->Type = RunText;
        stretch->Length = static_cast<std::uint16_t>(count);
        stretch->Attributes = attributes;
    }
    TextMergeRuns(engine, line);
    return last.has_value();
}

void TextDeleteRuns(EngineRecord& engine, LineRecord& line, int column, int count) {
    for (const PlacedRun& run : RunsOf(engine, line)) {
        const int taken = std::min(run.End(), column + count) - std::max(run.Start, column);
        if (taken <= 0) continue;
        const RunLock shortened(engine, run.Ref);
        if (taken == run.Length)
            MakeEmptyText(engine, *shortened);
        else
            shortened->Length -= taken;
    }
    TextMergeRuns(engine, line);
}

bool TextMoveText(EngineRecord& engine, LineRecord& target, int at, LineRecord& source, int from, int count) {
    if (count == 0) return true;
    const std::optional<RecordRef> before = TextSplitAt(engine, source, from);
    const std::optional<RecordRef> last = TextSplitAt(engine, source, from + count);
    const std::optional<RecordRef> seam = TextSplitAt(engine, target, at);
    bool moved = before && last && seam;

    // A line that gives all its text away keeps an empty run.
    if (moved && *before == kNoRun && ReadRun(engine, *last).IsLast()) {
        const RunRecord rest = MakeTextRun(RunAttributes(engine, ReadRun(engine, *last)), 0);
        moved = TextInsertRunAfter(engine, source, *last, rest).has_value();
    }
    moved = moved && LineMoveBytes(engine, target, at, source, from, count);
    if (moved) {
        const RecordRef first = RunAfter(engine, source, *before);
        SetRunAfter(engine, source, *before, RunAfter(engine, source, *last));
        SetRunAfter(engine, target, *last, RunAfter(engine, target, *seam));
        SetRunAfter(engine, target, *seam, first);
    }
    TextMergeRuns(engine, source);
    TextMergeRuns(engine, target);
    return moved;
}

bool TextBeginFormatRun(EngineRecord& engine, LineRecord& line, int length) {
    const std::uint16_t type =
        IsObjectType(engine.CaretItemKind) ? std::uint16_t{RunText} : engine.CaretItemKind;
    const RunRecord run = MakeTextRun(engine.CurAttributes(), length, type);
    const LineHeight needed = FontLineHeight(engine, run.Attributes);

    const PlacedRun first = *RunsOf(engine, line);
    if (first.IsLast() && IsEmptyText(first)) {
        if (first.Ref != kNoRun)
            *RunLock(engine, first.Ref) = run;
        else if (!TextInsertRunAfter(engine, line, kNoRun, run))
            return false;
        LineSetHeight(engine, line, needed);
        return true;
    }

    if (!TextInsertRun(engine, line, engine.CaretColumn, run)) return false;
    LineSetHeight(engine, line,
                  {std::max<int>(line.Ascent, needed.Ascent), std::max<int>(line.Descent, needed.Descent)});
    return true;
}

} // namespace qvrtc
