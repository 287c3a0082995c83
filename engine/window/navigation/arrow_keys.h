// The arrow keys. With Shift they extend the selection; with Ctrl, Left and Right go by words.
#pragma once

namespace qvrtc {

struct EngineRecord;

// Whether a move drags the selection's end along. AsShiftKey looks at the keyboard.
enum class Extend { No, AsShiftKey };

// True when the caret moved and the view did not.
bool KeyLineDown(EngineRecord& engine, Extend extend = Extend::AsShiftKey);
bool KeyLineUp(EngineRecord& engine, Extend extend = Extend::AsShiftKey);

void KeyCharLeft(EngineRecord& engine);
void KeyCharRight(EngineRecord& engine);

} // namespace qvrtc
