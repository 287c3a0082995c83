// The messages of Windows itself: input, focus and text.
#include "engine/window/messages/message_table.h"
#include "qvrtc/char_format.h"
#include "qvrtc/object_blocks.h"
#include "support/dbcs.h"
#include "support/gdi.h"
#include "tests/harness/editor.h"

#include <gmock/gmock.h>

#include <set>

namespace qvrtc::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The structure starts out zeroed apart from its size, so the answer is null when no window of
// this thread has a caret.
HWND CaretOwner() {
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(GetCurrentThreadId(), &info);
    return info.hwndCaret;
}

TEST(MessageTable, NumbersAreUniqueAndOthersAreLeftToWindows) {
    std::set<UINT> numbers;
    for (const MessageRow& row : EngineMessages()) EXPECT_TRUE(numbers.insert(row.Id).second) << row.Id;
    Editor editor;
    EXPECT_EQ(editor.Send(SBM_RESERVED3), 1);
    EXPECT_EQ(editor.Send(1300), 0);
    EXPECT_EQ(editor.Send(WM_APP), 0);
    EXPECT_EQ(editor.Send(WM_GETDLGCODE), 0x84);
}

TEST(MessageTable, EveryMessageSurvivesNullParametersWithAndWithoutADocument) {
    for (const bool withDocument : {true, false}) {
        Editor editor(Editor::kUsualStyle | SBS_HEADFOOT);
        for (const MessageRow& row : EngineMessages()) {
            SCOPED_TRACE(row.Id);
            // Each row starts from the same text. The new document also brings one back after the
            // WM_ENDSESSION of the round before, so it has to come first.
            editor.Send(SBM_NEWDOCUMENT);
            editor.SetText("some\ntext");
            if (!withDocument) editor.Send(WM_ENDSESSION, TRUE);
            editor.Send(row.Id);
            if (editor.Send(SBM_ISPREVIEW)) editor.Send(SBM_TOGGLEPREVIEW);
        }
        EXPECT_EQ(editor.Count(SBN_CREATEFAILED), 0);
    }
}

TEST(MessageTable, AnswersByTheSharedConventions) {
    Editor editor;
    editor.Type("ab");
    // MAKEWORD puts the field's number into the low byte and its attributes into the high byte.
    // The field goes in behind "ab", so it begins at column 2.
    editor.Send(SBM_INSERTFIELD2, MAKEWORD(11, FieldAttrVisible), "name");
    editor.MoveTo({0, 2});
    char text[8];
    // While a field is locked, both questions about field text answer -1, which keeps a refusal
    // apart from an empty text.
    ASSERT_NE(editor.Send(SBM_LOCKFIELD, 11), 0);
    EXPECT_EQ(editor.Send(SBM_GETFIELDTEXT, 0, text), -1);
    EXPECT_EQ(editor.Send(SBM_GETFIELDTEXTLENGTH), -1);
    editor.Send(SBM_UNLOCKFIELD);
    EXPECT_EQ(editor.Send(SBM_GETFIELDTEXTLENGTH), 2);

    // Pairs come back in one buffer, which the next pair overwrites.
    const auto* caret = editor.Send<const ResultPair*>(SBM_GETCARETPOS);
    // The pair was filled for a caret at column 2. Asking for the start of the selection returns
    // the same address, so the old pointer now reads column 0. A caller has to copy a pair before
    // it asks for the next.
    editor.Select({0, 0}, {0, 1});
    EXPECT_EQ(editor.Send<const ResultPair*>(SBM_GETSELSTART), caret);
    EXPECT_EQ(caret->Column, 0u);
    editor.Send(SBM_MOVECARET, 0, 0);
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 1}));
    EXPECT_EQ(editor.SelectedText(), "");

    // Typing has already marked the document as modified, so the mark is cleared first. Of the two
    // calls that set it, only the one that changes it notifies.
    editor.Send(SBM_SETMODIFY, 0);
    editor.TakeNotifications();
    for (int i = 0; i < 2; ++i) editor.Send(SBM_SETMODIFY, 1);
    EXPECT_EQ(editor.Count(SBN_MODIFIED), 1);

    Editor withoutUndo(SBS_NOTIFYINPUT);
    withoutUndo.Type("ab");
    EXPECT_EQ(withoutUndo.Send(SBM_GETUNDOTYPE, 0), -1);
    EXPECT_EQ(editor.Send(SBM_GETUNDOTYPE, 99), -1);
}

