// The picture at the caret. Lengths are in document units. With the caret elsewhere the getters give
// nothing and the setters false.
#pragma once

#include "qvrtc/object_blocks.h"

#include <windows.h>

#include <optional>

namespace qvrtc {

struct EngineRecord;

std::optional<PictureSizeMode> PicGetSizeMode(EngineRecord& engine);
bool PicSetSizeMode(EngineRecord& engine, PictureSizeMode mode);

std::optional<SIZE> PicGetSize(EngineRecord& engine);
bool PicSetSize(EngineRecord& engine, SIZE size);

std::optional<POINT> PicGetOffset(EngineRecord& engine);
bool PicSetOffset(EngineRecord& engine, POINT offset);

} // namespace qvrtc
