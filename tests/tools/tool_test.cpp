/*
 * Creates a popup parent for the tool under test and takes over its window procedure, so that
 * WM_COMMAND messages from the tool end up in codes_. Create replaces the tool, a test drives it
 * through Tell or Mouse, and Reported hands over and empties the collected codes.
 */
#include "tests/tools/tool_test.h"

#include "support/dbcs.h"
#include "support/gdi.h"

namespace qvrtc::test {
namespace {

constexpr int kToolId = 42;

} // namespace

ToolTest::ToolTest()
    : Parent(CreateWindowA("Static", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 700, 400, nullptr,
                           nullptr, nullptr, nullptr)) {
    // The pointer must be in place before the procedure is swapped, because ParentProc
    // dereferences it on whatever message comes first.
    SetWindowLongPtrA(Parent, GWLP_USERDATA, ToParam(this));
    SetWindowLongPtrA(Parent, GWLP_WNDPROC, ToParam(ParentProc));
    SetForegroundWindow(Parent);
}

ToolTest::~ToolTest() {
    DestroyWindow(Parent);
}

void ToolTest::Create(const char* windowClass, SIZE size, DWORD style, void* parameter) {
    DestroyWindow(Tool);
    Tool = CreateWindowA(windowClass, "", WS_CHILD | WS_VISIBLE | style, 0, 0, size.cx, size.cy, Parent,
                         ChildId(kToolId), nullptr, parameter);
    ASSERT_TRUE(Tool);
    // Lets pending messages run first, so that notifications caused by creation are dropped with
    // the clear below.
    PumpMessages();
    codes_.clear();
}

Picture ToolTest::Screen() const {
    RedrawWindow(Tool, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const RECT client = ClientRect(Tool);
    return PictureOf(WindowDC(Tool), {client.right, client.bottom});
}

LRESULT CALLBACK ToolTest::ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& test = *FromParam<ToolTest*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // IDCANCEL differs from the tool's id, so this message still goes on to DefWindowProcA.
    if (message == WM_COMMAND && wParam == IDCANCEL) test.Cancelled = true;
    if (message != WM_COMMAND || LOWORD(wParam) != kToolId)
        return DefWindowProcA(window, message, wParam, lParam);
    test.codes_.push_back(HIWORD(wParam));
    if (test.OnReport) test.OnReport(HIWORD(wParam));
    return 0;
}

CharFormat FormatOf(const std::string& face, int quarterPoints, COLORREF color) {
    CharFormat format{static_cast<std::uint16_t>(quarterPoints), {.lfWeight = FW_NORMAL}, color};
    MbCopy(format.LogFont.lfFaceName, face);
    return format;
}

} // namespace qvrtc::test