TEST(MessageTable, AnOpenFieldEditorKeepsTheDocumentAsItIs) {
    Editor editor;
    editor.Type("ab");
    editor.Send(SBM_INSERTFIELD2, MAKEWORD(11, FieldAttrVisible | FieldAttrEditable), "name");
    editor.MoveTo({0, 2});
    // Typing at an editable field opens the field editor, and the document then reports itself
    // read-only. Without that the rest would test nothing, hence the ASSERT.
    editor.Type("v");
    ASSERT_EQ(editor.Send(SBM_GETREADONLY), 1);
    const std::string text = editor.Text();
    const LRESULT width = editor.Send(SBM_GETTEXTWIDTH);

    EXPECT_EQ(editor.Send(WM_SETTEXT, 0, "gone"), 0);
    EXPECT_EQ(editor.Send(SBM_REPLACESEL, 0, "more"), 0);
    EXPECT_EQ(editor.Send(SBM_DELETEFIELD), 0);
    EXPECT_EQ(editor.Send(SBM_TOGGLEPAGEBREAK), 0);
    editor.Send(SBM_SETTEXTWIDTH, 500);
    editor.Send(SBM_CARETTOSTART);
    editor.Send(SBM_REFITCARET);
    editor.Send(SBM_INSERTTAB);
    EXPECT_EQ(editor.Text(), text);
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 2}));
    EXPECT_EQ(editor.Send(SBM_GETTEXTWIDTH), width);
}

TEST(InputEvents, TheParentSwallowsKeysButNotTheirRelease) {
    Editor editor;
    editor.Type("ab");
    // A true answer takes the key away from the editor. Backspace is taken and Left is not, so
    // both letters stay, the caret goes from column 2 to 1, and the one SBN_MODIFIED comes from
    // the typing.
    editor.On[SBN_KEYDOWN] = [&] { return editor.Send(SBM_GETNOTIFYWPARAM) == VK_BACK; };
    editor.On[SBN_KEYUP] = [] { return 1; };
    editor.Press(VK_BACK);
    editor.Press(VK_LEFT);
    EXPECT_EQ(editor.Text(), "ab");
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 1}));
    EXPECT_EQ(editor.Count(SBN_MODIFIED), 1);
    EXPECT_EQ(editor.Notifications.back(), SBN_KEYUP);
    EXPECT_EQ(editor.Count(SBN_POSITIONEND), 1);
}

