// From keys to commands. The message has been offered to the parent before it gets here.
#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

enum class KeyResult { Unknown, Done, Failed };

// Runs the command of a virtual key, with Shift and Ctrl as they now are.
KeyResult KeyHandleKey(EngineRecord& engine, WPARAM key);

// The same, followed by the caret's update or the report of a failure.
void KeyOnKeyDown(EngineRecord& engine, WPARAM key);

// Fits and shows what was typed ahead.
void KeyOnKeyUp(EngineRecord& engine);

// False when the character is ignored.
bool KeyOnChar(EngineRecord& engine, WPARAM character);

LRESULT KeyOnSysKeyDown(EngineRecord& engine, WPARAM key, LPARAM lParam);
LRESULT KeyOnSysKeyUp(EngineRecord& engine, WPARAM key, LPARAM lParam);
LRESULT KeyOnSysChar(EngineRecord& engine, WPARAM character, LPARAM lParam);

} // namespace qvrtc
