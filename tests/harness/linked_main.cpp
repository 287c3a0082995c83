// The start of a test program that holds the module's code.
#include "control/dll_main.h"
#include "tests/harness/test_program.h"

int main(int argc, char** argv) {
    return qvrtc::test::RunTestProgram(
        argc, argv, [] { qvrtc::ModuleStart(GetModuleHandleA(nullptr)); }, qvrtc::ModuleStop);
}