TEST(InputEvents, AreOfferedOnlyWhenAskedForAndAClickOnlyInsideTheText) {
    const auto events = [](DWORD style) {
        Editor editor(style);
        // Moves the text 20 pixels to the right, so that x = 5 lies beside it and x = 25 in it.
        // Both releases are reported, but only the second makes an SBN_CLICK.
        editor.Send(SBM_SETVIEWORIGIN, 0, MAKELONG(20, 0));
        editor.TakeNotifications();
        editor.Type("a");
        editor.Send(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        editor.Send(WM_LBUTTONUP, 0, MAKELPARAM(25, 5));
        editor.Send(WM_RBUTTONDOWN);
        std::erase_if(editor.Notifications, [](WORD code) { return code < SBN_KEYDOWN || code > SBN_CLICK; });
        return editor.Notifications;
    };
    EXPECT_THAT(events(0), IsEmpty());
    EXPECT_THAT(events(SBS_NOTIFYINPUT),
                ElementsAre(SBN_CHAR, SBN_LBUTTONUP, SBN_LBUTTONUP, SBN_CLICK, SBN_RBUTTONDOWN));
}

// Windows hands Alt+Space in a child window on to its parent.
TEST(InputEvents, SystemKeysGoOnToWindowsAlsoWithoutADocument) {
    // A window procedure cannot capture anything, so the count and the previous procedure have to
    // be static.
    static int relayed;
    static WNDPROC parentProc;
    for (const bool withDocument : {true, false}) {
        SCOPED_TRACE(withDocument);
        Editor editor;
        if (!withDocument) editor.Send(WM_ENDSESSION, TRUE);
        relayed = 0;
        parentProc = reinterpret_cast<WNDPROC>(
            SetWindowLongA(editor.Parent(), GWL_WNDPROC,
                           ToParam(+[](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                               if (message != WM_SYSCHAR)
                                   return CallWindowProcA(parentProc, window, message, wParam, lParam);
                               ++relayed;
                               return 0;
                           })));
        // KF_ALTDOWN belongs to the high word of lParam, hence the shift. This first key reaches
        // the parent; the second is swallowed by the SBN_SYSCHAR handler, which leaves one in all.
        editor.Send(WM_SYSCHAR, ' ', KF_ALTDOWN << 16);
        editor.On[SBN_SYSCHAR] = [] { return 1; };
        editor.Send(WM_SYSCHAR, ' ', KF_ALTDOWN << 16);
        SetWindowLongA(editor.Parent(), GWL_WNDPROC, ToParam(parentProc));
        EXPECT_EQ(relayed, 1);
    }
}

TEST(InputEvents, TheActivatingClickIsEatenAndPostedAgain) {
    Editor editor;
    const LPARAM click = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    // These are in the queue before the activation, and none of them may come through. The left
    // one is there twice, so removing just the first of a kind is not enough.
    for (const UINT doubleClick : {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_LBUTTONDBLCLK})
        PostMessageA(editor.Window(), doubleClick, MK_LBUTTON, 0);
    EXPECT_EQ(editor.Send(WM_MOUSEACTIVATE, GetDesktopWindow(), click), MA_ACTIVATEANDEAT);
    // Goes into the queue behind the button press that the activation has posted, so that the
    // press meets its release when both are pumped.
    PostMessageA(editor.Window(), WM_LBUTTONUP, 0, 0);
    PumpMessages();
    EXPECT_EQ(editor.Count(SBN_LBUTTONDOWN), 1);
    EXPECT_EQ(editor.Count(SBN_LBUTTONDBLCLK), 0);
    EXPECT_EQ(editor.Count(SBN_RBUTTONDBLCLK), 0);
    EXPECT_EQ(editor.Send(WM_MOUSEACTIVATE, editor.Parent(), click), MA_ACTIVATE);
}

TEST(InputEvents, TheFieldEditorLeavesItsClosingKeysToItsParent) {
    Editor editor;
    editor.Send(SBM_INSERTFIELD2, MAKEWORD(11, FieldAttrVisible | FieldAttrEditable), "name");
    editor.MoveTo({0, 0});
    editor.Type("v");
    std::vector<LRESULT> passed;
    // Both codes share one handler, so the list shows keys and characters in their common order.
    // Only one of the two Returns turns up in it, and Left and the letter a stay with the field
    // editor.
    editor.On[SBN_KEYDOWN] = editor.On[SBN_CHAR] = [&] {
        passed.push_back(editor.Send(SBM_GETNOTIFYWPARAM));
        return 1;
    };
    editor.Press(VK_RETURN, Ctrl);
    for (const int key : {VK_LEFT, VK_RETURN, VK_ESCAPE, VK_TAB}) editor.Press(key);
    editor.Type("a\x13");
    EXPECT_THAT(passed, ElementsAre(VK_RETURN, VK_ESCAPE, VK_TAB, 0x13));
}

TEST(InputLanguage, PutsTheScriptIntoTheFaceName) {
    Editor editor;
    const auto face = [&] { return editor.Engine().Store.Fonts[editor.Engine().CurFont].Face; };
    editor.Send(WM_INPUTLANGCHANGE, RUSSIAN_CHARSET);
    EXPECT_THAT(face(), testing::EndsWith(" CYR"));
    editor.Send(WM_INPUTLANGCHANGE, GREEK_CHARSET);
    EXPECT_THAT(face(), testing::AllOf(testing::EndsWith(" Greek"), testing::Not(testing::HasSubstr("CYR"))));
    editor.Send(WM_INPUTLANGCHANGE, ANSI_CHARSET);
    EXPECT_THAT(face(), testing::Not(testing::HasSubstr("Greek")));
}

// Back in the first language, the text goes on in the face that the user chose, not in the printer's
// stand-in.
TEST(InputLanguage, ComesBackToTheFontThatItLeft) {
    Editor editor;
    LOGFONTA arial{.lfHeight = -16};
    MbCopy(arial.lfFaceName, "Arial");
    const Font font(CreateFontIndirectA(&arial));
    editor.Send(WM_SETFONT, font.Get(), 0);
    // Comparing the index as well as the face shows that the way back finds the old entry and does
    // not add a second one of that name.
    const int first = editor.Engine().CurFont;
    editor.Send(WM_INPUTLANGCHANGE, GREEK_CHARSET);
    editor.Send(WM_INPUTLANGCHANGE, ANSI_CHARSET);
    EXPECT_EQ(editor.Engine().Store.Fonts[editor.Engine().CurFont].Face, "Arial");
    EXPECT_EQ(editor.Engine().CurFont, first);
}

TEST(Focus, TheCaretFollowsFocusAndDisplayOnlyMode) {
    Editor editor;
    editor.Type("text");
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, editor.Engine().CaretX - 1);

    editor.Send(SBM_SELECTALL);
    // Display-only mode takes away both the caret and the selection, and selecting a word is
    // refused. Once a caret is allowed, selecting works again, but cutting and clearing still
    // leave the text alone.
    editor.Send(SBM_SETDISPLAYONLY, 1);
    EXPECT_EQ(CaretOwner(), nullptr);
    EXPECT_EQ(editor.SelectedText(), "");
    EXPECT_EQ(editor.Send(SBM_SELECTWORD), 0);
    EXPECT_EQ(editor.SelectedText(), "");
    editor.Send(SBM_SETDISPLAYONLYCARET, 1);
    EXPECT_EQ(CaretOwner(), editor.Window());
    EXPECT_EQ(editor.Send(SBM_SELECTWORD), 1);
    EXPECT_EQ(editor.SelectedText(), "text");
    editor.Send(SBM_SELECTALL);
    editor.Send(WM_CUT);
    editor.Send(WM_CLEAR);
    EXPECT_EQ(editor.Text(), "text");
    editor.Send(SBM_SETDISPLAYONLYCARET, 0);

    SetFocus(editor.Parent());
    editor.Send(SBM_SETDISPLAYONLY, 0);
    editor.Send(SBM_SETPAGEVIEW, 1);
    editor.Repainted();
    EXPECT_EQ(CaretOwner(), nullptr);
    SetFocus(editor.Window());
    EXPECT_EQ(CaretOwner(), editor.Window());

    // The preview takes the focus over, unless an embedded object holds the window.
    ASSERT_TRUE(editor.Send(SBM_TOGGLEPREVIEW));
    for (const bool locked : {false, true}) {
        editor.Engine().OptionFlags.Locked = locked;
        // The focus goes to the parent first, since SetFocus on a window that already has it would
        // send nothing.
        SetFocus(editor.Parent());
        SetFocus(editor.Window());
        EXPECT_EQ(GetFocus() == editor.Window(), locked);
    }
    editor.Engine().OptionFlags.Locked = false;
    editor.Send(SBM_TOGGLEPREVIEW);
}

