/*
 * Drives the print preview as a user would, through its panel's fields and page buttons, and
 * checks the page shown, the margins and the state of the window afterwards. The fixture sets up a
 * document of three pages; Open switches the preview on, and the helpers then reach the panel
 * through the engine's preview window, so they work only while that is open. Messages are pumped
 * after each action, so that posted work and painting are done before the results are read. The
 * last tests make the preview fail, hand its drawing to the host, or close it from within its own
 * painting.
 */
#include "resources/engine_ids.h"
#include "support/numbers.h"
#include "tests/engine/layout/document.h"
#include "tests/harness/modal.h"
#include "tests/harness/mouse.h"
#include "tests/harness/sample_pictures.h"

#include <gtest/gtest.h>

namespace qvrtc::test {
namespace {

class Preview : public testing::Test {
protected:
    // The low word is the horizontal value, the high word the vertical one. On paper of 8500 by
    // 11000 this leaves 8500 - 1000 - 6500 = 1000 on the right and 11000 - 1234 - 8766 = 1000 at
    // the bottom.
    Preview() : document_(Editor::kUsualStyle | SBS_HEADFOOT, {760, 560}) {
        document_.Send(SBM_SETMARGINS, 0, MAKELONG(1000, 1234));
        document_.Send(SBM_SETTEXTAREA, 0, MAKELONG(6500, 8766));
        document_.SetNumberedLines(130);
    }

    // ASSERT_TRUE leaves only this method when it fails; the test that called it runs on.
    void Open() {
        ASSERT_TRUE(document_.Send(SBM_TOGGLEPREVIEW));
        PumpMessages();
    }

    // Looks among the direct children of the preview window. With a null parent FindWindowExA
    // would search the desktop's children, so the preview must be open.
    HWND Child(const char* windowClass) const {
        return FindWindowExA(document_.Engine().PreviewWnd, nullptr, windowClass, nullptr);
    }
    // "#32770" is the system's window class for dialogs.
    HWND Panel() const { return Child("#32770"); }
    std::string Item(int id) const { return ItemText(Panel(), id); }
    // The page position counts from 0, the panel from 1.
    int Page() const { return LOWORD(document_.Send(SBM_GETPAGEPOS)) + 1; }

    // The text is put in without keystrokes; it is the key after it that commits or drops it. The
    // field has the focus by then. Return and Tab commit, Escape restores the old value.
    void Enter(int id, const std::string& text, int key = VK_RETURN) {
        SetFocus(GetDlgItem(Panel(), id));
        SetDlgItemTextA(Panel(), id, text.c_str());
        document_.Press(key);
        PumpMessages();
    }

    // Quarter 1 is the middle of the left half, which turns back, and quarter 3 the middle of the
    // right half, which turns forward. In a group 80 pixels wide they are at 20 and 60.
    void ClickPageButton(int quarter) {
        const HWND group = GetDlgItem(Panel(), IDC_PAGE_BUTTONS);
        const RECT client = ClientRect(group);
        SendClick(group, {client.right * quarter / 4, client.bottom / 2});
        PumpMessages();
    }

