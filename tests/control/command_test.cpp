/*
 * Drives the control's editing commands by the routes a user has, namely the right-button menu,
 * shortcut keys, dialogs, the icon bar and the tab bar, and reads the outcome back through getter
 * messages and script calls. Bars come from properties such as ToolBar, which a test sets before
 * it opens the document because the window is built from them. The tests then select or place the
 * caret, act, and compare, so later steps often depend on the state that earlier ones left. The
 * last test sends the same kinds of input to a display-only control and expects no change.
 */
#include "qvrtc/char_format.h"
#include "qvrtc/tool_icon_bar.h"
#include "qvrtc/tool_tab_bar.h"
#include "resources/control_ids.h"
#include "resources/tools_ids.h"
#include "support/gdi.h"
#include "tests/control/control_fixture.h"
#include "tests/harness/mouse.h"

#include <dlgs.h>

namespace qvrtc::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Commands : public ControlTest {
public:
    HWND Bar(int id) const { return GetDlgItem(Window(), id); }

    // Opens the real menu by a right click on the engine and reads its item states while it is up.
    // The result keeps the order of the id list, which lets callers use ElementsAre. GetMenuState
    // gives all bits set for a missing item, so an absent item counts as grayed.
    std::vector<int> EnabledEditItems() {
        std::vector<int> enabled;
        WithPopup(
            "#32768", [this] { Send(Engine(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 30)); },
            [&](HWND popup) {
                const auto menu = Send<HMENU>(popup, MN_GETHMENU);
                for (const int id : {IDM_INSERT_FILE, IDM_CUT, IDM_COPY, IDM_PASTE, IDM_DELETE})
                    if (!(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED)) enabled.push_back(id);
                // A popup menu runs its own loop until it closes, so the right click above cannot
                // finish before this.
                EndMenu();
            });
        return enabled;
    }

    void ClickBold() { QueueClick(GetDlgItem(Bar(kControlIconBarId), kIconBarStyleGroup), {8, 8}); }
};

TEST_F(Commands, TheMenuOffersWhatIsPossibleAtTheCaret) {
    OpenWith("text " + RtfField("a"));
    // With nothing on the clipboard, Paste must be unavailable in the first check.
    OpenClipboard(Frame), EmptyClipboard(), CloseClipboard();
    EXPECT_THAT(EnabledEditItems(), ElementsAre(IDM_INSERT_FILE));
    // The end column is inclusive: 1 to 2 of "text " selects "te", which the copy below puts on
    // the clipboard for the final paste.
    Call("rtcSelectText", {1, 1, 1, 2});
    Tell(WM_COMMAND, IDM_COPY);
    EXPECT_THAT(EnabledEditItems(), ElementsAre(IDM_INSERT_FILE, IDM_CUT, IDM_COPY, IDM_PASTE, IDM_DELETE));
    Call("rtcInputFieldLocate", {0});
    EXPECT_THAT(EnabledEditItems(), ElementsAre(IDM_PASTE, IDM_DELETE));
    EXPECT_THAT(Raised(RTCN_RBUTTONDOWN), testing::IsEmpty());

    // The located field is what gets deleted. That leaves "text ", and pasting "te" there gives
    // "text te".
    Tell(WM_COMMAND, IDM_DELETE);
    Tell(WM_COMMAND, IDM_PASTE);
    EXPECT_EQ(Text(), "text te");
}

TEST_F(Commands, InsertFileTakesOnlyAnRtfNameAsRtf) {
    Open();
    // Both files hold the same RTF. The extension decides, whatever its case: "letter.RTF" shows
    // just "chosen", while "letter.rtx" comes in as plain text with its RTF source visible.
    for (const auto& [name, asText] : {std::pair{"letter.RTF", false}, {"letter.rtx", true}}) {
        PutFile(name, Rtf("chosen"));
        Tell(RTCM_NEWDOCUMENT);
        WithDialog([&] { EXPECT_EQ(Tell(WM_COMMAND, IDM_INSERT_FILE), 1); },
                   [&](HWND dialog) {
                       // The common file dialog has its name box under one of these two ids,
                       // depending on its style, so both are tried.
                       for (const int box : {edt1, cmb13}) SetDlgItemTextA(dialog, box, name);
                       PostMessageA(dialog, WM_COMMAND, IDOK, 0);
                   });
        EXPECT_THAT(Text(), HasSubstr("chosen"));
        EXPECT_EQ(Text().starts_with("{\\rtf"), asText);
    }
}

TEST_F(Commands, ShortcutsFormatTheSelection) {
    OpenWith("text");
    Press('A', Ctrl);
    // The rows run in order on one selection and build on each other: bold, then bold with
    // superscript, then superscript alone, which Ctrl and plus replaces by subscript. Text length
    // includes the terminator, so cutting "text" leaves 1 and undo brings back 5.
    const struct {
        int Key;
        unsigned Modifiers;
        UINT Getter;
        LRESULT Expected;
    } kSteps[] = {
        {'B', Ctrl, SBM_GETCHARSTYLE, kStyleBold},
        {VK_OEM_PLUS, Ctrl | Shift, SBM_GETCHARSTYLE, kStyleBold | kStyleSuperscript},
        {'B', Ctrl, SBM_GETCHARSTYLE, kStyleSuperscript},
        {VK_OEM_PLUS, Ctrl, SBM_GETCHARSTYLE, kStyleSubscript},
        {'U', Plain, SBM_GETCHARSTYLE, kStyleSubscript},
        {'I', Ctrl, SBM_GETCHARSTYLE, kStyleSubscript | kStyleItalic},
        {'E', Ctrl, SBM_GETALIGNMENT, 2},
        {'R', Ctrl, SBM_GETALIGNMENT, 1},
        {'5', Ctrl, SBM_GETSPACING, 1},
        {'8', Ctrl, SBM_GETTABSVISIBLE, 0},
        {'8', Ctrl | Shift, SBM_GETTABSVISIBLE, 1},
        {'X', Ctrl, WM_GETTEXTLENGTH, 1},
        {'Z', Ctrl, WM_GETTEXTLENGTH, 5},
        {VK_F2, Ctrl, SBM_ISPREVIEW, 1},
    };
    for (const auto& step : kSteps) {
        Press(step.Key, step.Modifiers);
        EXPECT_EQ(Send(Engine(), step.Getter), step.Expected) << "key " << step.Key;
    }
}

