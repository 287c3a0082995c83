/*
 * Holds the process's one list of engine windows, created on first use.
 */
#include "engine/core/window_list.h"

namespace qvrtc {

std::vector<HWND>& EngineWindowList() {
    static std::vector<HWND> windows;
    return windows;
}

} // namespace qvrtc
