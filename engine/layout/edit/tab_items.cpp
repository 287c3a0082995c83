/*
 * Edits one paragraph's tab items as a plain vector in ascending device position, and inserting
 * and moving rest on that order. An insertion first asks Admits, which walks the items as far as
 * the first one beyond the new place, and then goes behind those at the same position. Removing
 * and moving pick their item by exact device position and pass over indents. The checks come
 * before the first change, so a refusal leaves the vector untouched.
 */
#include "engine/layout/edit/tab_items.h"

#include <algorithm>
#include <optional>

namespace qvrtc {
namespace {

bool IsTabStop(TabKind kind) {
    return kind <= TabKind::Center;
}

TabItems::iterator FirstBeyond(TabItems& items, int position) {
    return std::ranges::find_if(items, [=](const TabItem& item) { return item.Position > position; });
}

TabItems::iterator FindStop(TabItems& items, int position) {
    return std::ranges::find_if(
        items, [=](const TabItem& item) { return item.Position == position && !IsIndent(item.Kind); });
}

// Not symmetric: a stop may be put where a right indent is, but a right indent may not be put
// where a stop is.
bool CanSharePlace(TabKind present, TabKind added) {
    return present == TabKind::RightIndent ||
           (present == TabKind::LeftIndent && added == TabKind::FirstIndent) ||
           (present == TabKind::FirstIndent && added == TabKind::LeftIndent);
}

// Only the items up to the first one beyond the new item have a say.
bool Admits(const TabItems& items, const TabItem& added, MarkerCheck check) {
    bool inStretch = false;
    bool ordered = false;
    int stretchStart = 0;
    int stretchEnd = 0;
    for (const TabItem& item : items) {
        ordered |= item.Kind == TabKind::Ordered;
        if (item.Kind == TabKind::StartMarker) {
            inStretch = true;
            stretchStart = item.Position;
        } else if (item.Kind == TabKind::EndMarker) {
            inStretch = false;
            stretchEnd = item.Position;
            // With a start marker at 100 and the end marker at 300 as the next item, a stop at 200
            // is refused here even with MarkerCheck::Off. The test comes before the break below,
            // so an end marker beyond the new place still counts.
            if (IsTabStop(added.Kind) && added.Position >= stretchStart && added.Position <= stretchEnd)
                return false;
        }
        if (item.Position == added.Position && !CanSharePlace(item.Kind, added.Kind)) return false;
        if (item.Position > added.Position) break;
    }

    if (check == MarkerCheck::Off) return true;
    if (inStretch) return added.Position > stretchStart;
    return !(IsTabStop(added.Kind) && ordered && stretchEnd == 0);
}

} // namespace

void TabSortItems(TabItems& items) {
    std::ranges::stable_sort(items,
                             [](const TabItem& a, const TabItem& b) { return a.Position < b.Position; });
}

bool TabHasMarkedStretch(const TabItems& items) {
    std::optional<int> start, end;
    for (const TabItem& item : items) {
        if (item.Kind == TabKind::StartMarker) start = int{item.Position};
        if (item.Kind == TabKind::EndMarker) end = int{item.Position};
    }
    return start && end && *end > *start;
}

bool TabInsertItem(TabItems& items, const TabItem& item, MarkerCheck check) {
    if (items.size() >= kMaxTabItems || !Admits(items, item, check)) return false;
    items.insert(FirstBeyond(items, item.Position), item);
    return true;
}

bool TabRemoveItem(TabItems& items, int position) {
    const auto stop = FindStop(items, position);
    if (stop == items.end()) return false;
    items.erase(stop);
    return true;
}

bool TabMoveItem(TabItems& items, int position, int newPosition, int newDocPosition) {
    const auto stop = FindStop(items, position);
    if (stop == items.end()) return false;
    if (newPosition == position) return true;

    // Ordered stops are told apart by their order alone.
    if (newPosition < position && stop->Kind == TabKind::Ordered) {
        // The stop itself lies beyond newPosition, so this never gives end(). With ordered stops
        // at 100 and 200, the second may go to 150, where it finds itself, but not to 50, where it
        // finds the first.
        const auto passed = FirstBeyond(items, newPosition);
        if (passed != stop && passed->Kind == TabKind::Ordered) return false;
    }
    const TabItem moved{newPosition, newDocPosition, stop->Kind, stop->Reserved};
    // Erasing invalidates `stop`, hence the copy above and the fresh search below.
    items.erase(stop);
    items.insert(FirstBeyond(items, newPosition), moved);
    return true;
}

} // namespace qvrtc
