// How far a tab advances.
#pragma once

#include "engine/layout/text/cells.h"

#include <optional>

namespace qvrtc {

struct TabPlacement {
    Extent Advance;
    std::optional<int> AlignedStop; // the printer position that the text after the tab was aligned on
};

// For the tab at `index` of a line's cells, which begins at `x`.
TabPlacement TabAdvance(const EngineRecord& engine, std::span<const TabItem> items,
                        std::span<const Cell> line, int index, Extent x);

// Whether a tab's advance can depend on the text after it.
bool TabLooksAhead(std::span<const TabItem> items);

} // namespace qvrtc
