#include "tests/harness/consistency.h"

#include "engine/storage/blocks.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_records.h"
#include "engine/storage/runs.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace qvrtc::test {
namespace {

class Checker {
public:
    Checker(const EngineRecord& engine, StrayLeadBytes strays) : engine_(engine), strays_(strays) {}

    void Check() {
        Require(engine_.Heap->PagesLocked() == 0, "a page was left locked");
        RecordRef previous = kLastLine;
        for (const PlacedLine& line : LinesOf(engine_)) {
            lineNo_ = line.Number;
            Require(line.Number < engine_.LineCount, "the ring has more lines than LineCount");
            Require(line.Prev == previous, "Prev is not the line before");
            previous = line.Ref;
            CheckText(line);
            CheckRuns(line);
            CheckTabList(line);
            CheckPositions(line);
            height_ += line.Height();
        }
        CheckTotals();
    }

private:
    void Require(bool holds, const char* fault) const {
        if (!holds) throw std::runtime_error("line " + std::to_string(lineNo_) + ": " + fault);
    }

    void CheckText(const PlacedLine& line) const {
        Require(line.UsedLen <= kMaxLineLength, "the line is too long");
        const LineText text(engine_, line);
        const LineClasses classes(engine_, line);
        Require(!line.IsLast() || text.View().ends_with(engine_.ParaMark), "the end mark is missing");
        for (int at = 0; at <= text.Size(); ++at) {
            const bool stray = strays_ == StrayLeadBytes::Allowed && classes[at - 1] == kClassLeadByte;
            Require((classes[at - 1] & kClassLeadByte && !stray) == bool(classes[at] & kClassTrailByte),
                    "half a double-byte character");
        }
    }

    void CheckRuns(const PlacedLine& line) {
        Require(line.FirstRun != kNoRun, "the line has no run");
        const LineText text(engine_, line);
        int end = 0;
        for (const PlacedRun& run : RunsOf(engine_, line)) {
            Require(run.Next.Offset != kFreeSlot, "a run lies in a free slot");
            Require(++runs_ <= UsedSlots<RunRecord>(), "more runs than slots in use");
            if (run.IsObject()) CheckObject(run, text[run.Start]);
            Require(RunAttributes(engine_, run).Font < engine_.Store.Fonts.size(),
                    "a font outside the table");
            end = run.End();
        }
        Require(end == line.UsedLen, "the runs do not cover the text");
    }

    void CheckObject(const PlacedRun& run, char placeholder) {
        Require(run.Length == 1 && placeholder == PlaceholderFor(run.Type), "an object has no placeholder");
        Require(run.Object && objects_.insert(run.Object).second, "an object block is missing or shared");
        if (!run.IsPicture()) return;
        const auto picture = ReadBlock<PictureObject>(engine_, run.Object);
        const TextStore& store = engine_.Store;
        Require(!picture.Dib || std::ranges::count(store.Bitmaps, picture.Dib, &GlobalBlock::Get) == 1,
                "a picture's bitmap is not in the list");
        Require(!picture.Metafile ||
                    std::ranges::count(store.Metafiles, picture.Metafile, &Metafile::Get) == 1,
                "a picture's metafile is not in the list");
    }

    // Deleting a line looks only at its neighbours before it frees the list.
    void CheckTabList(const PlacedLine& line) {
        if (std::exchange(lastTabList_, line.TabList) == line.TabList || !line.TabList) return;
        Require(tabLists_.insert(line.TabList).second,
                "a tab list is shared by lines that are not neighbours");
        const HeapLock<const std::byte> block(*engine_.Heap, line.TabList);
        Require(block.size() >= ReadBlock<TabList>(engine_, line.TabList).Size(),
                "a tab list overruns its block");
    }

    void CheckPositions(const PlacedLine& line) const {
        Require((line.Ref == engine_.CaretLine) == (line.Number == engine_.CaretLineNo),
                "CaretLine and CaretLineNo disagree");
        const auto splitsPair = [&](TextPosition at) {
            return at.Line == line.Number && LineClasses(engine_, line)[at.Column] & kClassTrailByte;
        };
        Require(!splitsPair(engine_.Caret()), "the caret is inside a double-byte character");
        if (engine_.StateFlags.SelectionActive)
            Require(!splitsPair(engine_.Sel.Anchor) && !splitsPair(engine_.Sel.End),
                    "the selection ends inside a double-byte character");
    }

    void CheckTotals() const {
        Require(lineNo_ + 1 == engine_.LineCount, "the ring has fewer lines than LineCount");
        Require(engine_.LineCount == UsedSlots<LineRecord>(), "line slots have leaked");
        Require(runs_ == UsedSlots<RunRecord>(), "run slots have leaked");
        Require(height_ == engine_.TotalHeight, "the heights do not add up to TotalHeight");
        Require(engine_.CaretLineNo >= 0 && engine_.CaretLineNo <= lineNo_ && engine_.CaretColumn >= 0,
                "the caret is outside the document");
        if (engine_.StateFlags.SelectionActive)
            Require(engine_.Sel.First().Line >= 0 && engine_.Sel.Last().Line <= lineNo_,
                    "the selection is outside the document");
    }

    template <class Record>
    int UsedSlots() const {
        constexpr int kUsable = kSegmentSize / sizeof(Record) - std::is_same_v<Record, RunRecord>;
        int used = 0;
        for (const SegmentEntry& segment : SegmentsOf<Record>(engine_.Store))
            used += kUsable - segment.FreeSlots;
        return used;
    }

    const EngineRecord& engine_;
    StrayLeadBytes strays_;
    int lineNo_ = 0;
    int runs_ = 0;
    std::int64_t height_ = 0;
    HeapHandle lastTabList_ = 0;
    std::set<HeapHandle> objects_, tabLists_;
};

} // namespace

std::string CheckDocument(const EngineRecord& engine, StrayLeadBytes strays) try {
    Checker(engine, strays).Check();
    return {};
} catch (const PageUnreadable&) {
    return "a block is missing, too short or unreadable";
} catch (const std::runtime_error& fault) {
    return fault.what();
}

} // namespace qvrtc::test
