/*
 * Runs a test module between its start and stop functions, and turns a crash into one printed line
 * with likely return addresses. Two handlers lead to ReportCrash: a vectored one that sees faults
 * before any window procedure's caller can, and the filter for exceptions that nobody handled.
 * Both are in place before the printer and the module are set up.
 */
#include "tests/harness/test_program.h"

#include "host/file_printer.h"
#include "tests/harness/decimal_separator.h"
#include "tests/harness/surroundings.h"

#include <windows.h>

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

namespace qvrtc::test {
namespace {

// A call is five bytes long when it is direct, and otherwise two, three or six.
bool FollowsCall(const char* code) {
    return code[-5] == '\xE8' || code[-2] == '\xFF' || code[-3] == '\xFF' || code[-6] == '\xFF';
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* crash) {
    std::printf("crash %08lx at %p; stack:%s\n", crash->ExceptionRecord->ExceptionCode,
                crash->ExceptionRecord->ExceptionAddress,
                CallersOnStack(reinterpret_cast<void*>(crash->ContextRecord->Esp)).c_str());
    // Ends the process at once with status 3, without running destructors in a state that may be
    // broken. The return below is there for the signature.
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_CONTINUE_SEARCH;
}

// Wine swallows faults inside window procedures, so they have to be caught before it sees them.
LONG WINAPI OnException(EXCEPTION_POINTERS* exception) {
    switch (exception->ExceptionRecord->ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_STACK_OVERFLOW: break;
    default: return EXCEPTION_CONTINUE_SEARCH;
    }
    // Windows probes bad handles on purpose, and handles those faults itself.
    MEMORY_BASIC_INFORMATION page{};
    // For code in a loaded module the allocation base equals the module handle, which tells whose
    // instruction faulted.
    VirtualQuery(exception->ExceptionRecord->ExceptionAddress, &page, sizeof page);
    for (const char* prober : {"kernel32.dll", "kernelbase.dll"})
        if (page.AllocationBase == GetModuleHandleA(prober)) return EXCEPTION_CONTINUE_SEARCH;
    return ReportCrash(exception);
}

} // namespace

std::string CallersOnStack(const void* stackPointer) {
    MEMORY_BASIC_INFORMATION stack{};
    VirtualQuery(stackPointer, &stack, sizeof stack);
    // The region runs from the queried page to the top of the stack, so the scan ends where
    // readable memory does.
    const void* const top = static_cast<char*>(stack.BaseAddress) + stack.RegionSize;
    const HMODULE ours[] = {GetModuleHandleA(nullptr), GetModuleHandleA("QVRTC80.dll")};
    std::string callers;
    int shown = 0;
    for (auto* slot = static_cast<char* const*>(stackPointer); slot < top && shown < 16; ++slot) {
        MEMORY_BASIC_INFORMATION page{};
        // Any value may be on the stack, so its page must prove to be executable code of ours
        // before FollowsCall reads the bytes in front of it. A match may still be left over from a
        // call that has returned.
        if (!VirtualQuery(*slot, &page, sizeof page) || page.Protect != PAGE_EXECUTE_READ) continue;
        if (page.AllocationBase != ours[0] && page.AllocationBase != ours[1]) continue;
        if (!FollowsCall(*slot)) continue;
        char address[16];
        std::snprintf(address, sizeof address, " %p", *slot - 1); // inside the call, not behind it
        callers += address;
        ++shown;
    }
    return callers;
}

int RunTestProgram(int argc, char** argv, void (*startModule)(), void (*stopModule)()) {
    // This also takes the framework's flags out of the arguments, so it has to come before the
    // flag is read.
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    // Without buffering, a crash line is out before TerminateProcess, and a host command reaches
    // the runner before the program waits for its answer.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    SetUnhandledExceptionFilter(ReportCrash);
    // A nonzero first argument puts the handler at the head of the chain.
    AddVectoredExceptionHandler(1, OnException);
    if (const char* description = std::getenv("QVRTC_PRINTER")) {
        if (!host::InstallFilePrinter(description, HostPath(kPrinterOutput))) {
            std::printf("The printer could not be installed: error %lu\n", GetLastError());
            return 1;
        }
    } else {
        host::RemoveFilePrinter();
    }

    SetDecimalSeparator();
    startModule();
    const int status = RUN_ALL_TESTS();
    stopModule();
    return status;
}

} // namespace qvrtc::test
