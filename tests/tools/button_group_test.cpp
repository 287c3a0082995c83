#include "qvrtc/tool_button_group.h"
#include "resources/art_ids.h"
#include "tests/harness/mouse.h"
#include "tests/tools/tool_test.h"
#include "tools/button_group/button_layout.h"
#include "tools/drawing.h"

namespace qvrtc::test {
namespace {

constexpr POINT kOutside{300, 200};

class ButtonGroup : public ToolTest {
public:
    ButtonGroupBlock<3> Block(std::uint16_t style) const {
        ButtonGroupBlock<3> block{{3, static_cast<std::uint16_t>(style | BTNS_FITITEMS), 60, 24}};
        for (ButtonItemParams& item : block.Items)
            item = {BTNI_ENABLED,
                    "",
                    Pictures[IDB_PAGE_NEXT],
                    Pictures[IDB_PAGE_NEXT_OFF],
                    BTNA_VCENTER,
                    BTNA_VCENTER | BTNA_SINGLELINE};
        lstrcpyA(block.Items[1].Text, "&Two");
        lstrcpyA(block.Items[2].Text, "T&hree");
        if (style & BTNS_RADIO) block.Items[0].Flags |= BTNI_PRESSED;
        return block;
    }

    void Open(std::uint16_t style) {
        auto block = Block(style);
        Create(kButtonGroupClass, {200, 32}, 0, &block);
    }

    static POINT At(int item) { return {35 + 65 * item, 16}; }

    std::string Pressed() const {
        std::string marks;
        for (int item = 0; item < 3; ++item) marks += Tell(BTNM_GETPRESSED, item) ? 'x' : '-';
        return marks;
    }

