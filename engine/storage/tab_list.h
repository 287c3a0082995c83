// The tab lists in the paged heap: a paragraph's tab stops and indents, which all its lines share.
#pragma once

#include "engine/storage/paged_heap.h"
#include "engine/storage/records.h"
#include "support/global_memory.h"

#include <span>
#include <vector>

namespace qvrtc {

struct EngineRecord;

// The items of a line's list, locked; none when it has no list.
class LineTabs {
public:
    LineTabs(const EngineRecord& engine, const LineRecord& line);

    std::span<const TabItem> Items() const { return items_; }

private:
    HeapLock<const std::byte> lock_;
    std::span<const TabItem> items_;
};

// From the left edge of the text.
struct Indents {
    int Left = 0;
    int Right = 0;
    int First = 0;
};

// In printer units, and in document units. Without items they are the edges of the text.
Indents TabGetIndentMarkers(const EngineRecord& engine, std::span<const TabItem> items);
Indents TabGetIndentMarkersDoc(const EngineRecord& engine, std::span<const TabItem> items);

// Old files and transfer blocks have no first-line indent: there it is the left indent.
void TabAddFirstIndent(std::vector<TabItem>& items);

// A new list of at most kMaxTabItems items; 0 when memory runs out.
HeapHandle TabNewList(EngineRecord& engine, std::span<const TabItem> items);

// 0 for no list, and when memory runs out.
HeapHandle TabDupList(EngineRecord& engine, HeapHandle list);

// Only neighbours may share a list, as the last of them frees it. So before other lists come between `above`
// and `below`, the lines from `below` on get a copy of one that the two share. False when memory runs out.
bool TabUnshareList(EngineRecord& engine, RecordRef above, RecordRef below);

// The line's list as the parent sees it, which always has indents. Empty when memory runs out.
GlobalBlock TabCopyForFormat(const EngineRecord& engine, const LineRecord& line);

// The items that go with a copy of the line: those of marked stretches stay behind, unless one is all there
// is.
std::vector<TabItem> TabCopyList(const EngineRecord& engine, const LineRecord& line);

} // namespace qvrtc
