#pragma once

namespace qvrtc::test {

// Sets up the surroundings that the runner asked for and runs the tests. The module is started
// only when there are tests to run, and stopped after the last.
int RunTestProgram(int argc, char** argv, void (*startModule)(), void (*stopModule)());

} // namespace qvrtc::test
