// What the fuzzer does to one window, and the text in which that is saved:
//
//     # a comment
//     Window 3840
//     Type 0 0 "one\x0atwo"
//     SBM_SETCARETPOS 2 0
//
// The first line gives the window's style. Each other one names an action, with two numbers and some bytes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvrtc::test {

struct Action;

struct Step {
    const Action* What = nullptr;
    int First = 0; // a message's wParam and lParam
    int Second = 0;
    std::string Data;
};

struct Script {
    DWORD Style = 0;
    bool IsSession = false; // of editing, rather than a series of inputs
    std::vector<Step> Steps;
};

// Either an editing session or a series of outside inputs, each of them shown, paginated, saved and reloaded.
Script InventScript(std::uint32_t seed);

std::string WriteScript(const Script& script);
// Throws when an action is unknown.
Script ReadScript(const std::string& text);

} // namespace qvrtc::test
