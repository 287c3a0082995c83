// Finding the objects among a line's runs.
#pragma once

#include "engine/storage/object_records.h"
#include "engine/storage/runs.h"

#include <optional>

namespace qvrtc {

// The run that holds the caret column. From the line's end on, that is its last run.
PlacedRun RunAtCaret(const EngineRecord& engine);

// That run, if it is of the kind.
std::optional<PlacedRun> FieldAtCaret(const EngineRecord& engine);
std::optional<PlacedRun> PictureAtCaret(const EngineRecord& engine);

// Whether the line begins with a field that takes no room. The caret does not rest in front of one.
bool FieldIsZeroWidthAt(const EngineRecord& engine, const LineRecord& line);

} // namespace qvrtc
