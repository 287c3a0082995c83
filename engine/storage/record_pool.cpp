#include "engine/storage/record_pool.h"

#include "engine/storage/blocks.h"

#include <algorithm>

namespace qvrtc {
namespace {

constexpr std::size_t kMaxSegments = 0xFFFF;

template <class Record>
class RecordPool {
public:
    explicit RecordPool(EngineRecord& engine)
        : engine_(engine), segments_(SegmentsOf<Record>(engine.Store)) {}

    std::optional<RecordRef> Alloc(RecordRef neighbour) {
        const std::optional<std::uint16_t> index = SegmentWithRoom(neighbour.Segment);
        if (!index) return std::nullopt;
        const HeapLock<Record> slots(*engine_.Heap, segments_[*index].Block);
        if (!slots) return std::nullopt;

        SegmentEntry& segment = segments_[*index];
        int slot = neighbour.Offset / sizeof(Record) + 1;
        const bool adjoins = *index == neighbour.Segment && segment.FreeSlots < kSlots && slot < kSlots;
        if (!adjoins || !IsFree(slots[slot])) {
            slot = segment.SearchFrom;
            while (!IsFree(slots[slot])) ++slot;
        }
        if (slot == segment.SearchFrom || !adjoins) segment.SearchFrom = slot + 1;
        --segment.FreeSlots;
        slots[slot] = {};
        return RecordRef{*index, static_cast<std::uint16_t>(slot * sizeof(Record))};
    }

    bool Reserve(int count) {
        int free = 0;
        for (const SegmentEntry& segment : segments_) free += segment.FreeSlots;
        for (; free < count; free += kSlots - kFirstSlot)
            if (!AddSegment()) return false;
        return true;
    }

    void Free(RecordRef ref) {
        RecordLock<Record>(engine_, ref)->Next.Offset = kFreeSlot;
        SegmentEntry& segment = segments_[ref.Segment];
        ++segment.FreeSlots;
        segment.SearchFrom = std::min<int>(segment.SearchFrom, ref.Offset / sizeof(Record));
    }

private:
    static constexpr int kSlots = kSegmentSize / sizeof(Record);
    static constexpr int kFirstSlot = std::is_same_v<Record, RunRecord> ? 1 : 0; // see kNoRun

    static bool IsFree(const Record& record) { return record.Next.Offset == kFreeSlot; }

    // The preferred segment; else the newest, where a growing document has its room; else any.
    std::optional<std::uint16_t> SegmentWithRoom(std::size_t preferred) {
        if (preferred < segments_.size() && segments_[preferred].FreeSlots > 0) return preferred;
        for (std::size_t index = segments_.size(); index-- > 0;)
            if (segments_[index].FreeSlots > 0) return index;
        if (!AddSegment()) return std::nullopt;
        return segments_.size() - 1;
    }

    bool AddSegment() {
        if (segments_.size() == kMaxSegments) return false;
        OwnedBlock block(engine_, MemAllocRounded(engine_, 0, kSegmentSize));
        const HeapLock<Record> slots(*engine_.Heap, block.Get());
        if (!slots) return false;
        for (int slot = 0; slot < kSlots; ++slot) {
            slots[slot] = {};
            if (slot >= kFirstSlot) slots[slot].Next.Offset = kFreeSlot;
        }
        segments_.push_back({block.Get(), kSlots - kFirstSlot, kFirstSlot});
        block.Release();
        return true;
    }

    EngineRecord& engine_;
    std::vector<SegmentEntry>& segments_;
};

} // namespace

std::optional<RecordRef> TextAllocLineSlot(EngineRecord& engine, RecordRef neighbour) {
    return RecordPool<LineRecord>(engine).Alloc(neighbour);
}

std::optional<RecordRef> TextAllocRunSlot(EngineRecord& engine, RecordRef neighbour) {
    return RecordPool<RunRecord>(engine).Alloc(neighbour);
}

bool TextReserveRunSlots(EngineRecord& engine, int count) {
    return RecordPool<RunRecord>(engine).Reserve(count);
}

void TextFreeLineSlot(EngineRecord& engine, RecordRef line) {
    RecordPool<LineRecord>(engine).Free(line);
}

void TextFreeRunSlot(EngineRecord& engine, RecordRef run) {
    RecordPool<RunRecord>(engine).Free(run);
}

} // namespace qvrtc
