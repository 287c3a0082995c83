/*
 * Places the cells of one line, in screen and printer units side by side. LayOutLine finds the
 * line's bounds from its tab items, lets PlaceCells measure the text and size the tabs from left
 * to right, and then turns the room that is left into a shift or into wider spaces. Left-aligned
 * lines skip that last step.
 */
#include "engine/layout/text/line_layout.h"

#include "engine/layout/text/tab_advance.h"

#include <algorithm>
#include <ranges>

namespace qvrtc {
namespace {

// The text is measured in full before the first tab is sized, because an aligning stop needs the
// widths of the cells behind the tab. The running x gives each tab the place where it starts.
LineLayout PlaceCells(EngineRecord& engine, const PlacedLine& line, std::span<const TabItem> items,
                      int start) {
    LineLayout layout{.Indent = ExtentAt(engine, start)};
    layout.Cells.reserve(line.UsedLen);
    MeasureText(engine, line, layout.Cells);
    Extent x = layout.Indent;
    for (int index = 0; index < layout.Length(); ++index) {
        Cell& cell = layout.Cells[index];
        if (cell.Kind == CellKind::Tab)
            cell.Advance = TabAdvance(engine, items, layout.Cells, index, x).Advance;
        x += cell.Advance;
    }
    return layout;
}

// Each space gets its share of `extra`. Rounding the running total keeps the error from piling up on one.
void StretchSpaces(std::span<Cell> cells, int Extent::*device, int extra) {
    // Two spaces 5 wide with 5 extra: due is 3 after the first and 5 after the second, so they
    // gain 3 and 2. The last due equals extra, so nothing is lost. A line without spaces leaves by
    // the zero total, before the division.
    auto spaces = cells | std::views::filter([](const Cell& cell) { return cell.Is(' '); });
    std::int64_t total = 0;
    for (const Cell& space : spaces) total += space.Advance.*device;
    if (total == 0 || extra <= 0) return;

    std::int64_t natural = 0;
    int given = 0;
    for (Cell& space : spaces) {
        natural += space.Advance.*device;
        const int due = (2 * natural * extra + total) / (2 * total);
        space.Advance.*device += due - std::exchange(given, due);
    }
}

// Only the spaces after the last tab stretch.
void Justify(std::span<Cell> cells, Extent room) {
    // Wider spaces before a tab would push it off the x from which its advance was worked out.
    // Without a tab, the reverse search ends at the front and the whole span stretches.
    const auto lastTab = std::ranges::find(cells | std::views::reverse, CellKind::Tab, &Cell::Kind);
    const std::span<Cell> stretched(lastTab.base(), cells.end());
    StretchSpaces(stretched, &Extent::Screen, room.Screen);
    StretchSpaces(stretched, &Extent::Printer, room.Printer);
}

} // namespace

// The first line is tested before Prev is read, as it has no line before it.
bool LineOpensParagraph(const EngineRecord& engine, const LineRecord& line) {
    return line.IsFirst() || ReadLine(engine, line.Prev).EndsParagraph();
}

LineBounds LineBoundsOf(const EngineRecord& engine, std::span<const TabItem> items, bool opensParagraph) {
    const Indents indents = TabGetIndentMarkers(engine, items);
    return {std::clamp(opensParagraph ? indents.First : indents.Left, -kFarthest, kFarthest),
            std::clamp(indents.Right, -kFarthest, kFarthest)};
}

LineLayout LayOutLineLeft(EngineRecord& engine, const PlacedLine& line) {
    PlacedLine left = line;
    left.SetAlign(Alignment::Left);
    return LayOutLine(engine, left);
}

LineLayout LayOutLine(EngineRecord& engine, const PlacedLine& line) {
    const LineTabs tabs(engine, line);
    const LineBounds bounds = LineBoundsOf(engine, tabs.Items(), LineOpensParagraph(engine, line));
    LineLayout layout = PlaceCells(engine, line, tabs.Items(), bounds.Start);
    if (line.Align() == Alignment::Left) return layout;

    // Room can be negative when the text is wider than its bounds; the shifts then stay 0 and no
    // space is stretched. With a room of 100, right alignment shifts by 99 and centring by 50.
    // What is neither is justified, except a line with a hard end, which keeps its natural spaces.
    const int inked = LineInkedLength(line, layout);
    const Extent room = ExtentAt(engine, bounds.Limit - bounds.Start) - layout.WidthOf(0, inked);
    if (line.Align() == Alignment::Right)
        layout.Shift = {std::max(room.Screen - 1, 0), std::max(room.Printer - 1, 0)};
    else if (line.Align() == Alignment::Center)
        layout.Shift = {std::max(room.Screen / 2, 0), std::max(room.Printer / 2, 0)};
    else if (!line.Has(LineHardEnd))
        Justify(std::span(layout.Cells).first(inked), room);
    return layout;
}

// One space at most is left out: of two at the end of a wrapped line, the first still counts.
int LineInkedLength(const LineRecord& line, const LineLayout& layout) {
    const bool hangs = !line.Has(LineHardEnd) && !layout.Cells.empty() && layout.Cells.back().Is(' ');
    return layout.Length() - hangs;
}

} // namespace qvrtc
