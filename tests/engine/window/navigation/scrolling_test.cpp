/*
 * Sends scroll codes and page keys to a filled editor and reads the outcome from the engine
 * record, the scroll bar positions, the notifications and the pixels. The fixture loads the text,
 * and the tests built on it scroll through Vertical and Horizontal, which send the same messages a
 * scroll bar would. Many tests end in ScreenIsCurrent, which catches pixels that were shifted
 * wrongly even where the numbers agree. The last test goes without the fixture, because there the
 * bar positions are kept by the parent and travel as notifications.
 */
#include "engine/layout/view/repaint.h"
#include "tests/engine/window/navigation/navigation_support.h"

namespace qvrtc::test {
namespace {

class Scrolling : public testing::Test {
protected:
    // With 101 lines the last one is number 100, so on a bar that runs from 0 to 100 a thumb
    // position is also a line number. The tests compare the two directly.
    Scrolling() { Fill(editor, NumberedLines(101)); }

    void Vertical(int code, int thumb = 0) { Scroll(editor, WM_VSCROLL, code, thumb); }
    void Horizontal(int code, int thumb = 0) { Scroll(editor, WM_HSCROLL, code, thumb); }
    int Bar(int which) const { return GetScrollPos(editor.Window(), which); }

    Editor editor;
    // Has to stay below editor: members are initialised in the order of declaration, and this
    // reference comes from it.
    EngineRecord& engine = editor.Engine();
};

TEST_F(Scrolling, ALineStepTakesTheCaretToTheEdgeAndMovesTheViewOneLine) {
    Vertical(SB_LINEDOWN);
    // Read after the first step, which starts with the caret at the top of the view, so that the
    // second step is measured alone.
    const std::int64_t viewTop = engine.ViewTop;
    editor.TakeNotifications();
    Vertical(SB_LINEDOWN);
    EXPECT_EQ(engine.ViewTop, viewTop + LineHeightOf(editor));
    EXPECT_EQ(engine.CaretY + engine.CaretHeight, engine.TextRect.bottom);
    EXPECT_EQ(editor.Count(SBN_VSCROLL), 1);
    // The distance is that of the text on the screen: the view went down one line, so the text
    // moved up and the value is negative.
    EXPECT_EQ(editor.Send<std::int16_t>(SBM_GETVSCROLLNOTIFYEXTRA), -LineHeightOf(editor));
    EXPECT_EQ(Bar(SB_VERT), editor.Caret().Line);

    Vertical(SB_LINEUP);
    EXPECT_EQ(engine.ViewTop, viewTop);
    EXPECT_TRUE(ScreenIsCurrent(editor));
}

TEST_F(Scrolling, DraggingTheThumbMovesOnlyTheBoxUntilItIsReleased) {
    const Picture before = editor.Screen();
    Vertical(SB_THUMBTRACK, 10);
    EXPECT_EQ(editor.Caret().Line, 0);
    Vertical(SB_THUMBTRACK, 50);
    EXPECT_EQ(editor.Caret().Line, 50);
    SaveScreenshot(editor.Parent(), "position_box");

    const Picture during = editor.Screen();
    const int right = engine.TextRect.right - 1;
    EXPECT_EQ(during.At(right, during.Height / 2), RGB(0, 0, 0));
    for (int y = 0; y < during.Height / 4; ++y)
        for (int x = 0; x <= right; ++x) ASSERT_EQ(during.At(x, y), before.At(x, y));

    // Released at 60, not at the 50 tracked last: the view goes where the release says.
    Vertical(SB_THUMBPOSITION, 60);
    Vertical(SB_ENDSCROLL);
    EXPECT_EQ(TopLine(editor), 60);
    EXPECT_EQ(Bar(SB_VERT), 60);
    EXPECT_TRUE(engine.StateFlags.CaretShown);
    EXPECT_TRUE(ScreenIsCurrent(editor));
}

TEST_F(Scrolling, AReleasedThumbReportsTheNewPlaceAtOnce) {
    editor.MoveTo({50, 0});
    editor.Send(SBM_SETALIGNMENT, Alignment::Center);
    editor.MoveTo({0, 0});
    for (const bool box : {false, true}) {
        editor.Send(SBM_SETSCROLLPOSBOX, box);
        editor.TakeNotifications();
        Vertical(SB_THUMBTRACK, 50);
        Vertical(SB_THUMBTRACK, 50);
        Vertical(SB_THUMBPOSITION, 50);
        EXPECT_EQ(editor.Count(SBN_ALIGNCHANGE), 1) << box;
        Vertical(SB_ENDSCROLL);
        EXPECT_EQ(editor.Count(SBN_ALIGNCHANGE), 1) << box;
        EXPECT_FALSE(engine.StateFlags.NotifySuspended);
        Vertical(SB_THUMBPOSITION, 0);
    }
}

TEST_F(Scrolling, LineStepsWaitUntilTheWindowIsRedrawnAgain) {
    editor.Send(SBM_SETWORDWRAP, 0);
    // Starts away from the top and the left edge, so that steps in both directions would have room
    // to show.
    Vertical(SB_PAGEDOWN);
    Horizontal(SB_LINERIGHT);
    for (const bool pageView : {false, true}) {
        editor.Send(SBM_SETPAGEVIEW, pageView);
        const std::int64_t viewTop = engine.ViewTop;
        const TextPosition caret = editor.Caret();
        const int hOffset = engine.HOffset;
        editor.Send(WM_SETREDRAW, 0);
        // The steps do not cancel out: two down and one up would end a line lower, one right and
        // two left further to the left. Unchanged values therefore mean that no step took effect,
        // not even after redrawing was switched on again.
        for (const int code : {SB_LINEDOWN, SB_LINEDOWN, SB_LINEUP}) Vertical(code);
        for (const int code : {SB_LINERIGHT, SB_LINELEFT, SB_LINELEFT}) Horizontal(code);
        editor.Send(WM_SETREDRAW, 1);
        EXPECT_EQ(engine.ViewTop, viewTop) << pageView;
        EXPECT_EQ(editor.Caret(), caret) << pageView;
        EXPECT_EQ(engine.HOffset, hOffset) << pageView;
        EXPECT_TRUE(ScreenIsCurrent(editor));
    }
}

TEST_F(Scrolling, SwitchingToTheSameViewStillSetsTheBar) {
    editor.MoveTo({40, 0});
    for (const bool pageView : {false, true, true, false}) {
        // Puts a wrong position into the bar before each switch. The third round asks for the page
        // view that is already on and must correct the bar all the same.
        SetScrollPos(editor.Window(), SB_VERT, 90, FALSE);
        editor.Send(SBM_SETPAGEVIEW, pageView);
        // In page view the bar follows the top line of the view, otherwise the caret's line, which
        // is 40.
        EXPECT_EQ(Bar(SB_VERT), pageView ? TopLine(editor) : 40) << pageView;
        EXPECT_TRUE(ScreenIsCurrent(editor));
    }
}

TEST_F(Scrolling, PageKeysKeepTheCaretsPlaceOnTheScreen) {
    for (const bool pageView : {false, true}) {
        editor.Send(SBM_SETPAGEVIEW, pageView);
        editor.MoveTo({2, 4});
        const POINT place = editor.CaretPoint();
        editor.TakeNotifications();

        editor.Press(VK_NEXT, Shift);
        // A page is about as many lines as fit the view; one line more or less is accepted.
        EXPECT_NEAR(editor.Caret().Line - 2, engine.TextRect.bottom / LineHeightOf(editor), 1);
        EXPECT_EQ(editor.CaretPoint().x, place.x);
        EXPECT_EQ(editor.CaretPoint().y, place.y);
        EXPECT_EQ(engine.Sel.Anchor, (TextPosition{2, 4}));
        EXPECT_EQ(editor.Count(SBN_PAGEDOWN), 0);

        // The shifted page above was not the last and sent no SBN_PAGEDOWN. These twenty presses
        // run into the end of the text, and the notification comes once for all of them.
        editor.Press(VK_NEXT, Plain, 20);
        EXPECT_EQ(editor.Caret().Line, 100);
        EXPECT_EQ(editor.Count(SBN_PAGEDOWN), 1);
        editor.Press(VK_PRIOR, Plain, 20);
        EXPECT_EQ(editor.Caret(), (TextPosition{0, 4}));
        EXPECT_EQ(engine.ViewTop, 0);
    }
}

TEST_F(Scrolling, ALineTallerThanTheViewStartsAtItsTopAndCanBePassed) {
    InsertPictureAt(editor, {1, 5}, {20, 400});
    editor.MoveTo({0, 0});
    editor.Press(VK_DOWN);
    EXPECT_EQ(engine.CaretY, 0);
    editor.Press(VK_NEXT);
    EXPECT_EQ(editor.Caret().Line, 2);
    editor.Press(VK_PRIOR, Plain, 2);
    EXPECT_EQ(editor.Caret().Line, 0);
}

TEST_F(Scrolling, PageViewLeavesTheCaretAloneUntilAKeyNeedsIt) {
    InsertPictureAt(editor, {0, 5}, {20, 70});
    editor.MoveTo({1, 2});
    editor.Send(SBM_SETPAGEVIEW, 1);
    Vertical(SB_LINEDOWN);
    Vertical(SB_LINEDOWN);
    EXPECT_EQ(engine.ViewTop, 64);
    Vertical(SB_LINEUP);
    EXPECT_EQ(engine.ViewTop, 32) << "a partly hidden first line scrolls back";

    Vertical(SB_THUMBPOSITION, 80);
    EXPECT_EQ(TopLine(editor), 80);
    EXPECT_EQ(Bar(SB_VERT), 80);
    EXPECT_EQ(editor.Caret(), (TextPosition{1, 2}));

    // Each round scrolls the caret out of sight before typing, so the key itself has to bring it
    // back. The text goes from "li|ne" to "lix|ne", is split after the x, joined again, loses the
    // x, and gets the tab.
    for (const char* typed : {"x", "\n", "\b", "\b", "\t"}) {
        Vertical(SB_THUMBPOSITION, 80);
        editor.Type(typed);
        EXPECT_LE(TopLine(editor), editor.Caret().Line) << typed;
        EXPECT_TRUE(ScreenIsCurrent(editor)) << typed;
    }
    EXPECT_EQ(editor.Lines()[1], "li\tne number 1");
}

TEST_F(Scrolling, ABackgroundBitmapStaysAlignedWithTheText) {
    // The pattern repeats every 7 pixels. After a scroll by a distance that is not a multiple of 7
    // it fits the shifted pixels only if its origin moved along with the text.
    const WORD rows[] = {0x00F0, 0x00F0, 0x0030, 0x000F, 0x00FF, 0x00FF, 0x00FF};
    editor.Send(SBM_SETBKBITMAP, Bitmap(CreateBitmap(7, 7, 1, 1, rows)).Get());
    WndRepaint(engine);
    for (const int code : {SB_LINEDOWN, SB_LINEDOWN, SB_PAGEDOWN, SB_LINEUP}) {
        Vertical(code);
        Horizontal(SB_LINERIGHT);
        EXPECT_TRUE(ScreenIsCurrent(editor)) << code;
    }
}

TEST_F(Scrolling, SidewaysStepsStayWithinTheRange) {
    const int width = engine.TextRect.right;
    const struct {
        int Code, Thumb, Offset;
    } steps[] = {
        {SB_LINELEFT, 0, 0},
        {SB_LINERIGHT, 0, width / 3},
        {SB_PAGERIGHT, 0, width / 3 + width},
        {SB_THUMBPOSITION, engine.HScrollMax - 10, engine.HScrollMax - 10},
        {SB_LINERIGHT, 0, engine.HScrollMax},
        {SB_PAGERIGHT, 0, engine.HScrollMax},
        {SB_THUMBPOSITION, 20, 20},
        {SB_LINELEFT, 0, 0},
    };
    // Each step starts where the one before ended. From HScrollMax - 10 a step of width / 3 stops
    // at HScrollMax, and from 20 a step to the left stops at 0.
    for (const auto& step : steps) {
        Horizontal(step.Code, step.Thumb);
        EXPECT_EQ(engine.HOffset, step.Offset);
        EXPECT_EQ(Bar(SB_HORZ), step.Offset);
    }
    // The last step took the offset from 20 to 0, so the text moved 20 to the right, which counts
    // as positive.
    EXPECT_EQ(editor.Send<std::int16_t>(SBM_GETHSCROLLNOTIFYEXTRA), 20);
    EXPECT_TRUE(ScreenIsCurrent(editor));

    // An offset set beyond the range by message is brought back to its end.
    editor.Send(SBM_SETHSCROLLPOS, 0, engine.HScrollMax + 50);
    Horizontal(SB_PAGERIGHT);
    EXPECT_EQ(engine.HOffset, engine.HScrollMax);
}

TEST(ParentScrollBars, AreSetOnlyWhenTheyDiffer) {
    Editor editor(0);
    Fill(editor, NumberedLines(11));
    editor.Send(SBM_SETPARENTVSCROLL, 1);
    editor.Send(SBM_SETPARENTHSCROLL, 1);
    // Plays the parent's vertical bar: a query is answered with the position that was set last.
    int position = 0;
    editor.On[SBN_GETVSCROLLPOS] = [&] { return position; };
    editor.On[SBN_SETVSCROLLPOS] = [&] { return position = LOWORD(editor.Send(SBM_GETNOTIFYVPOS)); };
    editor.TakeNotifications();

    editor.MoveTo({3, 0});
    editor.MoveTo({3, 2});
    EXPECT_EQ(position, 30);
    EXPECT_EQ(editor.Count(SBN_SETVSCROLLPOS), 1);

    Scroll(editor, WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(editor.Count(SBN_SETHSCROLLPOS), 1);
    Scroll(editor, WM_HSCROLL, SB_LINELEFT);
    EXPECT_EQ(editor.Engine().HOffset, 0);
}

} // namespace
} // namespace qvrtc::test
