// The control in a host's window, reached only as a host reaches it: by exports and messages.
#pragma once

#include "host/gridsheet/gridsheet_data.h"
#include "host/script_control.h"
#include "host/vm/diagnostics.h"
#include "qvrtc/control_events.h"
#include "qvrtc/control_messages.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/engine_styles.h"
#include "support/window.h"
#include "tests/harness/held_keys.h"
#include "tests/harness/modal.h"
#include "tests/harness/surroundings.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qvrtc {

std::ostream& operator<<(std::ostream& out, const GsEvent& event);

namespace test {

struct Event {
    WORD Code;
    EventArguments Arguments;
};

// Every test ends by checking that the control has given back all that it took from the VM.
class ControlTest : public testing::Test, public host::ScriptControl {
public:
    static constexpr int kControlId = 77;
    static constexpr RECT kPlace{0, 0, 720, 360};

    ControlTest();
    ~ControlTest() override;

    // Creates the window from the properties set so far, in inches unless `adjust` says otherwise.
    HWND Open(const std::function<void(ControlCreateParams&)>& adjust = {});
    void OpenWith(const std::string& body); // of an RTF document
    void OpenHosted(Gridsheet& sheet, const std::string& body);

    HWND Engine() const { return GetDlgItem(Window(), kEngineId); }
    LONG Number(const std::string& method, std::vector<ScriptArgument> arguments = {});
    std::string String(const std::string& method, std::vector<ScriptArgument> arguments = {});
    std::string Value(const std::string& field) { return String("rtcInputFieldGetData", {field}); }
    std::string Text() const; // of the active band, with '\n' between paragraphs
    void PlaceCaret(int line, int column) { Call("rtcSelectText", {line, column, 0, 0}); }

    template <class W = WPARAM, class L = LPARAM>
    LRESULT Tell(UINT message, W wParam = {}, L lParam = {}) const {
        return Send(Window(), message, wParam, lParam);
    }

    // Input goes to the window that has the focus.
    void Press(int key, unsigned modifiers = Plain);
    void Type(std::string_view text);

    // The arguments of each event with that code so far.
    std::vector<EventArguments> Raised(WORD code) const;

    HWND Frame = nullptr;
    HWND Parent = nullptr;
    ControlCreateParams Params{};
    std::vector<Event> Events;
    std::map<WORD, std::function<LRESULT(const EventArguments&)>> On;
    std::function<void(UINT message, WPARAM wParam, LPARAM lParam)> OnFrameMessage;
    std::vector<GsEvent> GridsheetEvents;

private:
    static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    VmMemoryUse memoryAtStart_ = CurrentVmMemoryUse();
};

std::string Rtf(const std::string& body);
std::string RtfField(const std::string& name);
std::string NumberedLines(int count); // RTF paragraphs "line 1", "line 2" ...

} // namespace test
} // namespace qvrtc
