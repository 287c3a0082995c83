// What the parent is told about the lines being paginated and printed.
#pragma once

#include "engine/storage/lines.h"

namespace qvrtc {

// SBM_NOTIFYFIELDTEXT: describes the formatter's line to the parent with SBN_FIELDQUERY.
void PageNotifyFieldText(EngineRecord& engine);

// A heading, which stays on one page with the lines under it if it can.
bool IsLevelLine(const LineRecord& line);

// Sends SBN_FIELDEVALUATE or SBN_FIELDPRINT with the text attached to a level line, and gives the answer.
LRESULT PageFieldTextToHost(EngineRecord& engine, const PlacedLine& line, WORD code);

} // namespace qvrtc
