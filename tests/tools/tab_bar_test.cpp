/*
 * Drives the tab bar with simulated mouse messages and checks what it reports to its owner and
 * what it draws. The owner's hook notes each finished change, asking the bar for the position and
 * value while the notification is still running. At 96 pixels to the inch a position of 2000 lies
 * at column 192. Pictures are compared by setting a list afresh and looking for differences on the
 * screen.
 */
#include "qvrtc/para_format.h"
#include "qvrtc/tool_tab_bar.h"
#include "support/byte_reader.h"
#include "tests/tools/tool_test.h"

#include <tuple>

namespace qvrtc::test {
namespace {

// Heights for the mouse: the first line's marker is grabbed in the upper part of the bar, the
// other markers in the lower part. The bar is 16 pixels high, so 40 lies well outside it.
constexpr int kUpper = 3;
constexpr int kLower = 10;
constexpr int kBelow = 40;

// What the owner learns: code, kind, position, value.
using Change = std::tuple<int, TabKind, int, int>;

// At 96 pixels to the inch.
const std::vector<TabItem> kParagraph{{60, 500, TabKind::LeftIndent},
                                      {90, 750, TabKind::FirstIndent},
                                      {20, 2000, TabKind::Left},
                                      {30, 3000, TabKind::Decimal},
                                      {70, 6000, TabKind::RightIndent}};

class TabBar : public ToolTest {
public:
    TabBar() {
        Create(kTabBarClass, {640, 16});
        Tell(TABM_SETUNIT, kUnitsInch);
        Show(kParagraph);
        OnReport = [&](WORD word) {
            // Reports made during a drag are passed over, so that Changes holds only how each drag
            // ended.
            if (HIBYTE(word) == TABN_DRAGGING) return;
            const auto& current = *Tell<const TabBarResult*>(TABM_GETCURRENT);
            Changes.emplace_back(HIBYTE(word), TabKind{LOBYTE(word)}, current.Position, current.Value);
            // Called last, when the change is already noted, because an owner may replace the list
            // or destroy the bar.
            if (Owner) Owner();
        };
    }

    void Show(const std::vector<TabItem>& items) const {
        ByteWriter list;
        list.Write(TabList{static_cast<std::uint8_t>(items.size())});
        list.Append(std::as_bytes(std::span(items)));
        Tell(TABM_SETLIST, 1, list.Written().data());
    }

    // Presses, moves and releases one button and hands back the single change this must cause,
    // leaving Changes empty for the next drag. With equal points it is a plain click.
    Change Drag(POINT from, POINT to, UINT down = WM_LBUTTONDOWN) {
        Mouse(down, from);
        Mouse(WM_MOUSEMOVE, to);
        Mouse(down == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, to);
        EXPECT_EQ(Changes.size(), 1u);
        return Changes.empty() ? Change{} : std::exchange(Changes, {}).back();
    }

    int CodeOfClick(int x) { return std::get<0>(Drag({x, kLower}, {x, kLower})); }
    int Position(UINT getter) const { return Tell<const TabBarResult*>(getter)->Position; }

    // Sets the given list to compare with, so whatever the bar held before is gone after the call.
    bool Shows(const std::vector<TabItem>& items) const {
        const Picture now = Screen();
        Show(items);
        return Screen() == now;
    }

