// Saving the view and coming back to it, for callers that take the caret around the document meanwhile.
#pragma once

namespace qvrtc {

struct EngineRecord;

void ViewStackPush(EngineRecord& engine);

// Nothing is painted. If the text has changed since the push, caret and selection are kept inside it.
void ViewStackPop(EngineRecord& engine);

} // namespace qvrtc
