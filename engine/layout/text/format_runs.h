// Changing the character format of existing text. A mask of kChange bits says what changes: style and
// colour become the current ones, face and size those of `format`, which may be null without them.
#pragma once

#include "engine/storage/records.h"
#include "qvrtc/char_format.h"

#include <cstdint>
#include <optional>

namespace qvrtc {

struct EngineRecord;

// `base` with the face and size that the mask takes from `format`, in a style.
std::optional<std::uint16_t> CharFmtFindFont(EngineRecord& engine, int base, std::uint8_t style,
                                             std::uint32_t mask, const CharFormat* format);

bool CharFmtApplyToRun(EngineRecord& engine, std::uint32_t mask, const CharFormat* format,
                       CharAttributes& attributes);

bool CharFmtApplyLine(EngineRecord& engine, LineRecord& line, int from, int to, std::uint32_t mask,
                      const CharFormat* format);

// Over the selection. The text is not wrapped again.
bool CharFmtApplyRange(EngineRecord& engine, std::uint32_t mask, const CharFormat* format);

} // namespace qvrtc
