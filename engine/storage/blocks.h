// A document's blocks in the paged heap. When memory runs out, these give up the emergency reserve and
// try once more.
#pragma once

#include "engine/core/engine_record.h"
#include "engine/storage/paged_heap.h"
#include "support/byte_reader.h"

namespace qvrtc {

inline constexpr std::size_t kReserveSize = 8192;

// Allocates (for handle 0) or resizes a block to the next multiple of 16 bytes. 0 leaves the old block.
HeapHandle MemAllocRounded(EngineRecord& engine, HeapHandle block, std::size_t size);

// A new block that begins with these bytes and is padded with zeros, or 0.
HeapHandle MemAllocCopy(EngineRecord& engine, Bytes bytes);

// Frees the block, if there is one, and forgets it.
void MemFree(EngineRecord& engine, HeapHandle& block);

// False when it was gone already. The parent hears SBN_LOWMEMORY.
bool MemReleaseReserve(EngineRecord& engine);

// A copy of the record at the start of a block.
template <class T>
T ReadBlock(const EngineRecord& engine, HeapHandle block) {
    return *HeapLock<const T>(*engine.Heap, block);
}

// A block that is freed again unless Release hands it on.
class OwnedBlock : Pinned {
public:
    OwnedBlock(EngineRecord& engine, HeapHandle block) : heap_(*engine.Heap), block_(block) {}
    ~OwnedBlock() { heap_.Free(block_); }

    explicit operator bool() const { return block_ != 0; }
    HeapHandle Get() const { return block_; }
    HeapHandle Release() { return std::exchange(block_, 0); }

private:
    PagedHeap& heap_;
    HeapHandle block_;
};

} // namespace qvrtc
