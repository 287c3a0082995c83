#include "engine/layout/text/line_fit.h"

#include "engine/layout/text/tab_advance.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Leaves room to type into the longest of wrapped lines.
constexpr int kMaxWrappedLength = kMaxLineLength - 256;

bool IsBlank(const Cell& cell) {
    return cell.Kind == CellKind::Single && cell.Byte > 0 && cell.Byte <= ' ';
}

// Whether a line may end before `next`, given that `last` fits.
bool MayBreakBetween(const Cell& last, const Cell& next) {
    if (next.Kind == CellKind::Trail) return false;
    if (next.Kind == CellKind::Tab || next.IsObject()) return true;
    if (last.Kind == CellKind::Field) return !next.Is(',') && !next.Is('.');
    return last.Kind == CellKind::Box || IsBlank(last) || last.Is('-');
}

LineBreak BreakAt(std::span<const Cell> cells, int offset) {
    const Cell& last = cells[offset - 1];
    const bool besideObject = last.IsObject() || (!last.Is(' ') && cells[offset].Kind == CellKind::Field);
    return {offset, !besideObject};
}

// The first cell that reaches the limit, or the number of cells.
int FindOverflow(const EngineRecord& engine, std::span<const TabItem> items, std::span<const Cell> cells,
                 LineBounds bounds) {
    const int count = std::min<int>(cells.size(), kMaxWrappedLength);
    int x = bounds.Start;
    int limit = bounds.Limit;
    for (int index = 0; index < count; ++index) {
        const Cell& cell = cells[index];
        if (cell.Kind == CellKind::Tab) {
            const TabPlacement tab = TabAdvance(engine, items, cells, index, ExtentAt(engine, x));
            x += tab.Advance.Printer;
            // Text may be aligned on the right indent itself.
            limit = bounds.Limit + (tab.AlignedStop == bounds.Limit);
        } else {
            x += cell.Advance.Printer;
        }
        if (x >= limit && cell.Kind != CellKind::Lead) return index;
    }
    return count;
}

std::optional<LineBreak> FitOnce(const EngineRecord& engine, std::span<const TabItem> items,
                                 std::span<const Cell> cells, LineBounds bounds) {
    const int count = std::ssize(cells);
    const int overflow = FindOverflow(engine, items, cells, bounds);
    if (overflow == count) return std::nullopt;

    // A space hangs past the limit, and so does a tab that nothing follows.
    const Cell& cell = cells[overflow];
    if (overflow + 1 == count && (IsBlank(cell) || cell.Kind == CellKind::Tab)) return std::nullopt;
    if (IsBlank(cell)) return BreakAt(cells, overflow + 1);

    for (int offset = overflow; offset > 0; --offset) {
        if (MayBreakBetween(cells[offset - 1], cells[offset])) return BreakAt(cells, offset);
    }
    // One word fills the line. It keeps a character, however wide.
    int offset = overflow - (cell.Kind == CellKind::Trail);
    if (offset <= 0) offset = overflow + 1;
    return offset < count ? std::optional(LineBreak{offset}) : std::nullopt;
}

} // namespace

std::optional<LineBreak> TextLineFit(const EngineRecord& engine, std::span<const TabItem> items,
                                     std::span<const Cell> cells, LineBounds bounds) {
    // Until the window has been given a size there may be no width to wrap at.
    if (engine.DevTextWidth < 1 && bounds.Limit < 1) bounds.Limit = kFarthest;

    std::optional<LineBreak> end = FitOnce(engine, items, cells, bounds);
    // With less text after it, an aligning tab advances further, and the line may overflow again.
    while (end && TabLooksAhead(items)) {
        const std::optional<LineBreak> earlier = FitOnce(engine, items, cells.first(end->Offset), bounds);
        if (!earlier) break;
        end = earlier;
    }
    return end;
}

int TextFitHorizon(std::span<const TabItem> items, LineBounds bounds) {
    if (bounds.Limit < 1) return kFarthest;
    const int room = std::max(bounds.Limit - bounds.Start, 0);
    return std::min(TabLooksAhead(items) ? 2 * room : room, kFarthest);
}

} // namespace qvrtc
