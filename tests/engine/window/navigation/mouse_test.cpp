/*
 * Plays clicks and drags into an editor and checks the caret, the selection, scrolling, capture
 * and the resizing of pictures. The fixture fills the window with 60 numbered lines, and At turns
 * a line and column into a point, so expected texts can be read off the numbers. Most tests use
 * the editor's own Click and Drag; where the button must stay down while messages are pumped,
 * Inject moves the real pointer instead. Some tests refill the editor with longer lines or
 * pictures first.
 */
#include "engine/layout/text/line_metrics.h"
#include "tests/engine/window/navigation/navigation_support.h"

namespace qvrtc::test {
namespace {

class Mouse : public testing::Test {
protected:
    // Runs after the members below are set up, so the editor can be filled here.
    Mouse() { Fill(editor, NumberedLines(60)); }

    // Just right of the caret place, in an unscrolled view of lines that are all alike.
    POINT At(int lineNo, int column) {
        const int height = LineHeightOf(editor);
        return {LineCharToX(engine, TextFindLine(engine, lineNo), column) + 1, lineNo * height + height / 2};
    }

    // The real pointer and button.
    void Inject(POINT at, DWORD buttons = 0) {
        ClientToScreen(editor.Window(), &at);
        // Comes before the button, because mouse_event presses wherever the pointer is. The input
        // waits in the queue until messages are pumped.
        SetCursorPos(at.x, at.y);
        if (buttons) mouse_event(buttons, 0, 0, 0, 0);
    }

