// The rules for changing one paragraph's tab stops and indents, on a copy of its items, which are in the
// order of their positions. A change that is refused leaves them as they were.
#pragma once

#include "qvrtc/para_format.h"

#include <vector>

namespace qvrtc {

using TabItems = std::vector<TabItem>;

void TabSortItems(TabItems& items);

// Whether an end marker lies right of a start marker, which makes the paragraph a marked stretch.
bool TabHasMarkedStretch(const TabItems& items);

// Whether a new item must also respect ordered stops and the start of a marked stretch.
enum class MarkerCheck { Off, On };

bool TabInsertItem(TabItems& items, const TabItem& item, MarkerCheck check);

// These two take the first item at a device position that is not an indent.
bool TabRemoveItem(TabItems& items, int position);
bool TabMoveItem(TabItems& items, int position, int newPosition, int newDocPosition);

} // namespace qvrtc
