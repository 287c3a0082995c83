// The start of a test program that loads the DLL, as a host does.
#include "tests/harness/test_program.h"

#include <windows.h>

int main(int argc, char** argv) {
    return qvrtc::test::RunTestProgram(
        argc, argv, [] { LoadLibraryA("QVRTC80.dll"); },
        [] { FreeLibrary(GetModuleHandleA("QVRTC80.dll")); });
}
