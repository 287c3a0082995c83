/*
 * Reads, builds and copies the tab lists that lines refer to by heap handle. Reading goes through
 * ItemsIn, which trusts the block's size over its count, and writing goes through ListBytes, which
 * cuts a list to kMaxTabItems. Lines share a list by holding the same handle, so giving some of
 * them another list means a new block and a new handle in each of those lines.
 */
#include "engine/storage/tab_list.h"

#include "engine/storage/blocks.h"
#include "engine/storage/lines.h"

#include <algorithm>

namespace qvrtc {
namespace {

// No more items than the block holds, whatever its count says.
std::span<const TabItem> ItemsIn(Bytes block) {
    if (block.size() < sizeof(TabList)) return {};
    const std::span<const TabItem> items = reinterpret_cast<const TabList*>(block.data())->Items();
    // The division rounds down, so a count of 5 in a block with room for three and a half items
    // gives 3.
    return items.first(std::min(items.size(), (block.size() - sizeof(TabList)) / sizeof(TabItem)));
}

std::vector<std::byte> ListBytes(std::span<const TabItem> items) {
    items = items.first(std::min(items.size(), kMaxTabItems));
    std::vector<std::byte> bytes(TabList::SizeFor(items.size()));
    auto& list = *reinterpret_cast<TabList*>(bytes.data());
    list.Count = items.size();
    std::ranges::copy(items, list.Items().begin());
    return bytes;
}

// The last item of a kind wins. An indent without an item keeps its default, so a list with only a
// left indent still gives 0 for First.
Indents FindIndents(std::span<const TabItem> items, int textWidth, auto positionOf) {
    Indents indents{.Right = textWidth};
    for (const TabItem& item : items) {
        if (item.Kind == TabKind::LeftIndent) indents.Left = positionOf(item);
        if (item.Kind == TabKind::RightIndent) indents.Right = positionOf(item);
        if (item.Kind == TabKind::FirstIndent) indents.First = positionOf(item);
    }
    return indents;
}

} // namespace

// The items point into the locked block, so a span taken from here must not outlive the LineTabs.
LineTabs::LineTabs(const EngineRecord& engine, const LineRecord& line)
    : lock_(*engine.Heap, line.Has(LineHasTabList) ? line.TabList : 0), items_(ItemsIn(lock_)) {}

Indents TabGetIndentMarkers(const EngineRecord& engine, std::span<const TabItem> items) {
    return FindIndents(items, engine.DevTextWidth, [](const TabItem& item) { return item.Position; });
}

Indents TabGetIndentMarkersDoc(const EngineRecord& engine, std::span<const TabItem> items) {
    return FindIndents(items, DeviceToDocX(engine, engine.DevTextWidth),
                       [](const TabItem& item) { return item.DocPosition; });
}

void TabAddFirstIndent(std::vector<TabItem>& items) {
    const auto left = std::ranges::find(items.rbegin(), items.rend(), TabKind::LeftIndent, &TabItem::Kind);
    const bool hasFirst = std::ranges::count(items, TabKind::FirstIndent, &TabItem::Kind) > 0;
    if (left == items.rend() || hasFirst || items.size() >= kMaxTabItems) return;
    // The base of a reverse iterator is the place just after its item: left 300, tab 800 becomes
    // left 300, first 300, tab 800.
    items.insert(left.base(), {left->Position, left->DocPosition, TabKind::FirstIndent});
}

HeapHandle TabNewList(EngineRecord& engine, std::span<const TabItem> items) {
    return MemAllocCopy(engine, ListBytes(items));
}

HeapHandle TabDupList(EngineRecord& engine, HeapHandle list) {
    const HeapLock<const std::byte> block(*engine.Heap, list);
    return block ? TabNewList(engine, ItemsIn(block)) : 0;
}

bool TabUnshareList(EngineRecord& engine, RecordRef above, RecordRef below) {
    if (above == kLastLine || ReadLine(engine, below).IsFirst()) return true; // the ring closes there
    const HeapHandle shared = ReadLine(engine, above).TabList;
    if (!shared || ReadLine(engine, below).TabList != shared) return true;

    // The copy is made before a line is changed, so a failure leaves the lines sharing as before.
    const HeapHandle copy = TabDupList(engine, shared);
    if (!copy) return false;
    for (const PlacedLine& line : LinesOf(engine, below, 0)) {
        if (line.TabList != shared) break;
        LineLock(engine, line.Ref)->TabList = copy;
    }
    return true;
}

GlobalBlock TabCopyForFormat(const EngineRecord& engine, const LineRecord& line) {
    constexpr std::size_t kIndentItems = 3;
    const LineTabs tabs(engine, line);
    std::vector<TabItem> items(tabs.Items().begin(), tabs.Items().end());
    // Room for three items more than the line has, whether or not the indents have to be added
    // below.
    const std::size_t room = TabList::SizeFor(items.size() + kIndentItems);

    if (std::ranges::none_of(items, [](const TabItem& item) { return IsIndent(item.Kind); })) {
        // Tab stops at the end give way here; otherwise ListBytes would cut off the right indent,
        // which comes last.
        items.resize(std::min(items.size(), kMaxTabItems - kIndentItems));
        items.insert(items.begin(), {{.Kind = TabKind::LeftIndent}, {.Kind = TabKind::FirstIndent}});
        items.push_back({engine.DevTextWidth, engine.TextWidth, TabKind::RightIndent});
    }
    std::vector<std::byte> bytes = ListBytes(items);
    bytes.resize(room);
    return GlobalFromBytes(bytes);
}

std::vector<TabItem> TabCopyList(const EngineRecord& engine, const LineRecord& line) {
    const LineTabs tabs(engine, line);
    std::vector<TabItem> items(tabs.Items().begin(), tabs.Items().end());
    if (items.size() > 1) {
        std::erase_if(items, [](const TabItem& item) {
            return item.Kind == TabKind::StartMarker || item.Kind == TabKind::EndMarker;
        });
    }
    return items;
}

} // namespace qvrtc