TEST(WindowText, CountsAsHostsExpect) {
    Editor editor;
    // The count includes the closing null, so an empty document gives 1. Further down, 8 bytes of
    // text, 4 of the field's name and the null make 13.
    EXPECT_EQ(editor.Send(WM_GETTEXTLENGTH), 1);
    editor.Send(SBM_SETCHARFORMAT, kStyleBold, kKeepColor);
    EXPECT_EQ(editor.Send(WM_SETTEXT, 0, "one\r\ntwo"), 1);
    EXPECT_EQ(editor.Send(SBM_GETCHARSTYLE), kStyleBold);
    editor.Send(SBM_INSERTFIELD2, MAKEWORD(11, FieldAttrVisible), "name");
    EXPECT_EQ(editor.Send(WM_GETTEXTLENGTH), 13);

    char buffer[20];
    EXPECT_EQ(editor.Send(WM_GETTEXT, sizeof buffer, buffer), 13);
    EXPECT_STREQ(buffer, "one\r\ntwoname");
    // Room for 7 takes 6 characters and the null. With a size of 0 nothing is written, so the
    // buffer keeps the text of this call, although the answer is 1.
    EXPECT_EQ(editor.Send(WM_GETTEXT, 7, buffer), 7);
    EXPECT_STREQ(buffer, "one\r\nt");
    EXPECT_EQ(editor.Send(WM_GETTEXT, 0, buffer), 1);
    EXPECT_STREQ(buffer, "one\r\nt");

    std::string large;
    // Each line is 40 characters and a line break of 2, so the text has 84,000 bytes, more than 16
    // bits can count.
    for (int i = 0; i < 2000; ++i) large += "forty characters in each of these lines.\r\n";
    editor.Send(WM_SETTEXT, 0, large.c_str());
    std::string copy(large.size() + 10, '\0');
    EXPECT_EQ(editor.Send<std::size_t>(WM_GETTEXT, copy.size(), copy.data()), large.size() + 1);
    EXPECT_EQ(editor.Screen(), editor.Repainted());
}

TEST(WindowTextDbcs, IsNotCutInsideACharacter) {
    Editor editor;
    editor.Type("a\x93\xfa\x96\x7b");
    // Five bytes would hold four and the null, but the fourth is the first half of a pair. The
    // text stops before it: 3 bytes and the null make 4.
    char buffer[5];
    EXPECT_EQ(editor.Send(WM_GETTEXT, sizeof buffer, buffer), 4);
    EXPECT_STREQ(buffer, "a\x93\xfa");
}

TEST(EditMessages, SayWhenThereIsNothingToActOn) {
    Editor editor;
    editor.Type("text");
    // Without a selection each of the three sends SBN_READONLY. With columns 1 to 3 selected, the
    // clear takes "ex" out of "text".
    for (const UINT message : {WM_CUT, WM_COPY, WM_CLEAR}) editor.Send(message);
    EXPECT_EQ(editor.Count(SBN_READONLY), 3);
    editor.Select({0, 1}, {0, 3});
    editor.Send(WM_CLEAR);
    EXPECT_EQ(editor.Text(), "tt");
}

} // namespace
} // namespace qvrtc::test
