/*
 * Plays a script step by step in a real editor window and stops at the first fault. After each
 * step it checks the documents, and a hook on throwing notes the first exception with its stack,
 * even one the engine catches itself. A second thread watches the count of steps and ends the
 * program when it stands still. These parts share plain globals, so only one script can play at a
 * time.
 */
#include "tests/fuzz/player.h"

#include "engine/layout/edit/clipboard_owner.h"
#include "support/clipboard.h"
#include "tests/fuzz/actions.h"
#include "tests/harness/consistency.h"
#include "tests/harness/test_program.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <typeinfo>

namespace qvrtc::test {
namespace {

constexpr SIZE kWindowSize{320, 160};
constexpr DWORD kSecondsForAStep = 30;

std::atomic<unsigned> stepsBegun = 0;
// Off between scripts, so that waiting for the next request does not look like a hang and throws
// from elsewhere are not noted.
std::atomic<bool> playing = false;
std::string firstThrow; // of the step being played

// Compares the count with that of the last look, so a hang is reported 30 to 60 seconds after its
// step began.
DWORD WINAPI Watch(void* player) {
    for (unsigned seen = 0;; seen = stepsBegun) {
        Sleep(kSecondsForAStep * 1000);
        if (playing && seen == stepsBegun) break;
    }
    CONTEXT context{.ContextFlags = CONTEXT_CONTROL};
    // The registers of a running thread cannot be read reliably, so it is stopped first.
    SuspendThread(player);
    GetThreadContext(player, &context);
    std::printf("hang at %08lx; stack:%s\n", context.Eip,
                CallersOnStack(FromParam<void*>(context.Esp)).c_str());
    return TerminateProcess(GetCurrentProcess(), 3);
}

void StartWatching() {
    // Opens the thread by its number, since the handle from GetCurrentThread would mean the
    // watcher itself once used there. The thread watched is the one that calls Play first.
    CloseHandle(CreateThread(nullptr, 0, Watch, OpenThread(THREAD_ALL_ACCESS, FALSE, GetCurrentThreadId()), 0,
                             nullptr));
    std::signal(SIGABRT, [](int) { __builtin_trap(); }); // so that a failed assertion shows its stack too
}

// Returns the first fault found, going down into the header, footer and field editor. A window
// that is null or has no engine counts as whole.
std::string CheckWindow(HWND window) {
    const EngineRecord* engine = window ? EngineOf(window) : nullptr;
    if (!engine) return {};
    if (!engine->StateFlags.Editable) return "the document was given up";
    std::string fault = CheckDocument(*engine, StrayLeadBytes::Allowed);
    for (const HWND child : {engine->HeaderPane, engine->FooterPane, engine->FieldEditorWnd})
        if (fault.empty()) fault = CheckWindow(child);
    return fault;
}

// With so little in it, the engine has no reason to throw, even where it catches the exception itself.
void PlayStep(Editor& editor, const Step& step, Playback& playback) try {
    const bool isInput = std::ranges::count(InputActions(), step.What->Name, &Action::Name) > 0;
    ++(isInput ? playback.Inputs : playback.OtherSteps);
    ++stepsBegun;
    firstThrow.clear();
    editor.Notifications.clear();
    const bool accepted = step.What->Perform(editor, step);
    playback.InputsAccepted += isInput && accepted;
    // A noted throw goes before the check of the documents, so an exception the engine swallowed
    // is still a fault.
    playback.Fault = firstThrow.empty() ? CheckWindow(editor.Window()) : firstThrow;
} catch (const std::logic_error& fault) {
    // A caught message that also begins the noted text is reported without its stack. Otherwise an
    // earlier throw came first, and that one is reported.
    playback.Fault = firstThrow.starts_with(fault.what()) ? fault.what() : firstThrow;
}

void ClearClipboard() {
    const OpenedClipboard clipboard(nullptr);
    EmptyClipboard();
}

} // namespace

Playback Play(const Script& script) {
    // A static, so that many calls of Play start just one watcher.
    [[maybe_unused]] static const bool watched = (StartWatching(), true);
    Playback playback;
    playing = true;
    {
        Editor editor(script.Style, kWindowSize);
        for (const Step& step : script.Steps) {
            PlayStep(editor, step, playback);
            if (!playback.Fault.empty()) break;
        }
        ClearClipboard();
        DestroyWindow(editor.Window());
    }
    playing = false;
    // Runs after the window is gone, so damage done while closing shows too. It replaces any fault
    // a step reported.
    if (!HeapValidate(GetProcessHeap(), 0, nullptr) || _heapchk() != _HEAPOK)
        playback.Fault = "a heap is damaged";
    return playback;
}

} // namespace qvrtc::test

// The linker sends every throw through here.
extern "C" [[noreturn]] void __real___cxa_throw(void* exception, std::type_info* type,
                                                void (*destroy)(void*));
// The cast holds only for thrown objects that begin with a std::exception. The slot before the
// first argument on the stack is the return address, so the list of callers starts at the throw.
extern "C" void __wrap___cxa_throw(void* exception, std::type_info* type, void (*destroy)(void*)) {
    using namespace qvrtc::test;
    if (playing && firstThrow.empty())
        firstThrow = std::string(static_cast<std::exception*>(exception)->what()) +
                     "; stack:" + CallersOnStack(&exception - 1);
    __real___cxa_throw(exception, type, destroy);
}
