#pragma once

#include <cstdint>

namespace qvrtc {

// The address of a line or run record: its segment, and its byte offset in the segment.
struct RecordRef {
    std::uint16_t Segment;
    std::uint16_t Offset;

    bool operator==(const RecordRef&) const = default;
};

} // namespace qvrtc
