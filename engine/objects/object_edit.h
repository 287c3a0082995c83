// The steps that the commands on pictures and on fields share.
#pragma once

#include "support/byte_reader.h"

#include <cstdint>

namespace qvrtc {

struct EngineRecord;

// Deletes or lets go of the selection, as typing does. Deleting moves the caret, so this comes first.
bool ObjectMakeWay(EngineRecord& engine);

// Puts an object run with a copy of `record` after the caret, filling any free space before it with blanks.
// A failure leaves the line as it was.
bool ObjectInsertRun(EngineRecord& engine, std::uint16_t type, Bytes record);

// After an object in the caret's line has changed: brings the line's height, the caret, the sizing frame
// and the pagination in step. The paragraph is not re-fitted and nothing is painted.
void ObjectRemeasureCaretLine(EngineRecord& engine);

// Wraps and shows the paragraph that an object has been inserted into.
bool ObjectShowInserted(EngineRecord& engine);

} // namespace qvrtc
