#pragma once

#include <algorithm>
#include <compare>

namespace qvrtc {

// A place in the document, ordered as the text is.
struct TextPosition {
    int Line = 0;   // line number, from 0
    int Column = 0; // byte offset in the line

    auto operator<=>(const TextPosition&) const = default;
};

// Meaningful while StateFlags.SelectionActive is set.
struct SelectionState {
    TextPosition Anchor; // the fixed end
    TextPosition End;    // the moving end, where the caret is

    TextPosition First() const { return std::min(Anchor, End); }
    TextPosition Last() const { return std::max(Anchor, End); }
};

} // namespace qvrtc
