#pragma once

#include "qvrtc/engine_editing.h"

#include <string_view>

namespace qvrtc {

struct EngineRecord;

// SBM_FINDREPLACE: selects the next match. No match spans two lines, and the search does not wrap around.
FindResult FindExecute(EngineRecord& engine, unsigned options, std::string_view text);

} // namespace qvrtc