TEST_F(Commands, AltGrIsNoShortcut) {
    OpenWith("text");
    const HeldKeys restore(Plain);
    // Windows reports AltGr as Ctrl and Alt together, so with this key down the Ctrl+E below
    // stands for AltGr+E and must not change the alignment.
    SetKeyDown(VK_MENU, true);
    Press('E', Ctrl);
    EXPECT_EQ(Number("rtcGetAlignment"), 0);
}

TEST_F(Commands, TheFontAndParagraphDialogsActOnTheText) {
    Set("RulerBar", true);
    OpenWith("text");
    Press('A', Ctrl);
    const auto checkAndAccept = [](int button) {
        return [button](HWND dialog) {
            SendDlgItemMessageA(dialog, button, BM_CLICK, 0, 0);
            // Posted rather than sent, so that this handler returns before the dialog closes.
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        };
    };
    WithDialog([this] { Press('D', Ctrl); }, checkAndAccept(IDC_FONT_BOLD));
    EXPECT_EQ(Tell(RTCM_GETCHARSTYLE), kStyleBold);
    // Accepting the font dialog must leave the size alone: 24 half-points, as set by Rtf().
    EXPECT_THAT(String("rtcCopyRTF"), HasSubstr("\\fs24"));
    WithDialog([this] { Send(Bar(kControlRulerId), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 5)); },
               checkAndAccept(IDC_PARA_ALIGN_CENTER));
    EXPECT_EQ(Number("rtcGetAlignment"), 1);
}

TEST_F(Commands, TheIconBarSetsTheStyleAndFollowsTheCaret) {
    Set("ToolBar", true);
    OpenWith("one two");
    Call("rtcSelectText", {1, 1, 1, 3});
    ClickBold();
    EXPECT_TRUE(Number("rtcGetText", {0}));
    EXPECT_EQ(GetFocus(), Engine());
    // Column 7 lies in the plain "two" and column 2 in the bold "one", so the bar has to change on
    // both moves.
    for (const auto& [column, style] : {std::pair{7, 0}, {2, 1}}) {
        PlaceCaret(1, column);
        EXPECT_EQ(Send(Bar(kControlIconBarId), IBM_GETSTYLE), style);
    }
}

TEST_F(Commands, TheTabBarPlacesMovesAndRemovesStopsAndIndents) {
    Set("TabBar", true);
    Set("ToolBar", true);
    OpenWith("text");
    const HWND bar = Bar(kControlTabBarId);
    const int inch = GetDeviceCaps(WindowDC(nullptr), LOGPIXELSX);
    const auto drag = [&](POINT from, POINT to) {
        SendDrag(bar, from, to);
        return String("rtcCopyRTF", {false});
    };
    Send(Bar(kControlIconBarId), IBM_SETTABKIND, 1);
    // Setting the kind by message is followed by the notification that the bar would send, so that
    // the control learns of it.
    Tell(WM_COMMAND, MAKEWPARAM(kControlIconBarId, IBN_TABKIND));
    // Press and release at one point place a stop. Two inches are 2 * 1440 = 2880 twips.
    EXPECT_THAT(drag({2 * inch, 8}, {2 * inch, 8}), HasSubstr("\\tqr\\tx2880"));
    // Grabbing one pixel beside the stop still catches it. Three inches are 4320 twips, and a
    // pixel less at 96 dpi is 4305, so the pattern accepts 43 and two more digits.
    EXPECT_THAT(drag({2 * inch - 1, 8}, {3 * inch - 1, 8}), testing::ContainsRegex("tqr.tx43\\d\\d"));
    // Releasing well below the bar removes the stop.
    EXPECT_THAT(drag({3 * inch - 1, 8}, {3 * inch, 80}), Not(HasSubstr("\\tx")));
    drag({1, 12}, {inch + 1, 12});
    EXPECT_NEAR(Number("rtcGetParagraphSetting", {1}), 1000, 20);
}

TEST_F(Commands, DisplayOnlyStopsTheUserButNotTheScript) {
    for (const char* property : {"ToolBar", "TabBar"}) Set(property, true);
    OpenWith("text " + RtfField("a"));
    // Gives Ctrl+Z something to undo, just as the located field gives Delete a target; otherwise
    // these would pass without testing anything.
    Type("typed ");
    Call("rtcInputFieldLocate", {0});
    Set("DisplayOnly", true);
    // Comes last because the typing above has already marked the text as modified.
    Set("Modified", false);

    for (const int key : {'E', '2', 'Z', 'B', 'V'}) Press(key, Ctrl);
    Tell(WM_COMMAND, IDM_DELETE);
    ClickBold();
    QueueClick(Bar(kControlTabBarId), {100, 8});
    EXPECT_FALSE(Get("Modified").Number());
    EXPECT_THAT(Text(), HasSubstr("typed"));
    EXPECT_EQ(Send(Bar(kControlIconBarId), IBM_GETSTYLE), 0);

    Call("rtcSetAlignment", {2});
    EXPECT_EQ(Number("rtcGetAlignment"), 2);
}

} // namespace
} // namespace qvrtc::test
