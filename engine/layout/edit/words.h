// Words, as the caret sees them: letters, digits and underscores, or double-byte characters of one group.
#pragma once

#include "engine/core/record_ref.h"

#include <optional>

namespace qvrtc {

struct EngineRecord;

struct ColumnRange {
    int Start;
    int End;
};

// The word, apostrophes included, that holds the character at `column`.
std::optional<ColumnRange> WordAround(const EngineRecord& engine, RecordRef line, int column);

// Where Ctrl+Left and Ctrl+Right stop on a line. Both pass over words, or rests of words, of a single byte.
std::optional<int> WordStartBefore(const EngineRecord& engine, RecordRef line, int column);
std::optional<int> WordEndAfter(const EngineRecord& engine, RecordRef line, int column);

std::optional<int> WordFirstInLine(const EngineRecord& engine, RecordRef line);

} // namespace qvrtc
