// Search texts with wildcards, and matching them in one line.
//
// A lone '?' stands for any one character. A lone '*' inside the text stands for a short gap; at either end
// it widens the match over the rest of the word. Doubled, both stand for themselves.
#pragma once

#include "engine/core/search_state.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace qvrtc {

// False, leaving the state alone, for a text of nothing but wildcards, with two gaps, or too long.
bool FindCompile(SearchState& search, std::string_view text, bool ignoreCase);

// A line's text with the class word of each byte, and the columns within which a match has to lie.
struct SearchRange {
    std::string_view Text;
    std::span<const std::uint16_t> Classes;
    int From = 0;
    int To = 0;
};

struct SearchMatch {
    int Start = 0;
    int End = 0;
};

// The first and the last match in the range.
std::optional<SearchMatch> FindForward(const SearchState& search, const SearchRange& range, bool wholeWord);
std::optional<SearchMatch> FindBackward(const SearchState& search, const SearchRange& range, bool wholeWord);

} // namespace qvrtc