    Document document_;
};

TEST_F(Preview, ShowsThePageWhereItWillPrint) {
    document_.SetFace("Times New Roman");
    document_.SetPaneText(Pane::Header, "The header");
    document_.SetPaneText(Pane::Footer, "The footer");
    // The preview opens on the page of the caret, which is why the caret goes to the end first and
    // the last page number is expected.
    document_.Send(SBM_CARETTOEND);
    document_.Type("\n");
    document_.InsertPicture({96, 96});
    document_.InsertMetafile({96, 96});
    const int pages = document_.Paginate();
    Open();
    SaveScreenshot(document_.Window(), "preview");
    EXPECT_EQ(Item(IDC_PAGE_NUMBER), std::to_string(pages));

    // The display's DC counts in printer units.
    document_.Send(SBM_CARETTOEND);
    const HDC dc = document_.Send<HDC>(SBM_GETPRINTERDC);
    // The pictures are one inch square, 96 pixels on the screen and 600 printer dots here. The
    // left margin of 1000 puts the first at x = 600, counted from the edge of the paper, and the
    // second follows at 1200. The caret's offset is relative to the body, so the header's bottom
    // is added.
    const int top =
        document_.Send<const RECT*>(SBM_GETHEADERRECT)->bottom + document_.Send(SBM_GETCARETPAGEOFFSET);
    EXPECT_EQ(QuartersAt(dc, {600, top, 1200, top + 600}), kQuarters);
    EXPECT_EQ(QuartersAt(dc, {1200, top, 1800, top + 600}), kQuarters);
}

TEST_F(Preview, ButtonsAndPageNumberTurnPages) {
    Open();
    // Turning back on the first page stays there. Typed numbers are held to the range too: 99
    // gives the last page, 3, and 0 gives page 1.
    ClickPageButton(1);
    EXPECT_EQ(Page(), 1);
    ClickPageButton(3);
    EXPECT_EQ(Item(IDC_PAGE_NUMBER), "2");
    Enter(IDC_PAGE_NUMBER, "99");
    EXPECT_EQ(Item(IDC_PAGE_NUMBER), "3");
    ClickPageButton(1);
    EXPECT_EQ(Page(), 2);
    Enter(IDC_PAGE_NUMBER, "3", VK_ESCAPE);
    EXPECT_EQ(Item(IDC_PAGE_NUMBER), "2");
    Enter(IDC_PAGE_NUMBER, "0", VK_TAB);
    EXPECT_EQ(Page(), 1);
}

TEST_F(Preview, ThePanelChangesTheMarginsThatLeaveRoomForText) {
    Open();
    EXPECT_EQ(NumGetDlgItemThousandths(Panel(), IDC_PAPER_WIDTH), 8500);
    Enter(IDC_MARGIN_LEFT, "2");
    Enter(IDC_MARGIN_BOTTOM, "5.5");
    // 7.5 inches and the right margin of 1 would use up the whole width of 8.5, so the left margin
    // stays at 2.
    Enter(IDC_MARGIN_LEFT, "7.5");
    Enter(IDC_MARGIN_RIGHT, "3", VK_ESCAPE);
    // Committing the shown text unchanged must not disturb the top margin of 1234.
    Enter(IDC_MARGIN_TOP, Item(IDC_MARGIN_TOP), VK_TAB);
    EXPECT_EQ(NumGetDlgItemThousandths(Panel(), IDC_MARGIN_LEFT), 2000);
    EXPECT_EQ(document_.Send(SBM_GETMARGINS), MAKELONG(2000, 1234));
    EXPECT_EQ(document_.Send(SBM_GETRIGHTBOTTOMMARGINS), MAKELONG(1000, 5500));
    // The body is now 11000 - 1234 - 5500 = 4266 high instead of 8766, so the three pages become
    // more than four.
    EXPECT_GT(document_.Engine().PageCount, 4);
}

TEST_F(Preview, ClosingGivesTheWindowBack) {
    const Picture before = document_.Repainted();
    const LONG style = GetWindowLongA(document_.Window(), GWL_STYLE);
    Open();
    EXPECT_FALSE(GetWindowLongA(document_.Window(), GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
    document_.Resize({0, 0});
    // The preview has removed both scroll bars. Their sizes are added so that, once they are back,
    // 760 by 560 is left and the picture can equal the one taken before.
    document_.Resize({760 + GetSystemMetrics(SM_CXVSCROLL), 560 + GetSystemMetrics(SM_CYHSCROLL)});
    document_.Press(VK_F2, Ctrl);
    PumpMessages();
    EXPECT_FALSE(document_.Send(SBM_ISPREVIEW));
    EXPECT_EQ(GetWindowLongA(document_.Window(), GWL_STYLE), style);
    EXPECT_TRUE(document_.Screen() == before);
    EXPECT_EQ(GetFocus(), document_.Window());
    EXPECT_TRUE(document_.Engine().StateFlags.CaretShown);
}

TEST_F(Preview, OneThatCannotBeCreatedLeavesTheWindowAsItWas) {
    const Picture before = document_.Repainted();
    const LONG style = GetWindowLongA(document_.Window(), GWL_STYLE);
    {
        // A CBT hook that returns nonzero for HCBT_CREATEWND makes the creation of a window fail,
        // here on this thread alone. The block ends the hook's life before messages are pumped and
        // the window is painted again.
        const HOOKPROC refuse = [](int code, WPARAM, LPARAM)
                                    CALLBACK -> LRESULT { return code == HCBT_CREATEWND; };
        const UniqueHandle<HHOOK, UnhookWindowsHookEx> hook(
            SetWindowsHookExA(WH_CBT, refuse, nullptr, GetCurrentThreadId()));
        EXPECT_FALSE(document_.Send(SBM_TOGGLEPREVIEW));
    }
    PumpMessages();
    EXPECT_FALSE(document_.Send(SBM_ISPREVIEW));
    EXPECT_EQ(GetWindowLongA(document_.Window(), GWL_STYLE), style);
    EXPECT_TRUE(document_.Repainted() == before);
}

TEST_F(Preview, TheHostMayRenderThePageItself) {
    // The callback is a plain function pointer and cannot capture, so the block is copied to a
    // static for reading after the call.
    static PrintPageBlock rendered;
    PreviewParams params{.Render = [](HWND, PrintPageBlock* block) CALLBACK { rendered = *block; }};
    document_.Send(SBM_CARETTOEND);
    ASSERT_TRUE(document_.Send(SBM_PREVIEW, 0, &params));
    PumpMessages();
    // The caret is at the end, hence page 3. Unary plus passes a copy of the field, because the
    // macro would otherwise bind a reference to it.
    EXPECT_EQ(+rendered.FirstPage, 3);
    EXPECT_EQ(+rendered.Rect.left, 600);
    EXPECT_EQ(document_.Count(SBN_PRINTHEADER), 0);
}

// The handlers run while the preview paints its page. The first closes the preview, the second
// destroys the whole window; in both cases the painting must come back without its window, and no
// print job may stay behind.
TEST_F(Preview, TheParentMayCloseItOrDestroyTheWindowWhileItPaints) {
    document_.On[SBN_PRINTHEADER] = [&] { return document_.Send(SBM_TOGGLEPREVIEW), 0; };
    Open();
    EXPECT_FALSE(document_.Send(SBM_ISPREVIEW));
    document_.On[SBN_PRINTHEADER] = [&] { return DestroyWindow(document_.Window()), 0; };
    Open();
    EXPECT_FALSE(IsWindow(document_.Window()));
    EXPECT_FALSE(PrnJobRunning());
}

} // namespace
} // namespace qvrtc::test
