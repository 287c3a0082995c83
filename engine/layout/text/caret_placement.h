// Putting the caret at the ends of its line and of the document. Nothing is painted, and the
// selection is the caller's business.
#pragma once

namespace qvrtc {

struct EngineRecord;

enum class CaretState { Leave, Refresh };

void CaretToDocStart(EngineRecord& engine, CaretState state = CaretState::Refresh);
void CaretToDocEnd(EngineRecord& engine);
void CaretToLineStart(EngineRecord& engine);
void CaretToLineEnd(EngineRecord& engine);

} // namespace qvrtc
