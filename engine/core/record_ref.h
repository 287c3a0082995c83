#pragma once

#include <cstdint>

namespace qvrtc {

// The address of a line or run record: its segment, and its byte offset in the segment.
struct RecordRef {
    std::uint16_t Segment;
    std::uint16_t Offset;

    bool operator==(const RecordRef&) const = default;
};

// The document's last line always has this address, which is where walks along the ring of lines stop.
inline constexpr RecordRef kLastLine{0, 0};

// No run is ever given slot 0, so the same address ends a line's chain of runs.
inline constexpr RecordRef kNoRun{0, 0};

} // namespace qvrtc
