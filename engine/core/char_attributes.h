#pragma once

#include <cstdint>

namespace qvrtc {

// How a run of text, or an object, is drawn.
struct CharAttributes {
    std::uint8_t Style; // kStyle bits
    std::uint8_t Color; // index into the colour table
    std::uint16_t Font; // index into the font table

    bool operator==(const CharAttributes&) const = default;
};
static_assert(sizeof(CharAttributes) == 4);

} // namespace qvrtc
