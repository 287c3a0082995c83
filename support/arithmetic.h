#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace qvrtc {

// The nearest value that a narrower integer can hold.
template <class T>
constexpr T Saturate(std::int64_t value) {
    return static_cast<T>(
        std::clamp<std::int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

constexpr std::size_t RoundUp(std::size_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}

} // namespace qvrtc
