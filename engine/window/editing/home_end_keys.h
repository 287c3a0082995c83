// Home and End: to the edges of the line or, with Ctrl, of the document. With Shift they select.
#pragma once

namespace qvrtc {

struct EngineRecord;

void KeyHome(EngineRecord& engine);
void KeyEnd(EngineRecord& engine);

} // namespace qvrtc
