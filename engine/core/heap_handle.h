#pragma once

#include <cstdint>

namespace qvrtc {

// A block of a PagedHeap: its page number, from 1, in the high word and the offset of its data in the
// low word. 0 is no block.
using HeapHandle = std::uint32_t;

} // namespace qvrtc
