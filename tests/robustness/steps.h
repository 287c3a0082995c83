// What users and hosts do, in short pieces. Each starts from kRtfFile, freshly loaded, and expects nothing of
// its outcome.
#pragma once

#include <windows.h>

#include <span>

namespace qvrtc::test {

struct Step {
    const char* Name;
    void (*Run)(HWND window);
};

std::span<const Step> EngineSteps();
std::span<const Step> ControlSteps();

} // namespace qvrtc::test
