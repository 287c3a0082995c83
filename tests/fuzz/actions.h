// Everything that a script can do to an editor.
#pragma once

#include "tests/fuzz/dice.h"
#include "tests/fuzz/script.h"
#include "tests/harness/editor.h"

#include <span>
#include <string>
#include <string_view>

namespace qvrtc::test {

// The usual values of a number. An empty range means that it is not used, and is never odd either.
struct Range {
    int Low = 0;
    int High = 0;
};

struct Action {
    std::string_view Name;
    UINT Message;
    int Weight; // how often it is drawn
    // An input answers whether it was accepted. Throws std::logic_error when it sees a fault.
    LRESULT (*Perform)(Editor& editor, const Step& step);
    Range First;
    Range Second;
    std::string (*Data)(Dice& dice) = nullptr;
};

// The first two members of an action.
#define FUZZ_MESSAGE(id) #id, id

std::span<const Action> EditingActions();
// Those that hand outside data to the engine.
std::span<const Action> InputActions();

} // namespace qvrtc::test
