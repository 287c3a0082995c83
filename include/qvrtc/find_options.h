// The option bits of SBM_FINDREPLACE.
#pragma once

#include <windows.h>

namespace qvrtc {

inline constexpr WPARAM kFindIgnoreCase = 0x02;
inline constexpr WPARAM kFindWholeWords = 0x04;
inline constexpr WPARAM kFindFromCaret = 0x08; // a new search starts at the caret, not at an end
inline constexpr WPARAM kFindBackward = 0x10;
inline constexpr WPARAM kFindNewSearch = 0x20; // without it the last search goes on, beyond its match

} // namespace qvrtc
