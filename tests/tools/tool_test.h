// A visible parent for a tool window, which notes what the tool reports.
#pragma once

#include "qvrtc/char_format.h"
#include "support/window.h"
#include "tests/harness/decimal_separator.h"
#include "tests/harness/editor.h"
#include "tests/harness/modal.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace qvrtc::test {

using testing::ElementsAre;
using testing::IsEmpty;

// Numbers are written with a comma while the test runs.
class ToolTest : public testing::Test {
public:
    ToolTest();
    ~ToolTest() override;

    // Makes Tool a new window of that class, in place of the last.
    void Create(const char* windowClass, SIZE size, DWORD style = 0, void* parameter = nullptr);

    template <class Result = LRESULT, class W = WPARAM, class L = LPARAM>
    Result Tell(UINT message, W wParam = {}, L lParam = {}) const {
        return Send<Result>(Tool, message, wParam, lParam);
    }

    void Mouse(UINT message, POINT at) const { Tell(message, 0, MAKELPARAM(at.x, at.y)); }
    Picture Screen() const;

    // The codes of the tool's notifications since the last call.
    std::vector<WORD> Reported() { return std::exchange(codes_, {}); }

    HWND Parent;
    HWND Tool = nullptr;
    std::function<void(WORD code)> OnReport;
    bool Cancelled = false; // the parent has had IDCANCEL

private:
    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<WORD> codes_;
    DecimalComma comma_;
};

CharFormat FormatOf(const std::string& face, int quarterPoints, COLORREF color = 0);

} // namespace qvrtc::test
