// Page Down and Page Up move caret and view together, so that the caret keeps its place on the screen.
#pragma once

#include "engine/window/navigation/arrow_keys.h"

namespace qvrtc {

void KeyPageDown(EngineRecord& engine, Extend extend = Extend::AsShiftKey);
void KeyPageUp(EngineRecord& engine, Extend extend = Extend::AsShiftKey);

} // namespace qvrtc
