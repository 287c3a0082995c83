/*
 * Decides how far one tab reaches. TabAdvance offers the items to a TabPlacer in list order and
 * takes the first placement it gives, falling back to the evenly spaced default stops. The placer
 * gathers the left indent and the number of ordered stops as items go by, so the order of the list
 * matters and each tab needs a placer of its own. Printer units decide which stop applies; the
 * screen advance follows from it.
 */
#include "engine/layout/text/tab_advance.h"

#include "support/dbcs.h"

#include <algorithm>

namespace qvrtc {
namespace {

bool IsAligningStop(TabKind kind) {
    return kind == TabKind::Right || kind == TabKind::Decimal || kind == TabKind::Center;
}

// Half of a double-byte character is no digit, whatever its byte.
bool IsDigit(const Cell& cell) {
    return cell.Kind == CellKind::Single && MbIsDigit(cell.Byte);
}

// The part of the text that stands left of a decimal stop: up to the separator, else to the last digit.
std::span<const Cell> LineMeasureDecimal(std::span<const Cell> text, char separator) {
    // With a point as separator, "12.50 kg" gives "12" and "1,234 kg" gives "1,234". In "No. 5"
    // the point follows no digit and is passed over, so all of it counts. Text without digits or a
    // separator in place is returned whole.
    std::span<const Cell> whole = text;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index].Is(separator) && (index == 0 || IsDigit(text[index - 1]))) return text.first(index);
        if (IsDigit(text[index])) whole = text.first(index + 1);
    }
    return whole;
}

class TabPlacer {
public:
    TabPlacer(const EngineRecord& engine, std::span<const Cell> line, int index, Extent x)
        : engine_(engine), line_(line), index_(index), x_(x) {}

    // Nothing when the item leaves the decision to those after it.
    std::optional<TabPlacement> Try(const TabItem& item) {
        const char byte = line_[index_].Byte;
        // A stop at or before x is behind the tab and cannot hold it.
        const bool stopsTab = byte == '\t' && item.Position > x_.Printer;
        switch (item.Kind) {
        case TabKind::LeftIndent: indent_ = item.Position; return std::nullopt;
        case TabKind::RightIndent:
        case TabKind::FirstIndent: return std::nullopt;
        case TabKind::Left:
        case TabKind::Right:
        case TabKind::Decimal:
        case TabKind::Center:
            // Left of the indent, the indent itself acts as the first stop: from 0 with an indent
            // of 360, a stop at 720 is not reached yet. This works only if the LeftIndent item
            // came earlier in the list.
            if (x_.Printer < indent_) return To(indent_);
            return stopsTab ? std::optional(Align(item)) : std::nullopt;
        case TabKind::StartMarker: return ToIf(byte == kMarkOpenByte, item);
        case TabKind::EndMarker: return ToIf(byte == kMarkCloseByte && item.Position > x_.Printer, item);
        // A stop already passed is counted, and the tab may still belong to it: if the third tab
        // starts beyond three ordered stops, the third one takes it with no advance, and it does
        // not run on to the fourth.
        case TabKind::Ordered: return ToIf(stopsTab || (byte == '\t' && ++ordered_ >= TabsSoFar()), item);
        }
        return ToIf(stopsTab, item);
    }

    TabPlacement ToDefaultStop() const {
        if (x_.Printer < indent_) return To(indent_);
        const Extent step = ExtentAt(engine_, engine_.DevDefaultTab);
        // With stops 48 apart, an x of 100 advances by 44 and an x of 96 by a full 48. Adding
        // width before the second remainder makes a negative x work: -10 advances by 10, to 0. A
        // width of at least 1 avoids a division by zero.
        const auto toNext = [](int x, int width) {
            width = std::max(width, 1);
            return x > kFarthest ? 0 : width - (x % width + width) % width;
        };
        return {{toNext(x_.Screen, step.Screen), toNext(x_.Printer, step.Printer)}};
    }

private:
    // Makes the tab end `before` short of a position; it does not go backwards.
    TabPlacement To(int position, Extent before = {}) const {
        // The printer advance decides whether the tab moves at all. The screen advance may still
        // round to below 0 and is held at 0.
        const Extent advance = ExtentAt(engine_, position) - x_ - before;
        if (advance.Printer <= 0) return {};
        return {{std::max(advance.Screen, 0), advance.Printer}};
    }

    std::optional<TabPlacement> ToIf(bool applies, const TabItem& item) const {
        return applies ? std::optional(To(item.Position)) : std::nullopt;
    }

    TabPlacement Align(const TabItem& stop) const {
        if (!IsAligningStop(stop.Kind)) return To(stop.Position);
        std::span<const Cell> text = line_.subspan(index_ + 1);
        // Only the text up to the next tab is aligned. From x 400 to a stop at 1000 with text 250
        // wide, a right stop advances by 600 - 250 = 350 and a centre stop by 600 - 125 = 475.
        text = {text.begin(), std::ranges::find(text, CellKind::Tab, &Cell::Kind)};
        Extent before =
            WidthOf(stop.Kind == TabKind::Decimal ? LineMeasureDecimal(text, engine_.DecimalSep) : text);
        if (stop.Kind == TabKind::Center) before = {before.Screen / 2, before.Printer / 2};

        TabPlacement placement = To(stop.Position, before);
        // Text too wide for the gap leaves the tab without advance, and then it is not reported as
        // aligned.
        if (placement.Advance.Printer > 0) placement.AlignedStop = stop.Position;
        return placement;
    }

    // The tab being placed is counted too; cells of kind Tab with a mark byte are not.
    int TabsSoFar() const { return std::ranges::count(line_.first(index_ + 1), '\t', &Cell::Byte); }

    const EngineRecord& engine_;
    std::span<const Cell> line_;
    int index_;
    Extent x_;
    int indent_ = 0;
    int ordered_ = 0; // ordered stops met
};

} // namespace

TabPlacement TabAdvance(const EngineRecord& engine, std::span<const TabItem> items,
                        std::span<const Cell> line, int index, Extent x) {
    TabPlacer placer(engine, line, index, x);
    for (const TabItem& item : items) {
        if (const auto placement = placer.Try(item)) return *placement;
    }
    return placer.ToDefaultStop();
}

// With such a stop, a tab's width can depend on the text behind it.
bool TabLooksAhead(std::span<const TabItem> items) {
    return std::ranges::any_of(items, [](const TabItem& item) { return IsAligningStop(item.Kind); });
}

} // namespace qvrtc
