#pragma once

#include <windows.h>

#include <vector>

namespace qvrtc {

// The live engine windows of the process, oldest first. Copy it before sending them messages.
std::vector<HWND>& EngineWindowList();

} // namespace qvrtc