    Editor editor;
    // Refers into the editor, so it must be declared after it.
    EngineRecord& engine = editor.Engine();
};

TEST_F(Mouse, ClicksPlaceTheCaretAndShiftClicksExtend) {
    editor.Click(At(2, 5));
    EXPECT_EQ(editor.Caret(), (TextPosition{2, 5}));
    EXPECT_EQ(editor.Count(SBN_CLICK), 1);

    editor.Click({500, At(3, 0).y}, Shift);
    EXPECT_EQ(editor.SelectedText(), "number 2\nline number 3");
    editor.Click(At(2, 0), Shift);
    EXPECT_EQ(editor.SelectedText(), "line ");
    EXPECT_TRUE(ScreenIsCurrent(editor));

    editor.Click(At(1, 1));
    EXPECT_EQ(editor.SelectedText(), "");
    EXPECT_TRUE(ScreenIsCurrent(editor));
}

TEST_F(Mouse, AClickGoesToTheNearerEdgeAndASelectionTakesInWhatThePointerHasPassed) {
    // At adds one pixel, so this lies two pixels left of column 6, on the first letter of
    // "number". A plain click rounds to column 6, but a selection leaves out the letter until the
    // pointer has passed it whole.
    const POINT nearEnd{At(2, 6).x - 3, At(2, 0).y};
    editor.Click(nearEnd);
    EXPECT_EQ(editor.Caret(), (TextPosition{2, 6}));
    editor.MoveTo({2, 0});
    editor.Click(nearEnd, Shift);
    EXPECT_EQ(editor.SelectedText(), "line ");
    editor.Drag({At(2, 0), nearEnd});
    EXPECT_EQ(editor.SelectedText(), "line ");
}

TEST_F(Mouse, ADragSelectsAndIsNoClick) {
    editor.Drag({At(3, 5), At(6, 2), At(1, 12)});
    EXPECT_EQ(editor.SelectedText(), "1\nline number 2\nline ");
    EXPECT_TRUE(ScreenIsCurrent(editor));
    EXPECT_EQ(editor.Count(SBN_LBUTTONUP), 1);
    EXPECT_EQ(editor.Count(SBN_CLICK), 0);
    EXPECT_EQ(GetCapture(), nullptr);

    // Back at the anchor nothing is left selected.
    editor.Drag({At(3, 5), At(6, 2), At(3, 5)});
    EXPECT_EQ(editor.Send(SBM_GETSELEXTENT), 0);
}

TEST_F(Mouse, APointerHeldBelowTheViewKeepsScrolling) {
    editor.On[SBN_VSCROLL] = [&] {
        if (editor.Caret().Line == 30) mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
        return 0;
    };
    Inject(At(1, 0), MOUSEEVENTF_LEFTDOWN);
    Inject({1, engine.TextRect.bottom + 25});
    PumpMessages();

    EXPECT_EQ(engine.Sel.Anchor, (TextPosition{1, 0}));
    // The release goes through the input queue, so the caret may be a line off by the time it is
    // handled.
    EXPECT_NEAR(editor.Caret().Line, 30, 1);
    EXPECT_EQ(editor.Count(SBN_LBUTTONUP), 1);
    EXPECT_TRUE(ScreenIsCurrent(editor));
}

TEST_F(Mouse, ADragBesideTheViewScrollsAsFarAsTheTextGoes) {
    editor.Send(SBM_SETWORDWRAP, 0);
    Fill(editor, std::string(90, 'w') + "\nshort");
    // Twelve passes at the height of the first line, enough to reach its end.
    std::vector<POINT> path(12, {engine.TextRect.right + 10, 5});
    path.front() = At(0, 1);
    editor.Drag(path);
    EXPECT_EQ(editor.SelectedText(), std::string(89, 'w'));
    EXPECT_TRUE(PtInRect(&engine.TextRect, editor.CaretPoint()));
    EXPECT_TRUE(ScreenIsCurrent(editor));

    path.assign(12, {-10, 5});
    editor.Drag(path, Shift);
    // The anchor is still at column 1, so going all the way left selects the one letter before it.
    EXPECT_EQ(editor.SelectedText(), "w");
    EXPECT_EQ(engine.HOffset, 0);
}

TEST_F(Mouse, EachPassBesideTheViewScrollsAThirdOfItOrAsFarAsShowsTheCaret) {
    editor.Send(SBM_SETWORDWRAP, 0);
    const int width = engine.TextRect.right;
    Fill(editor, std::string(300, 'w'));
    editor.Drag({At(0, 1), {width + 10, 5}});
    EXPECT_EQ(engine.HOffset, width / 3);

    // Beside and below at once: across, then down a line.
    std::string lines = std::string(300, 'w');
    for (int i = 0; i < 40; ++i) lines += '\n' + std::string(300, 'w');
    Fill(editor, lines);
    editor.Drag(
        {At(0, 1), {width + 10, engine.TextRect.bottom + 10}, {width + 10, engine.TextRect.bottom + 10}});
    // Two passes beside the view, each rounded down by itself: a width of 200 gives 2 * 66 = 132,
    // not 133.
    EXPECT_EQ(engine.HOffset, 2 * (width / 3));
    EXPECT_GT(editor.Caret().Line, 1);
    EXPECT_TRUE(ScreenIsCurrent(editor));

    // The pointer passes the middle of a picture wider than the view, which takes it in.
    Fill(editor, "w");
    // In a view 200 wide the picture is 280 wide. A third of the view, 66, would show no further
    // than 266, short of the caret behind the picture, so the view scrolls until the caret is at
    // its right edge.
    InsertPictureAt(editor, {0, 1}, {width * 7 / 5, 40});
    editor.MoveTo({0, 0});
    editor.Drag({{1, 5}, {width + 10, 5}});
    EXPECT_EQ(editor.Caret().Column, 2);
    EXPECT_EQ(engine.CaretX, width);
    EXPECT_TRUE(ScreenIsCurrent(editor));
}

TEST_F(Mouse, ADragEndsWhenTheCaptureIsLost) {
    editor.On[SBN_POSITION] = [&] {
        // Takes the capture away as soon as the drag has selected something; before that
        // SetCapture is not reached.
        return engine.StateFlags.SelectionActive && SetCapture(editor.Parent());
    };
    Inject(At(1, 0), MOUSEEVENTF_LEFTDOWN);
    Inject(At(2, 0));
    PumpMessages();

    EXPECT_EQ(editor.SelectedText(), "line number 1\n");
    EXPECT_FALSE(engine.OptionFlags.MouseCaptured);
    EXPECT_FALSE(engine.StateFlags.NotifySuspended);
    // The capture now belongs to the parent, and the end of the drag must leave it there.
    EXPECT_EQ(GetCapture(), editor.Parent());
    // The injected button is still down, so it is released and the queue emptied before the next
    // test.
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    ReleaseCapture();
    PumpMessages();
}

TEST_F(Mouse, TheParentMayDestroyTheWindowDuringADrag) {
    const std::vector<POINT> path{At(1, 0), At(2, 0), At(3, 0), At(4, 0)};
    editor.On[SBN_MOUSEMOVE] = [&] {
        return engine.StateFlags.SelectionActive && DestroyWindow(editor.Window());
    };
    editor.Drag(path);
    EXPECT_FALSE(IsWindow(editor.Window()));
}

TEST_F(Mouse, ADoubleClickLeavesSelectingToTheParent) {
    editor.DoubleClick(At(2, 7));
    EXPECT_EQ(editor.SelectedText(), "");
    // Column 7 lies within "number", which the parent's handler selects as a word.
    editor.On[SBN_DBLCLK] = [&] { return editor.Send(SBM_SELECTWORD); };
    editor.DoubleClick(At(2, 7));
    EXPECT_EQ(editor.SelectedText(), "number");
}

TEST_F(Mouse, HandlesResizeAPictureButNotBelowTheirOwnSize) {
    InsertPictureAt(editor, {0, 5}, {60, 40});
    editor.MoveTo({3, 0});
    editor.DoubleClick({At(0, 5).x + 45, 12});
    ASSERT_TRUE(engine.StateFlags2.ObjectFrameShown);
    EXPECT_EQ(editor.Count(SBN_PICTUREDBLCLK), 1);

    const auto dragCorner = [&](int dx, int dy) {
        const POINT grip{engine.FrameRect.right - 2, engine.FrameRect.bottom - 2};
        // The last point decides the size: 30 and 20 further turn 60 by 40 into 90 by 60. The
        // second drag would go far below zero and stops at 6 by 6.
        editor.Drag({grip, {grip.x + 5, grip.y + 5}, {grip.x + dx, grip.y + dy}});
        EXPECT_TRUE(ScreenIsCurrent(editor));
        return std::pair(Width(engine.FrameRect), Height(engine.FrameRect));
    };
    EXPECT_EQ(dragCorner(30, 20), std::pair(90, 60));
    EXPECT_EQ(dragCorner(-500, -500), std::pair(6, 6));
    EXPECT_EQ(editor.Count(SBN_OBJECTRESIZE), 2);
}

TEST(DbcsMouse, ASelectionTakesInWholeCharacters) {
    Editor editor;
    Fill(editor, "ab\x88\x9F\x88\xA0"
                 "cd");
    const RecordRef line = TextFindLine(editor.Engine(), 0);
    const int y = LineHeightOf(editor) / 2;
    // Ends two pixels short of column 6, on the second double-byte character. That one is left out
    // whole, so the selection ends at column 4 and not between its bytes.
    editor.Drag({{1, y}, {LineCharToX(editor.Engine(), line, 6) - 2, y}});
    EXPECT_EQ(editor.SelectedText(), "ab\x88\x9F");
}

} // namespace
} // namespace qvrtc::test
