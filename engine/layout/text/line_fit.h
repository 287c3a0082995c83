// Deciding where a line ends. The decision rests on printer widths and on the text from the line's start on,
// not on how that text happens to be divided among lines now: the same text always wraps the same way.
#pragma once

#include "engine/layout/text/line_layout.h"

#include <optional>

namespace qvrtc {

struct LineBreak {
    int Offset = 0;        // of the first cell that goes to the next line; never 0
    bool SoftWrap = false; // between words, and not beside an object
};

// Nothing when all the cells fit.
std::optional<LineBreak> TextLineFit(const EngineRecord& engine, std::span<const TabItem> items,
                                     std::span<const Cell> cells, LineBounds bounds);

// How much text, in printer units, TextLineFit has to see beyond a line's start to decide.
int TextFitHorizon(std::span<const TabItem> items, LineBounds bounds);

} // namespace qvrtc
