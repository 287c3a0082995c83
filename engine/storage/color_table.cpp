/*
 * Fills and searches the document's colour table. Colours are referred to by position, so the
 * order of the default entries matters, also to ColorConvertOldIndex.
 */
#include "engine/storage/color_table.h"

#include "engine/core/engine_record.h"

#include <algorithm>

namespace qvrtc {

void ColorTableInit(EngineRecord& engine) {
    engine.Store.ColorTable = {
        RGB(0, 0, 0),     RGB(0, 0, 255),   RGB(0, 255, 255),   RGB(0, 255, 0),
        RGB(255, 0, 255), RGB(255, 0, 0),   RGB(255, 255, 0),   RGB(255, 255, 255),
        RGB(0, 0, 127),   RGB(0, 127, 127), RGB(0, 127, 0),     RGB(127, 0, 127),
        RGB(127, 0, 0),   RGB(127, 127, 0), RGB(127, 127, 127), RGB(192, 192, 192),
    };
}

COLORREF ColorAt(const EngineRecord& engine, int index) {
    const auto& colors = engine.Store.ColorTable;
    return index >= 0 && index < std::ssize(colors) ? colors[index] : RGB(0, 0, 0);
}

std::optional<std::uint8_t> WndFindColorIndex(const EngineRecord& engine, COLORREF color) {
    const auto& colors = engine.Store.ColorTable;
    auto found = std::ranges::find(colors, color);
    if (found == colors.end()) {
        const ScreenDC dc(engine);
        const auto nearest = [&](COLORREF wanted) { return GetNearestColor(dc, wanted); };
        // The wanted colour and every entry are compared as the screen would show them. With few
        // screen colours, different values can meet in this way; where each colour is shown
        // exactly, nothing more is found.
        found = std::ranges::find(colors, nearest(color), nearest);
    }
    if (found == colors.end()) return std::nullopt;
    return found - colors.begin();
}

std::uint8_t ColorConvertOldIndex(std::uint8_t index) {
    // Old index 1 becomes 5, which is red in the default table, and 7 becomes 14, a grey. Indexes
    // from 8 on are unchanged.
    constexpr std::uint8_t kPresentIndex[] = {0, 5, 6, 3, 2, 1, 4, 14};
    return index < std::size(kPresentIndex) ? kPresentIndex[index] : index;
}

} // namespace qvrtc