    std::vector<Change> Changes;
    std::function<void()> Owner;
};

TEST_F(TabBar, AClickPlacesAStopOfTheChosenKindOnTheGrid) {
    Tell(TABM_SETKIND, TabKind::Center);
    // Column 100 is at 1041, and the left button moves it to the nearest sixteenth of an inch, 17
    // / 16 or 1062. The right button below ignores the grid: 130 * 1000 / 96 is 1354.
    EXPECT_EQ(Drag({100, kLower}, {100, kLower}), Change(TABN_ADD, TabKind::Center, 1062, 101));
    Tell(TABM_SETKIND, TabKind::Right);
    EXPECT_EQ(Drag({130, kLower}, {130, kLower}, WM_RBUTTONDOWN),
              Change(TABN_ADD, TabKind::Right, 1354, 130));
    Tell(TABM_SETDEFTAB, 500);
    InvalidateRect(Tool, nullptr, FALSE);
    SaveScreenshot(Tool, "tab_bar");

    // The default distance survives a unit of 0 in between: half an inch becomes 1,27 centimetres.
    Tell(TABM_SETUNIT, 0);
    Tell(TABM_SETUNIT, kUnitsMetric);
    EXPECT_EQ(Tell(TABM_GETDEFTAB), 1270);
    Tell(TABM_SETORIGIN, TRUE, 10);
    Tell(TABM_SCROLL, -50);
    // With the origin at 10 and a scroll of 50, column 360 is 400 pixels into the text. That is
    // 10,583 centimetres, which the grid turns into 10,5.
    EXPECT_EQ(std::get<2>(Drag({360, kLower}, {360, kLower})), 10500);
}

TEST_F(TabBar, AStopKeepsItsValueWhenMovedPastAnotherAndGoesWhenDraggedOff) {
    EXPECT_EQ(Drag({192, kLower}, {384, kLower}), Change(TABN_MOVE, TabKind::Left, 4000, 20));
    // The owner can give the marker a new value after a move; the removal that follows reports 21
    // and no longer 20.
    const TabBarMarker answer{21, 0};
    Tell(TABM_SETMARKER, 0, &answer);
    EXPECT_EQ(Drag({384, kLower}, {384, kBelow}), Change(TABN_REMOVE, TabKind::Left, 4000, 21));
    EXPECT_TRUE(Shows({kParagraph[0], kParagraph[1], kParagraph[3], kParagraph[4]}));
}

TEST_F(TabBar, TheLeftIndentTakesTheFirstLineAlongButNotTheOtherWayRound) {
    // An indent dragged below the bar is moved and not removed. The first line goes along by the
    // same 500, from 750 to 1250.
    EXPECT_EQ(Drag({48, kLower}, {96, kBelow}), Change(TABN_MOVE, TabKind::LeftIndent, 1000, 60));
    EXPECT_EQ(Position(TABM_GETFIRSTINDENT), 1250);
    EXPECT_EQ(Drag({121, kUpper}, {96, kUpper}), Change(TABN_MOVE, TabKind::FirstIndent, 1000, 90));
    EXPECT_EQ(Position(TABM_GETLEFTINDENT), 1000);

    // Dragged past the left edge, the indent stops at 0.
    EXPECT_EQ(Drag({97, kLower}, {-80, kLower}), Change(TABN_MOVE, TabKind::LeftIndent, 0, 60));
    Tell(TABM_CLEARLEFTINDENT);
    // Once cleared and set alone, the left indent has no first line marker to take along.
    Tell(TABM_SETLEFTINDENT, 0, 48);
    Drag({48, kLower}, {96, kLower});
    EXPECT_EQ(Position(TABM_GETFIRSTINDENT), 0);
    EXPECT_TRUE(Shows({{0, 1000, TabKind::LeftIndent}, kParagraph[2], kParagraph[3], kParagraph[4]}));
}

TEST_F(TabBar, RefusedAndAbandonedDragsChangeNothing) {
    // Column 285 is almost on the decimal stop at 288, and two stops may not share a place.
    EXPECT_EQ(std::get<0>(Drag({192, kLower}, {285, kLower})), TABN_REFUSED);
    Mouse(WM_LBUTTONDOWN, {192, kLower});
    Mouse(WM_MOUSEMOVE, {-30, kLower});
    Mouse(WM_MOUSEMOVE, {230, kLower});
    // Losing the capture ends the drag, so the button up that follows must not count as a drop.
    ReleaseCapture();
    Mouse(WM_LBUTTONUP, {230, kLower});
    EXPECT_THAT(Changes, IsEmpty());
    EXPECT_TRUE(Shows(kParagraph));
}

TEST_F(TabBar, StopsStayBetweenTheBounds) {
    // The bounds lie at columns 96 and 288. Clicks at 48 and 384 fall outside and are refused; 192
    // is between them.
    Show({{0, 1000, TabKind::StartMarker}, {0, 3000, TabKind::EndMarker}});
    EXPECT_EQ(CodeOfClick(48), TABN_REFUSED);
    EXPECT_EQ(CodeOfClick(384), TABN_REFUSED);
    EXPECT_EQ(CodeOfClick(192), TABN_ADD);
    EXPECT_EQ(std::get<0>(Drag({192, kLower}, {384, kLower})), TABN_REFUSED);
    // Placing by message obeys the same bounds without a mouse: column 500 is at 5208 and is
    // refused, column 144 is at 1500 and is added.
    Tell(TABM_PLACE, 0, 500);
    Tell(TABM_PLACE, 1, 144);
    EXPECT_THAT(Changes, ElementsAre(testing::FieldsAre(TABN_REFUSED, TabKind::Left, 5208, testing::_),
                                     Change(TABN_ADD, TabKind::Left, 1500, 144)));
}

TEST_F(TabBar, AListSetDuringANotificationIsLeftAsItCame) {
    // The bar must not finish its own change on a list that the owner has just replaced. The stale
    // marker values must not reach that list either, so the right indent still has its 70.
    Owner = [&] {
        Show(kParagraph);
        const TabBarMarker stale{999, 999};
        Tell(TABM_SETMARKER, 0, &stale);
    };
    Drag({192, kLower}, {192, kBelow});
    EXPECT_EQ(Tell<const TabBarResult*>(TABM_GETRIGHTINDENT)->Value, 70);
    EXPECT_TRUE(Shows(kParagraph));

    // The bar must also survive being destroyed from within its own notification.
    Owner = [&] { DestroyWindow(Tool); };
    Drag({192, kLower}, {192, kBelow});
}

TEST_F(TabBar, DefaultStopsShowOnlyBetweenTheLastStopAndTheRightIndent) {
    const Picture plain = Screen();
    Tell(TABM_SETDEFTAB, 1000);
    Show(kParagraph);
    const Picture marked = Screen();
    std::vector<int> marks;
    for (int x = 0; x < marked.Width; ++x)
        if (marked.At(x, kLower) != plain.At(x, kLower)) marks.push_back(x);
    // The last stop is at 3000 and the right indent at 6000, so default stops every 1000 leave
    // marks only at 4000 and 5000.
    EXPECT_THAT(marks, ElementsAre(384, 480));

    // Positions at both ends of the integer range must not keep the bar from answering a click
    // while default stops are on.
    Show({{0, INT32_MIN, TabKind::Left}, {0, INT32_MAX, TabKind::RightIndent}});
    EXPECT_EQ(CodeOfClick(100), TABN_ADD);
}

} // namespace
} // namespace qvrtc::test
