// Inserting text in the current attributes at the caret, which ends up behind it.
#pragma once

#include "engine/core/edit_options.h"

#include <string_view>

namespace qvrtc {

struct EngineRecord;

// Takes the place of the selection. CR or CR LF ends a paragraph. The text is wrapped and shown.
bool EditInsertText(EngineRecord& engine, std::string_view text, Undo undo);

// The same for readers, which insert many small pieces, tabs included: nothing is recorded, wrapped or shown,
// and CaretX and the caret's state are left for the reformat that follows.
bool EditImportText(EngineRecord& engine, std::string_view text);

} // namespace qvrtc