    BitmapSet Pictures{IDB_PAGE_NEXT, IDB_PAGE_NEXT_OFF};
};

TEST_F(ButtonGroup, EachStyleAnswersClicksInItsOwnWay) {
    const struct {
        std::uint16_t Style;
        std::vector<std::string> After;
    } cases[] = {
        {BTNS_RADIO, {"-x-", "--x", "--x"}},
        {BTNS_CHECK, {"-x-", "-xx", "-x-"}},
        {BTNS_RADIOOPTIONAL, {"-x-", "--x", "---"}},
        {BTNS_PUSH, {"---", "---", "---"}},
    };
    for (const auto& [style, after] : cases) {
        SCOPED_TRACE(style);
        Open(style);
        std::vector<LRESULT> current;
        std::vector<std::string> seen;
        OnReport = [&](WORD) { current.push_back(Tell(BTNM_GETCURRENT)); };
        for (const int item : {1, 2, 2}) {
            SendClick(Tool, At(item));
            seen.push_back(Pressed());
        }
        EXPECT_EQ(seen, after);
        EXPECT_THAT(current, ElementsAre(1, 2, 2));
        EXPECT_EQ(Tell(BTNM_GETCURRENT), style == BTNS_PUSH ? -1 : 2);
    }
}

TEST_F(ButtonGroup, LeavingTheItemOrLosingTheMouseTakesThePressBack) {
    for (const std::uint16_t style : {BTNS_RADIO, BTNS_CHECK, BTNS_RADIOOPTIONAL, BTNS_PUSH}) {
        SCOPED_TRACE(style);
        Open(style);
        const std::string before = Pressed();
        const LRESULT current = Tell(BTNM_GETCURRENT);
        Mouse(WM_LBUTTONDOWN, At(1));
        Mouse(WM_MOUSEMOVE, At(2));
        EXPECT_EQ(Pressed(), before);
        Mouse(WM_MOUSEMOVE, At(1));
        EXPECT_EQ(Pressed(), "-x-");
        Mouse(WM_LBUTTONUP, kOutside);
        EXPECT_EQ(GetCapture(), nullptr);

        Mouse(WM_LBUTTONDOWN, At(2));
        ReleaseCapture();
        Mouse(WM_LBUTTONUP, At(2));
        EXPECT_EQ(Pressed(), before);
        EXPECT_EQ(Tell(BTNM_GETCURRENT), current);
        EXPECT_THAT(Reported(), IsEmpty());
    }
}

TEST_F(ButtonGroup, TheKeyboardReachesEnabledItemsOnly) {
    Open(BTNS_CHECK | BTNS_FOCUSFRAME);
    SendClick(Tool, At(0));
    Tell(BTNM_ENABLE, FALSE, 1);
    Tell(WM_KEYDOWN, VK_TAB);
    Tell(WM_KEYDOWN, VK_SPACE);
    Tell(WM_KEYDOWN, VK_SPACE, MAKELPARAM(1, KF_REPEAT));
    Tell(WM_SYSKEYDOWN, 'T');
    Tell(WM_SYSKEYDOWN, VK_NUMPAD8); // the code of an "h"
    EXPECT_EQ(Pressed(), "x-x");
    SaveScreenshot(Tool, "button_group");
    Tell(WM_SYSKEYDOWN, 'H');
    EXPECT_EQ(Pressed(), "x--");
    EXPECT_EQ(Reported().size(), 3u);

    Open(BTNS_PUSH);
    SendClick(Tool, At(1));
    Reported();
    Tell(WM_KEYDOWN, VK_SPACE);
    EXPECT_EQ(Pressed(), "-x-");
    EXPECT_THAT(Reported(), IsEmpty());
    Tell(WM_KEYUP, VK_SPACE);
    EXPECT_THAT(Reported(), ElementsAre(BTNN_CLICKED));
}

TEST_F(ButtonGroup, ShiftTabWalksBackOutOfItAndEscapeCancelsItsDialog) {
    const HWND before = CreateWindowA("Button", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 50, 20, 20, Parent,
                                      nullptr, nullptr, nullptr);
    Open(BTNS_CHECK);
    SendClick(Tool, At(1));
    {
        const HeldKeys held(Shift);
        Tell(WM_KEYDOWN, VK_TAB);
        Tell(WM_KEYDOWN, VK_SPACE);
        EXPECT_EQ(Pressed(), "xx-");
        Tell(WM_KEYDOWN, VK_TAB);
        EXPECT_EQ(GetFocus(), before);
    }
    Tell(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_TRUE(Cancelled);
}

TEST_F(ButtonGroup, MessagesChangeItemsSilentlyAndIgnoreBadIndices) {
    Create(kButtonGroupClass, {200, 32});
    Tell(WM_SIZE);
    const auto block = Block(BTNS_RADIO);
    Tell(BTNM_RESET, 0, &block);
    const Picture fresh = Screen();

    for (const int item : {-2, 3}) {
        Tell(BTNM_SETPRESSED, item, TRUE);
        Tell(BTNM_SETTEXT, item, "bad");
        Tell(BTNM_ENABLE, FALSE, item);
    }
    EXPECT_TRUE(Screen() == fresh);
    Tell(BTNM_ENABLE, FALSE, 0);
    EXPECT_FALSE(Screen() == fresh);
    Tell(BTNM_ENABLE, TRUE, 0);
    Tell(BTNM_SETTEXT, -1, "");
    Tell(BTNM_SETTEXT, 1, "&Two");
    Tell(BTNM_SETTEXT, 2, "T&hree");
    EXPECT_TRUE(Screen() == fresh);

    Tell(BTNM_SETPRESSED, 2, TRUE);
    EXPECT_EQ(Pressed(), "--x");
    EXPECT_THAT(Reported(), IsEmpty());
}

TEST_F(ButtonGroup, TheParentMayDestroyItWhileNotified) {
    Open(BTNS_PUSH);
    OnReport = [&](WORD) { DestroyWindow(Tool); };
    SendClick(Tool, At(0));
    EXPECT_FALSE(IsWindow(Tool));
}

TEST(ButtonLayout, SpreadsAndTilesItemsOverTheClientArea) {
    const auto corners = [](const RECT& r) { return std::vector<LONG>{r.left, r.top, r.right, r.bottom}; };
    EXPECT_THAT(corners(SpreadButtons(4, {20, 20}, {100, 25})[0]), ElementsAre(3, 1, 25, 23));
    EXPECT_THAT(corners(SpreadButtons(4, {20, 20}, {46, 46})[3]), ElementsAre(23, 23, 45, 45));
    EXPECT_THAT(corners(TileButtons(4, {102, 82})[3]), ElementsAre(52, 42, 100, 80));
    EXPECT_THAT(SpreadButtons(0, {20, 20}, {100, 25}), IsEmpty());
}

} // namespace
} // namespace qvrtc::test
