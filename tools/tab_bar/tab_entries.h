// The indent markers and tab stops that a tab bar shows.
#pragma once

#include "qvrtc/para_format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qvrtc {

struct TabBarEntry {
    TabKind Kind;
    std::optional<int> Left; // of its glyph, in pixels from the origin; none for a marker that is not shown
    std::int32_t Value = 0;  // kept for the owner
};

// One entry for each kind of marker, then the stops in ascending order.
class TabEntries {
public:
    TabEntries();

    // The index of the marker of that kind; none for the kind of a stop.
    static std::optional<std::size_t> SlotOf(TabKind kind);

    // The marker that follows when that entry is moved.
    static std::optional<std::size_t> CompanionOf(std::size_t index);

    TabBarEntry& operator[](std::size_t index) { return entries_[index]; }
    const TabBarEntry& operator[](std::size_t index) const { return entries_[index]; }
    std::size_t Count() const { return entries_.size(); }
    TabBarEntry& Marker(TabKind kind) { return entries_[*SlotOf(kind)]; }
    const TabBarEntry& Marker(TabKind kind) const { return entries_[*SlotOf(kind)]; }
    std::span<const TabBarEntry> Stops() const;

    // Both give the entry's new index; none for a stop that would not lie between the two bounds.
    std::optional<std::size_t> Insert(TabKind kind, int left, std::int32_t value);
    std::optional<std::size_t> Move(std::size_t index, int left);

    void RemoveStop(std::size_t index);
    void DropStops();

private:
    bool WithinBounds(int left) const;

    std::vector<TabBarEntry> entries_;
};

} // namespace qvrtc
