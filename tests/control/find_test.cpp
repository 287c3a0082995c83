/*
 * Drives the find and replace dialogs as a user would and checks what ends up selected or
 * replaced. A dialog is opened by a message or menu command, filled in while it is up, and closed
 * by the last button pressed. The search it leaves behind is state that the find next and find
 * previous commands reuse, so the order of steps within a test matters.
 */
#include "resources/control_ids.h"
#include "tests/control/control_fixture.h"

namespace qvrtc::test {
namespace {

// The values are used as list indexes in the dialog's scope box, so the order must match the
// entries there; All is index 2.
enum Scope { Down, Up, All };

class FindDialogs : public ControlTest {
public:
    // Fills the dialog in and presses the buttons, of which the last must close it.
    void Use(UINT message, const char* text, const char* replacement, Scope scope, std::vector<int> buttons) {
        WithDialog([&] { Tell(message); },
                   [&](HWND dialog) {
                       SetDlgItemTextA(dialog, IDC_FIND_TEXT, text);
                       SetDlgItemTextA(dialog, IDC_FIND_REPLACEMENT, replacement);
                       SendDlgItemMessageA(dialog, IDC_FIND_SCOPE, CB_SETCURSEL, scope, 0);
                       for (const int button : buttons) Send(dialog, WM_COMMAND, button);
                   });
    }

    // Gives the one-based column of the selected match. Columns start at 1, so 0 can stand for no
    // selection.
    LONG Match() { return Number("rtcSelectedLength") ? Number("rtcSelectedColumn") : 0; }
};

TEST_F(FindDialogs, DownFindsTheFirstMatchAfterTheCaretAndTheCommandsStepOn) {
    OpenWith("cat Cat dog cat");
    // Neither stepping before any search nor a cancelled dialog may select anything.
    Tell(RTCM_FINDPREVIOUS);
    Use(RTCM_FIND, "cat", "", All, {IDCANCEL});
    EXPECT_EQ(Match(), 0);

    // The matches are at columns 1, 5 and 13. The caret is already inside the first, so Down gives
    // 5, which also shows that case is ignored by default.
    PlaceCaret(1, 2);
    Use(RTCM_FIND, "cat", "", Down, {IDOK});
    EXPECT_EQ(Match(), 5);
    // The second step stays on 13 because stepping does not wrap at the end.
    for (const auto& [message, column] : {std::pair{RTCM_FINDNEXT, 13},
                                          {RTCM_FINDNEXT, 13},
                                          {RTCM_FINDPREVIOUS, 5},
                                          {RTCM_FINDPREVIOUS, 1},
                                          {RTCM_FINDNEXT, 5}}) {
        Tell(message);
        EXPECT_EQ(Match(), column);
    }
}

TEST_F(FindDialogs, RememberTheTextAndTheBoxesButNotTheScope) {
    OpenWith("Cat cats cat");
    WithDialog([this] { Tell(WM_COMMAND, IDM_FIND); },
               [](HWND dialog) {
                   SetDlgItemTextA(dialog, IDC_FIND_TEXT, "cat");
                   CheckDlgButton(dialog, IDC_FIND_MATCH_CASE, BST_CHECKED);
                   CheckDlgButton(dialog, IDC_FIND_WHOLE_WORDS, BST_CHECKED);
                   SendDlgItemMessageA(dialog, IDC_FIND_SCOPE, CB_SETCURSEL, Down, 0);
                   Send(dialog, WM_COMMAND, IDOK);
               });
    // Match case rules out "Cat" at 1 and whole words rules out "cats" at 5, which leaves column
    // 10.
    EXPECT_EQ(Match(), 10);
    WithDialog([this] { Tell(WM_COMMAND, IDM_REPLACE); },
               [](HWND dialog) {
                   EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_FIND_TEXT)), "cat");
                   // The find dialog was closed with Down chosen, yet the scope is back at All,
                   // while the text and the whole words box carry over.
                   EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_FIND_SCOPE)), "All");
                   EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_FIND_WHOLE_WORDS));
                   SaveScreenshot(dialog, "replace_dialog");
                   Send(dialog, WM_COMMAND, IDCANCEL);
               });
}

TEST_F(FindDialogs, ReplaceTakesTheMatchThatFindNextShowed) {
    for (const auto& [scope, expected] : {std::pair{Down, "a1 a2 b3 a4"}, {Up, "a1 b2 a3 a4"}}) {
        OpenWith("a1 a2 a3 a4");
        // Column 6 is the blank after "a2": Down shows "a3" and Up shows "a2", and Replace must
        // change that very match.
        PlaceCaret(1, 6);
        Use(RTCM_REPLACE, "a", "b", scope, {IDC_FIND_NEXT, IDC_FIND_REPLACE, IDCANCEL});
        EXPECT_EQ(Text(), expected);
        // The loop opens a new window on each pass, so the old one has to go first.
        DestroyWindow(Window());
    }
}

TEST_F(FindDialogs, ReplaceAllReplacesEachMatchOnceAndEnds) {
    const struct {
        Scope Within;
        const char* Replacement;
        const char* Expected;
    } kCases[] = {
        {All, "aa", "aa baa\naaaa baab"}, {Down, "aa", "a ba\naaa baab"}, {Up, "aa", "aa baa\naaa bab"},
        {All, "a", "a ba\naa bab"},       {All, "", " b\n bb"},           {Up, "", " b\na bab"},
    };
    for (const auto& each : kCases) {
        OpenWith(R"(a ba\par aa bab)");
        PlaceCaret(2, 2);
        Use(RTCM_REPLACE, "a", each.Replacement, each.Within, {IDC_FIND_REPLACE_ALL, IDCANCEL});
        EXPECT_EQ(Text(), each.Expected);
        DestroyWindow(Window());
    }
}

TEST_F(FindDialogs, ReplaceAllKeepsItsPlaceWhileLinesWrapAnew) {
    std::string before, after;
    // Every replacement makes a word three characters longer, so lines wrap at new places while
    // the search is still running. The inserted text holds "x" twice, and neither may be replaced
    // again.
    for (int word = 0; word < 60; ++word) before += "WWWWWWWWx ", after += "WWWWWWWW x x ";
    for (const Scope scope : {Up, All}) {
        OpenWith(before);
        Press(VK_END, Ctrl);
        Use(RTCM_REPLACE, "x", " x x", scope, {IDC_FIND_REPLACE_ALL, IDCANCEL});
        std::string text = Text();
        // The text put in has no line breaks, so those that come back are from wrapping and are
        // dropped before comparing.
        std::erase(text, '\n');
        EXPECT_EQ(text, after);
        DestroyWindow(Window());
    }
}

} // namespace
} // namespace qvrtc::test
