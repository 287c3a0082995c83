#pragma once

#include <string>

namespace qvrtc::test {

// Addresses for i686-w64-mingw32-addr2line: whatever on a thread's stack looks like our code.
std::string CallersOnStack(const void* stackPointer);

// Sets up the surroundings that the runner asked for and runs the tests. The module is started
// only when there are tests to run, and stopped after the last.
int RunTestProgram(int argc, char** argv, void (*startModule)(), void (*stopModule)());

} // namespace qvrtc::test
