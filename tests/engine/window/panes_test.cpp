/*
 * Exercises an editor with a header and a footer window beside its body: which of the three a
 * message reaches, what they share, how they divide the window and what the parent hears of them.
 * Messages are mostly sent to the main window, and SBM_SETACTIVEPANE or SBM_LAYOUTPANES decides
 * beforehand which pane they concern. The results are then read from the pane's own window or from
 * the body's engine record. The last test does the same with an editor that has no panes.
 */
#include "qvrtc/object_blocks.h"
#include "tests/harness/editor.h"
#include "tests/harness/mouse.h"

#include <gtest/gtest.h>

#include <array>

namespace qvrtc::test {
namespace {

std::array<LONG, 2> TopAndHeight(HWND child) {
    const RECT rect = RectInParent(child);
    return {rect.top, Height(rect)};
}

std::string TextOf(HWND pane) {
    // Going through c_str() ends the text at the first zero character, so nothing behind it enters
    // the comparison.
    return WindowText(pane).c_str();
}

class Panes : public testing::Test {
protected:
    Editor editor{SBS_NOTIFYINPUT | SBS_UNDO | SBS_HEADFOOT, {500, 400}};
    const HWND header = editor.Panes().Header;
    const HWND footer = editor.Panes().Footer;
};

TEST_F(Panes, MessagesGoToTheActivePaneToAllOrToTheBody) {
    EXPECT_EQ(editor.Send<Pane>(SBM_SETACTIVEPANE, Pane::Footer), Pane::Body);
    EXPECT_EQ(editor.Send(WM_SETTEXT, 0, "page\r\nfoot"), 1);
    EXPECT_EQ(TextOf(footer), "page\r\nfoot");
    EXPECT_EQ(TextOf(header), "");
    EXPECT_EQ(editor.Text(), "");
    EXPECT_EQ(editor.Send(SBM_GETLINECOUNT), 2);
    EXPECT_EQ(Send(footer, SBM_GETHOFFSET), 0);

    editor.Send(SBM_SETTABSVISIBLE, 1);
    // This setting reaches the body and both panes, although the footer is the active one.
    for (const HWND window : {editor.Window(), header, footer})
        EXPECT_EQ(Send(window, SBM_GETTABSVISIBLE), 1);
    EXPECT_EQ(editor.Send<Pane>(SBM_GETACTIVEPANE), Pane::Footer);
    EXPECT_EQ(editor.Send(SBM_HASACTIVEPANE), 1);

    // Clearing the flag by message also clears it in the body, where it is set directly here.
    // Setting it does not: in the end the message answers 1 while the body's own flag is false.
    editor.Engine().StateFlags.Modified = true;
    editor.Send(SBM_SETMODIFY, 0);
    EXPECT_EQ(editor.Send(SBM_GETMODIFY), 0);
    editor.Send(SBM_SETMODIFY, 1);
    EXPECT_EQ(editor.Send(SBM_GETMODIFY), 1);
    EXPECT_FALSE(editor.Engine().StateFlags.Modified);
}

TEST_F(Panes, ShareTheFieldTable) {
    Send(header, SBM_INSERTFIELD2, MAKEWORD(11, FieldAttrVisible), "page");
    // The field was inserted in the header, yet the main window counts it and the footer finds its
    // id.
    EXPECT_EQ(editor.Send(SBM_GETFIELDCOUNT), 1);
    EXPECT_EQ(Send(footer, SBM_GETFIELDID, 1), 11);
}

TEST_F(Panes, ThePictureMeantIsTheActivePanes) {
    const Bitmap bitmap(CreateBitmap(20, 20, 1, 1, nullptr));
    for (const HWND window : {editor.Window(), header}) {
        Send(window, SBM_INSERTBITMAP, bitmap.Get());
        // Puts the caret back in front of the picture, so that the picture messages below find it.
        Send(window, SBM_SETCARETPOS, 0, 0);
    }
    ASSERT_EQ(editor.Send(SBM_SETPICTUREOFFSET, 0, MAKELONG(200, 200)), 1);
    const LRESULT bodySize = editor.Send(SBM_GETPICTURESIZE);

    editor.Send(SBM_SETACTIVEPANE, Pane::Header);
    // The header has a picture of its own, whose offset was not touched by the 200 set for the
    // body.
    EXPECT_EQ(editor.Send(SBM_GETPICTUREOFFSET), 0);
    editor.Send(SBM_SETACTIVEPANE, Pane::Footer);
    EXPECT_EQ(editor.Send(SBM_GETPICTURESIZE), static_cast<LRESULT>(kNoPictureMeasure));
    // The footer holds no picture, so the size is refused. The comparison with bodySize below
    // shows that it did not land in the body instead.
    EXPECT_EQ(editor.Send(SBM_SETPICTURESIZE, 0, MAKELONG(2000, 2000)), 0);
    editor.Send(SBM_SETACTIVEPANE, Pane::Body);
    EXPECT_EQ(editor.Send(SBM_GETPICTURESIZE), bodySize);
}

TEST_F(Panes, ShowSplitAndComeBackToTheFooter) {
    const HWND bar = GetDlgItem(editor.Window(), kSizeBarId);
    EXPECT_EQ(editor.Send(SBM_LAYOUTPANES, 1), 1);
    EXPECT_EQ(TopAndHeight(header), (std::array<LONG, 2>{0, 200}));
    // The bar overlaps its neighbours by a pixel on each side: the header ends at 200, the bar
    // covers 199 to 203, and the footer starts at 203 and fills the remaining 197 of 400.
    EXPECT_EQ(TopAndHeight(bar), (std::array<LONG, 2>{199, 5}));
    EXPECT_EQ(TopAndHeight(footer), (std::array<LONG, 2>{203, 197}));
    EXPECT_EQ(GetFocus(), header);

    // Both drags go past the window's edges. The split stops at 1, with the bar's top at 0, and at
    // 396, where the bar's 5 pixels from 395 end exactly at 400.
    for (const auto& [dy, split] : {std::pair{-300, 1}, {900, 396}}) {
        SendDrag(bar, {10, 1}, {10, dy});
        EXPECT_EQ(TopAndHeight(bar)[0], split - 1);
    }
    editor.Resize({500, 300});
    // A new size divides the window in halves again, whatever the last drag had set.
    EXPECT_EQ(TopAndHeight(header)[1], 150);

    SetFocus(footer);
    EXPECT_EQ(editor.Send<Pane>(SBM_GETACTIVEPANE), Pane::Footer);
    editor.Send(SBM_LAYOUTPANES, 0);
    EXPECT_EQ(editor.Send(SBM_HASACTIVEPANE), 0);
    EXPECT_EQ(GetFocus(), editor.Window());
    EXPECT_FALSE(IsWindowVisible(footer) || IsWindowVisible(bar));
    editor.Send(SBM_LAYOUTPANES, 1);
    // The footer had the focus when the panes were hidden, so it gets it back rather than the
    // header.
    EXPECT_EQ(GetFocus(), footer);
}

TEST_F(Panes, SpeakToTheParentOnlyWhileShownAndUseItsBrush) {
    const Brush yellow(CreateSolidBrush(RGB(255, 255, 0)));
    editor.BackBrush = yellow.Get();
    // The panes are still hidden here, so what is typed into the footer sends no SBN_MODIFIED to
    // the parent.
    Send(footer, WM_CHAR, 'a');
    EXPECT_EQ(editor.Count(SBN_MODIFIED), 0);

    editor.Send(SBM_LAYOUTPANES, 1);
    // A nonzero answer to SBN_CHAR swallows the character: 'x' is dropped, while 'y' reaches the
    // header and counts as the one modification.
    editor.On[SBN_CHAR] = [&] { return editor.Send(SBM_GETNOTIFYWPARAM) == 'x'; };
    for (const char typed : {'x', 'y'}) editor.Send(WM_CHAR, typed);
    EXPECT_EQ(TextOf(header), "y");
    EXPECT_EQ(editor.Count(SBN_MODIFIED), 1);
    EXPECT_EQ(editor.Repainted().At(200, 100), RGB(255, 255, 0));

    editor.TakeNotifications();
    // Sends notifications to the main window as if they came from the header. Of the four codes,
    // SBN_MODIFIED alone is passed on to the parent.
    for (const WORD code : {WORD{17}, SBN_PRINTHEADER, SBN_MODIFIED, WORD{95}})
        editor.Send(WM_COMMAND, MAKEWPARAM(kHeaderPaneId, code), header);
    EXPECT_EQ(editor.Notifications, std::vector<WORD>{SBN_MODIFIED});
}

TEST_F(Panes, DetailsComeFromTheWindowThatNotifies) {
    editor.Send(SBM_LAYOUTPANES, 1);
    std::vector<int> widths;
    // Asks the main window for the handle whichever window caused the notification. A -1 would
    // show that no handle was at hand during the call.
    editor.On[SBN_PARAFORMAT] = [&] {
        const auto* format = editor.Send<const TabList*>(SBM_GETNOTIFYHANDLE);
        widths.push_back(format ? format->Items().back().DocPosition : -1);
        return 0;
    };
    editor.Send(SBM_SETTEXTWIDTH, 5000);
    // At least one notification each for the body, the header and the footer.
    EXPECT_GE(widths.size(), 3u);
    EXPECT_EQ(widths, std::vector(widths.size(), 5000));
    EXPECT_EQ(editor.Send(SBM_GETNOTIFYHANDLE), 0);
}

TEST(NoPanes, MessagesForAMissingPaneAnswerZeroAndSpareTheBody) {
    Editor editor;
    editor.Type("body");
    // The active pane is set to one that does not exist. The messages that follow must answer 0
    // and must not fall back to the body, whose text and caret are checked at the end.
    EXPECT_EQ(editor.Send(SBM_LAYOUTPANES, 1), 0);
    editor.Send(SBM_SETACTIVEPANE, Pane::Header);
    EXPECT_EQ(editor.Send(WM_SETTEXT, 0, "header"), 0);
    EXPECT_EQ(editor.Send(SBM_GETCARETPOS), 0);
    editor.Send(SBM_MOVECARET, -1, 0);
    EXPECT_EQ(editor.Text(), "body");
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 4}));
}

} // namespace
} // namespace qvrtc::test
