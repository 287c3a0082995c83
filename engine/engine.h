// Starting and stopping the engine; all else is done by messages to its windows.
#pragma once

#include <windows.h>

namespace qvrtc {

// Registers the engine's window classes.
void EngineLibInit(HINSTANCE instance);
void EngineLibExit();

extern "C" DWORD WINAPI ScribaneVersion();

} // namespace qvrtc
