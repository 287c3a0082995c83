/*
 * Allocates, copies and frees a document's heap blocks, and spends the emergency reserve when an
 * allocation fails.
 */
#include "engine/storage/blocks.h"

#include "support/arithmetic.h"

#include <algorithm>

namespace qvrtc {

HeapHandle MemAllocRounded(EngineRecord& engine, HeapHandle block, std::size_t size) {
    constexpr std::size_t kStep = 16;
    // Checked first, so that a size the heap can never supply does not cost the reserve.
    if (size > PagedHeap::kMaxBlockSize) return 0;
    // 0 and 1 both give 16 bytes, and 17 gives 32.
    size = std::max(RoundUp(size, kStep), kStep);

    const auto attempt = [&] { return block ? engine.Heap->Realloc(block, size) : engine.Heap->Alloc(size); };
    if (const HeapHandle result = attempt()) return result;
    MemReleaseReserve(engine);
    return attempt();
}

HeapHandle MemAllocCopy(EngineRecord& engine, Bytes bytes) {
    const HeapHandle block = MemAllocRounded(engine, 0, bytes.size());
    const HeapLock<std::byte> copy(*engine.Heap, block);
    // The lock spans the rounded block: 20 bytes are followed by 12 zeros.
    if (copy) std::fill(std::ranges::copy(bytes, copy.begin()).out, copy.end(), std::byte{});
    return block;
}

void MemFree(EngineRecord& engine, HeapHandle& block) {
    engine.Heap->Free(std::exchange(block, 0));
}

bool MemReleaseReserve(EngineRecord& engine) {
    if (!engine.Store.Reserve) return false;
    engine.Store.Reserve.Reset();
    WndNotifyParent(engine, SBN_LOWMEMORY);
    return true;
}

} // namespace qvrtc
