/*
 * Keeps markers and stops in one vector: a fixed slot for each marker kind, in the order of
 * kMarkerKinds, and the stops behind them sorted by left edge. SlotOf relies on those slots never
 * moving, so insertion and removal of stops take place only behind them.
 */
#include "tools/tab_bar/tab_entries.h"

#include <algorithm>
#include <array>

namespace qvrtc {
namespace {

// In the order in which a click looks for them.
constexpr std::array kMarkerKinds{TabKind::LeftIndent, TabKind::RightIndent, TabKind::StartMarker,
                                  TabKind::EndMarker, TabKind::FirstIndent};

} // namespace

TabEntries::TabEntries() {
    for (const TabKind kind : kMarkerKinds) entries_.push_back({kind});
}

std::optional<std::size_t> TabEntries::SlotOf(TabKind kind) {
    const auto found = std::ranges::find(kMarkerKinds, kind);
    if (found == kMarkerKinds.end()) return std::nullopt;
    return found - kMarkerKinds.begin();
}

// This works one way only: moving the first indent or the end marker takes nothing along.
std::optional<std::size_t> TabEntries::CompanionOf(std::size_t index) {
    if (index == SlotOf(TabKind::LeftIndent)) return SlotOf(TabKind::FirstIndent);
    if (index == SlotOf(TabKind::StartMarker)) return SlotOf(TabKind::EndMarker);
    return std::nullopt;
}

std::span<const TabBarEntry> TabEntries::Stops() const {
    return std::span(entries_).subspan(kMarkerKinds.size());
}

// A marker overwrites its slot wherever it lies; only stops are checked against the bounds. A stop
// goes behind others with the same left edge.
std::optional<std::size_t> TabEntries::Insert(TabKind kind, int left, std::int32_t value) {
    if (const auto slot = SlotOf(kind)) {
        entries_[*slot] = {kind, left, value};
        return slot;
    }
    if (!WithinBounds(left)) return std::nullopt;
    const auto place = std::find_if(entries_.begin() + kMarkerKinds.size(), entries_.end(),
                                    [&](const TabBarEntry& stop) { return stop.Left > left; });
    const std::size_t index = place - entries_.begin();
    entries_.insert(place, {kind, left, value});
    return index;
}

// The bounds are checked before the stop is taken out, so a refused move changes nothing. A
// companion keeps its distance: when a marker goes from 40 to 60, a companion at 30 goes to 50.
std::optional<std::size_t> TabEntries::Move(std::size_t index, int left) {
    const TabBarEntry entry = entries_[index];
    if (!SlotOf(entry.Kind)) {
        if (!WithinBounds(left)) return std::nullopt;
        RemoveStop(index);
    } else if (const auto companion = CompanionOf(index);
               companion && entries_[*companion].Left && entry.Left) {
        *entries_[*companion].Left += left - *entry.Left;
    }
    return Insert(entry.Kind, left, entry.Value);
}

// The index must be that of a stop, since erasing a marker would shift the fixed slots.
void TabEntries::RemoveStop(std::size_t index) {
    entries_.erase(entries_.begin() + index);
}

void TabEntries::DropStops() {
    entries_.resize(kMarkerKinds.size());
}

bool TabEntries::WithinBounds(int left) const {
    const std::optional<int> lower = Marker(TabKind::StartMarker).Left;
    const std::optional<int> upper = Marker(TabKind::EndMarker).Left;
    return (!lower || left > *lower) && (!upper || left < *upper);
}

} // namespace qvrtc
