// How device pixels relate to lengths on paper.
#pragma once

#include <windows.h>

#include <algorithm>

namespace qvrtc {

inline constexpr int kTwipsPerInch = 1440;

// Pixels per inch; never 0, so that it can be divided by.
inline SIZE ResolutionOf(HDC dc) {
    return {std::max(GetDeviceCaps(dc, LOGPIXELSX), 1), std::max(GetDeviceCaps(dc, LOGPIXELSY), 1)};
}

} // namespace qvrtc
