// Changing the tab stops and indents of the selected paragraphs, or of the caret's when nothing is selected.
// A result is that of the caret's paragraph.
#pragma once

#include "qvrtc/para_format.h"

#include <optional>
#include <span>

namespace qvrtc {

struct EngineRecord;

// SBM_SETPARAFORMAT. Only the items' document positions count; without items the paragraphs lose their lists.
bool ParaSetFormat(EngineRecord& engine, std::span<const TabItem> items);

// SBM_ADDTABSTOP: at a position in document units or at kTabAtCaret. Gives the stop's device position.
std::optional<int> TabAddStop(EngineRecord& engine, int docPosition, TabKind kind);

// SBM_DELETETABSTOP: at a position in device units.
bool TabRemoveStop(EngineRecord& engine, int position);

// SBM_MOVETABSTOP and SBM_SETINDENTS, which answer in the block.
bool TabMoveStop(EngineRecord& engine, TabStopMove& move);
bool TabSetIndents(EngineRecord& engine, IndentChange& change);

enum class TabOutcome { Done, Refused, OutOfMemory };

// For readers of files. These work on the caret's paragraph alone and leave re-fitting to the caller.
// An item is refused when its place is taken or the list is full.
TabOutcome TabSetStop(EngineRecord& engine, int docPosition, TabKind kind);
TabOutcome TabSetList(EngineRecord& engine, TabKind indent, int docPosition);

} // namespace qvrtc
