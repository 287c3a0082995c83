// Start-up and shut-down of the module.
#pragma once

#include <windows.h>

namespace qvrtc {

// Registers the window classes and starts the engine. Nothing here refuses the load: what could not be
// registered shows when such a window is created.
void ModuleStart(HINSTANCE instance);
void ModuleStop();

} // namespace qvrtc
