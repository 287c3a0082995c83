/*
 * Puts the control into a real window tree, a popup Frame with a child Parent, and records what it
 * reports. The window procedure is static, so it reaches the current test through runningTest. A
 * WM_COMMAND from the control is stored in Events, and a handler in On, if there is one, supplies
 * the reply. Opening ends by clearing Events, so a test sees just what it causes itself.
 */
#include "tests/control/control_fixture.h"

namespace qvrtc {

std::ostream& operator<<(std::ostream& out, const GsEvent& event) {
    return out << "0x" << std::hex << event.Id << std::dec << testing::PrintToString(event.Arguments);
}

namespace test {
namespace {

constexpr char kHostClass[] = "ControlHost";

// Null outside a test's lifetime, which makes HostProc fall back to default handling.
ControlTest* runningTest = nullptr;

} // namespace

ControlTest::ControlTest() {
    runningTest = this;
    WNDCLASSA hostClass{};
    hostClass.lpfnWndProc = HostProc;
    hostClass.lpszClassName = kHostClass;
    // When one process runs several tests, this fails from the second on, and the first
    // registration with the same procedure stays in use.
    RegisterClassA(&hostClass);
    Frame = CreateWindowA(kHostClass, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, kPlace.right,
                          kPlace.bottom, nullptr, nullptr, nullptr, nullptr);
    Parent = CreateWindowA(kHostClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, kPlace.right,
                           kPlace.bottom, Frame, nullptr, nullptr, nullptr);
    SetForegroundWindow(Frame);
    PumpMessages();
}

ControlTest::~ControlTest() {
    // Cleared before the windows go, so that messages sent during destruction neither add events
    // nor call handlers.
    runningTest = nullptr;
    DestroyWindow(Frame);
    PumpMessages();
    // Measured after the windows are gone and against a value taken before the constructor body
    // ran, so anything the control still holds shows up as a difference.
    EXPECT_EQ(CurrentVmMemoryUse(), memoryAtStart_) << "contexts, pools, blocks, bad frees";
}

LRESULT CALLBACK ControlTest::HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlTest* const test = runningTest;
    if (test && window == test->Frame && test->OnFrameMessage) test->OnFrameMessage(message, wParam, lParam);
    if (!test || message != WM_COMMAND || LOWORD(wParam) != kControlId)
        return DefWindowProcA(window, message, wParam, lParam);
    // The arguments are copied here because the control offers them just for the duration of the
    // event. The handler below gets this local copy, since a nested event may make Events
    // reallocate.
    const Event event{HIWORD(wParam),
                      *Send<const EventArguments*>(FromParam<HWND>(lParam), RTCM_GETEVENTARGS)};
    test->Events.push_back(event);
    const auto handler = test->On.find(event.Code);
    return handler == test->On.end() ? 0 : handler->second(event.Arguments);
}

HWND ControlTest::Open(const std::function<void(ControlCreateParams&)>& adjust) {
    Params = CreateParams();
    Params.Unit = kUnitsInch;
    // Runs after the defaults are filled in, so a caller can override the unit too.
    if (adjust) adjust(Params);
    if (Create(Parent, kControlId, kPlace, Params)) SetFocus(Window());
    PumpMessages();
    Events.clear();
    return Window();
}

void ControlTest::OpenWith(const std::string& body) {
    const std::string rtf = Rtf(body);
    Open([&](ControlCreateParams& params) { params.BodyText = rtf.c_str(); });
}

void ControlTest::OpenHosted(Gridsheet& sheet, const std::string& body) {
    const std::string rtf = Rtf(body);
    sheet.Attach(Open([&](ControlCreateParams& params) {
        params.BodyText = rtf.c_str();
        params.Hosted = TRUE;
        params.ColumnList = sheet.ColumnList();
        params.ComputeList = sheet.ComputeList();
    }));
    sheet.OnEvent = [this](const GsEvent& event) {
        GridsheetEvents.push_back(event);
        return 0;
    };
}

LONG ControlTest::Number(const std::string& method, std::vector<ScriptArgument> arguments) {
    return Call(method, std::move(arguments)).Number();
}

std::string ControlTest::String(const std::string& method, std::vector<ScriptArgument> arguments) {
    // The marker tells a call that returned no text from one that returned an empty text.
    return Call(method, std::move(arguments)).Text.value_or("<no text>");
}

std::string ControlTest::Text() const {
    std::string text = WindowText(Engine()).c_str(); // the engine counts the terminator
    std::erase(text, '\r');
    return text;
}

void ControlTest::Press(int key, unsigned modifiers) {
    const HeldKeys held(modifiers);
    SetKeyDown(key, true);
    // No WM_CHAR follows, so a plain letter key types nothing; Type does that. The focus is looked
    // up again for the key-up because the key-down may have moved it.
    Send(GetFocus(), WM_KEYDOWN, key, 1);
    SetKeyDown(key, false);
    Send(GetFocus(), WM_KEYUP, key, 1);
}

void ControlTest::Type(std::string_view text) {
    // Unsigned, because a byte above 127 would otherwise be sign-extended in WPARAM.
    for (const unsigned char character : text) Send(GetFocus(), WM_CHAR, character, 1);
}

std::vector<EventArguments> ControlTest::Raised(WORD code) const {
    std::vector<EventArguments> raised;
    for (const Event& event : Events)
        if (event.Code == code) raised.push_back(event.Arguments);
    return raised;
}

std::string Rtf(const std::string& body) {
    return R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red192\green0\blue0;}\f0\fs24 )" +
           body + "}";
}

std::string RtfField(const std::string& name) {
    return R"({\field{\*\fldinst )" + name + R"(}{\fldrslt ??}})";
}

std::string NumberedLines(int count) {
    std::string body = "line 1";
    for (int line = 2; line <= count; ++line) body += "\\par line " + std::to_string(line);
    return body;
}

} // namespace test
} // namespace qvrtc
