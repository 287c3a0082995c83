// Start-up and shut-down of the engine, once for the process.
#pragma once

#include <windows.h>

namespace qvrtc {

void EngineLibInit(HINSTANCE instance);
void EngineLibExit();

extern "C" DWORD WINAPI ScribaneVersion();

} // namespace qvrtc
