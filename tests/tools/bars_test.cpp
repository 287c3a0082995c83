#include "qvrtc/tool_pane_bar.h"
#include "qvrtc/tool_ruler.h"
#include "qvrtc/tool_status_bar.h"
#include "tests/tools/tool_test.h"
#include "tools/drawing.h"

namespace qvrtc::test {
namespace {

// The columns of a row that have the colour.
std::vector<int> ColumnsOf(const Picture& picture, int y, COLORREF color) {
    std::vector<int> columns;
    for (int x = 0; x < picture.Width; ++x)
        if (picture.At(x, y) == color) columns.push_back(x);
    return columns;
}

Picture Strip(const Picture& picture, int left, int width) {
    Picture strip{width, picture.Height};
    for (int y = 0; y < picture.Height; ++y)
        for (int x = left; x < left + width; ++x) strip.Pixels.push_back(picture.At(x, y));
    return strip;
}

class Ruler : public ToolTest {
public:
    Ruler() { Create(kRulerClass, {300, 16}, RLS_INCHES | RLS_HORIZONTAL); }

    // Only a major tick has its light side this close to the base line.
    std::vector<int> Majors() const {
        std::vector<int> majors = ColumnsOf(Screen(), 3, kToolLight);
        for (int& x : majors) --x;
        return majors;
    }
};

TEST_F(Ruler, MajorTicksFollowTheUnitAndTheScrollPosition) {
    EXPECT_THAT(Majors(), ElementsAre(0, 96, 192, 288));
    SaveScreenshot(Tool, "ruler");
    const Picture start = Screen();
    Tell(RLM_SCROLL, -10);
    Tell(RLM_SCROLLBY, -100);
    EXPECT_THAT(Majors(), ElementsAre(82, 178, 274));
    Tell(RLM_SETOFFSET, TRUE, 0);
    Tell(RLM_SETUNIT, 7);
    EXPECT_TRUE(Screen() == start);
    Tell(RLM_SETUNIT, kUnitsMetric);
    EXPECT_THAT(Majors(), ElementsAre(0, 37, 75, 113, 151, 188, 226, 264));
    Tell(RLM_SETUNIT, 72);
    EXPECT_THAT(Majors(), ElementsAre(0, 133, 266));
}

TEST_F(Ruler, LabelsRestartAfterTheWrapLength) {
    const Picture unwrapped = Screen();
    const auto label = [&](int inch) { return Strip(Screen(), 96 * inch + 2, 20); };
    EXPECT_FALSE(label(2) == label(0));
    Tell(RLM_SETWRAP, 1);
    Tell(RLM_SETUNIT, 72);
    Tell(RLM_SETUNIT, kUnitsInch);
    EXPECT_TRUE(label(2) == label(0));
    EXPECT_FALSE(label(1) == label(0));
    Tell(RLM_SETWRAP, -1);
    EXPECT_TRUE(Screen() == unwrapped);
}

TEST_F(Ruler, TheBorderLiesOppositeTheEdgeInBothOrientations) {
    EXPECT_EQ(Screen().At(70, 15), kToolInk);
    Tell(RLM_SETEDGE, 1);
    EXPECT_EQ(Screen().At(70, 0), kToolInk);
    EXPECT_EQ(Screen().At(70, 15), kToolFace);
    Create(kRulerClass, {20, 300}, RLS_INCHES | RLS_VERTICAL);
    EXPECT_EQ(Screen().At(19, 70), kToolInk);
    EXPECT_EQ(Screen().At(5, 96), kToolInk);
    Tell(WM_LBUTTONDBLCLK);
    Tell(WM_RBUTTONDBLCLK);
    EXPECT_THAT(Reported(), ElementsAre(RLN_DBLCLK, RLN_RDBLCLK));
}

using PaneBar = ToolTest;

TEST_F(PaneBar, ReportsWhereADragEndedEvenAboveItsParent) {
    Create(kPaneBarClass, {300, 5});
    MoveWindow(Tool, 0, 50, 300, 5, TRUE);
    Mouse(WM_LBUTTONUP, {10, 2});
    EXPECT_THAT(Reported(), IsEmpty());

    for (const int y : {30, -70}) {
        Mouse(WM_LBUTTONDOWN, {10, 2});
        Mouse(WM_MOUSEMOVE, {10, y});
        Mouse(WM_LBUTTONUP, {10, y});
        EXPECT_THAT(Reported(), ElementsAre(PANEN_MOVED));
        EXPECT_EQ(Tell<std::int16_t>(PANEM_GETPOS), 50 + y);
    }
    Mouse(WM_LBUTTONDOWN, {10, 2});
    ReleaseCapture();
    Mouse(WM_LBUTTONUP, {10, 2});
    EXPECT_THAT(Reported(), IsEmpty());
    EXPECT_EQ(Screen().At(299, 0), kToolInk);
}

class StatusBar : public ToolTest {
public:
    StatusBar() { Create(kStatusBarClass, {500, 24}); }
    std::vector<int> RightEdges() const { return ColumnsOf(Screen(), 4, kToolLight); }
};

TEST_F(StatusBar, PanesLineUpFromTheRightUntilTheMainAreaGetsTooNarrow) {
    EXPECT_THAT(RightEdges(), ElementsAre(497));
    Tell(STM_ADDPANE, 100, TRUE);
    Tell(STM_ADDPANE, 50, TRUE);
    InvalidateRect(Tool, nullptr, FALSE);
    EXPECT_THAT(RightEdges(), ElementsAre(347, 398, 498));
    Tell(STM_SETMINWIDTH, 400);
    InvalidateRect(Tool, nullptr, FALSE);
    EXPECT_THAT(RightEdges(), ElementsAre(401, 452));

    Tell(STM_SETMINWIDTH, 0);
    for (int pane = 0; pane < 12; ++pane) Tell(STM_ADDPANE, 10, TRUE);
    InvalidateRect(Tool, nullptr, FALSE);
    EXPECT_EQ(RightEdges().size(), 11u);
}

TEST_F(StatusBar, TextsAreCutAndComeBackAfterAMessage) {
    Tell(STM_ADDPANE, 250, TRUE);
    InvalidateRect(Tool, nullptr, FALSE);
    Tell(STM_SETTEXT, 5, "Ready");
    Tell(STM_SETPANETEXT, 0, "abcdefghijklmnopqrs");
    const Picture shown = Screen();
    SaveScreenshot(Tool, "status_bar");

    Tell(STM_SETTEXT, 5, "Ready or not");
    Tell(STM_SETPANETEXT, 0, "abcdefghijklmnopqrstuvwxy");
    Tell(STM_SETPANETEXT, 1, "no such pane");
    EXPECT_TRUE(Screen() == shown);
    Tell(STM_SHOWMESSAGE, 1000, std::string(1000, 'm').c_str());
    EXPECT_THAT(RightEdges(), IsEmpty());
    Tell(STM_ENDMESSAGE);
    EXPECT_TRUE(Screen() == shown);

    const LRESULT height = Tell(STM_GETHEIGHT);
    Tell(WM_SETFONT, CreateToolFont(40, FW_NORMAL, 0).Get());
    EXPECT_GT(Tell(STM_GETHEIGHT), height);
}

} // namespace
} // namespace qvrtc::test
