/*
 * Tests the dialog helpers on real windows that are never shown: the font given to input boxes,
 * numbers kept in an edit box, and the placing of one window over another.
 */
#include "support/dialogs.h"

#include "support/gdi.h"
#include "support/numbers.h"
#include "support/window.h"

#include <gtest/gtest.h>

namespace qvrtc::test {
namespace {

OwnedWindow Popup(int x, int y, int width, int height) {
    return OwnedWindow(
        CreateWindowA("Static", "", WS_POPUP, x, y, width, height, nullptr, nullptr, nullptr, nullptr));
}

// The id travels in the menu argument, as it does for child windows. The child needs no owner
// here, since it is destroyed with its parent.
HWND AddChild(const OwnedWindow& parent, const char* className, int id) {
    return CreateWindowA(className, "", WS_CHILD, 0, 0, 50, 20, parent.Get(), ChildId(id), nullptr, nullptr);
}

TEST(Dialogs, InputBoxesGetANormalWeightFontAndKeepTheirNumbers) {
    LOGFONTA description{};
    description.lfWeight = FW_BOLD;
    const Font bold(CreateFontIndirectA(&description));
    const OwnedWindow dialog = Popup(0, 0, 100, 100);
    // Without children there is no font to make.
    EXPECT_EQ(DlgSetChildFonts(dialog.Get()), nullptr);

    const HWND label = AddChild(dialog, "Static", 1);
    const HWND edit = AddChild(dialog, "EDIT", 2);
    Send(label, WM_SETFONT, bold.Get());
    // The caller owns the font returned, so it is wrapped for deletion.
    const Font normal(DlgSetChildFonts(dialog.Get()));
    GetObjectA(normal.Get(), sizeof description, &description);
    EXPECT_EQ(description.lfWeight, FW_NORMAL);
    EXPECT_EQ(Send<HFONT>(edit, WM_GETFONT), normal.Get());
    EXPECT_EQ(Send<HFONT>(label, WM_GETFONT), bold.Get());

    NumSetDlgItemThousandths(dialog.Get(), 2, 2548);
    // The number comes back rounded to tens of thousandths.
    EXPECT_EQ(NumGetDlgItemThousandths(dialog.Get(), 2), 2550);
}

TEST(Dialogs, CentringKeepsTheWindowOnTheScreen) {
    const int right = GetSystemMetrics(SM_CXSCREEN);
    const OwnedWindow window = Popup(0, 0, 200, 100);
    const auto cornerOver = [&](int x, int y, KeepOnScreen keep) {
        // The small window is a temporary that exists just for this call.
        DlgCenterWindow(Popup(x, y, 40, 40).Get(), window.Get(), keep);
        RECT frame;
        GetWindowRect(window.Get(), &frame);
        return std::pair<int, int>(frame.left, frame.top);
    };
    // The centre of the small window is (300, 200), and half of 200 x 100 taken off gives (200,
    // 150).
    EXPECT_EQ(cornerOver(280, 180, KeepOnScreen::TopLeft), std::pair(200, 150));
    EXPECT_EQ(cornerOver(0, 0, KeepOnScreen::TopLeft), std::pair(0, 0));
    // TopLeft guards that corner alone, so 80 pixels hang over the right edge, whereas Whole moves
    // the window back by these 80.
    EXPECT_EQ(cornerOver(right - 40, 180, KeepOnScreen::TopLeft), std::pair(right - 120, 150));
    EXPECT_EQ(cornerOver(right - 40, 180, KeepOnScreen::Whole), std::pair(right - 200, 150));
}

} // namespace
} // namespace qvrtc::test
