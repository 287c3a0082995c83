#pragma once

#include <map>
#include <string>

namespace qvrtc::test {

// How much the process holds of everything that the module could leak, by name.
using Holdings = std::map<std::string, int>;

inline constexpr char kCppBlocks[] = "C++ blocks";

// It first empties the clipboard and the message queue.
Holdings CurrentHoldings();

// What there is more or less of now; empty when all is as it was.
Holdings ChangesSince(const Holdings& before);

} // namespace qvrtc::test
