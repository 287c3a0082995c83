// Line and run records sit in the slots of large heap blocks, the segments, so that each costs no
// block of its own and neighbours in the text are mostly neighbours in memory.
#pragma once

#include "engine/core/engine_record.h"
#include "engine/storage/paged_heap.h"
#include "engine/storage/records.h"

#include <optional>
#include <type_traits>

namespace qvrtc {

inline constexpr std::size_t kSegmentSize = 16380; // 390 lines, or 1,365 runs

// No record lies at an odd offset, so this in Next.Offset marks a free slot.
inline constexpr std::uint16_t kFreeSlot = 1;

template <class Record>
auto& SegmentsOf(auto& store) {
    return std::is_same_v<std::remove_const_t<Record>, LineRecord> ? store.LineSegs : store.RunSegs;
}

// A record, locked in place. As with HeapLock, it is false on failure and throws if it is then used.
template <class Record>
class RecordLock {
public:
    RecordLock(const EngineRecord& engine, RecordRef ref)
        : segment_(*engine.Heap, BlockOf(engine, ref)), ref_(ref) {}

    explicit operator bool() const { return segment_.data() != nullptr; }
    Record& operator*() const {
        if (!*this) throw PageUnreadable();
        return *reinterpret_cast<Record*>(segment_.data() + ref_.Offset);
    }
    Record* operator->() const { return &**this; }
    RecordRef Ref() const { return ref_; }

private:
    static HeapHandle BlockOf(const EngineRecord& engine, RecordRef ref) {
        engine.StopIfReplaced();
        const auto& segments = SegmentsOf<Record>(engine.Store);
        const bool exists = ref.Segment < segments.size() && ref.Offset <= kSegmentSize - sizeof(Record);
        return exists ? segments[ref.Segment].Block : 0;
    }

    HeapLock<std::conditional_t<std::is_const_v<Record>, const std::byte, std::byte>> segment_;
    RecordRef ref_;
};

using LineLock = RecordLock<LineRecord>;
using RunLock = RecordLock<RunRecord>;

// Copies, for code that only looks. They do not follow later changes.
inline LineRecord ReadLine(const EngineRecord& engine, RecordRef line) {
    return *RecordLock<const LineRecord>(engine, line);
}

inline RunRecord ReadRun(const EngineRecord& engine, RecordRef run) {
    return *RecordLock<const RunRecord>(engine, run);
}

// A zeroed record, right after `neighbour` if that slot is free.
std::optional<RecordRef> TextAllocLineSlot(EngineRecord& engine, RecordRef neighbour);
std::optional<RecordRef> TextAllocRunSlot(EngineRecord& engine, RecordRef neighbour);

// Sees that so many run slots are free, for TextAllocRunSlot to give out without asking for memory. A
// segment, once there, stays as long as the document.
bool TextReserveRunSlots(EngineRecord& engine, int count);

void TextFreeLineSlot(EngineRecord& engine, RecordRef line);
void TextFreeRunSlot(EngineRecord& engine, RecordRef run);

} // namespace qvrtc
