// Plays a script in a window of its own, and checks every document in it after each step.
#pragma once

#include "tests/fuzz/script.h"

#include <string>

namespace qvrtc::test {

struct Playback {
    int Inputs = 0;
    int InputsAccepted = 0;
    int OtherSteps = 0;
    std::string Fault; // empty when all went well
};

// A crash or a hang prints a stack and ends the program.
Playback Play(const Script& script);

} // namespace qvrtc::test
