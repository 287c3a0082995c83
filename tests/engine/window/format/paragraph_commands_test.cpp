/*
 * Applies alignment, spacing, protection, tab stops and indents to paragraphs and checks the line
 * records, the return values and the screen. The fixture loads four paragraphs on five lines and
 * clears the modified flag and the notifications, so a test counts only its own. Commands take
 * positions in document units but mostly answer in device units, which Device() converts for
 * comparison. LinesWith() and StopsOf() show which lines a command reached and what it left there.
 */
#include "engine/storage/lines.h"
#include "engine/storage/tab_list.h"
#include "tests/engine/window/navigation/navigation_support.h"

#include <gmock/gmock.h>

#include <set>

namespace qvrtc::test {
namespace {

using enum TabKind;
using testing::ElementsAre;
using Stop = std::pair<TabKind, int>; // at a document position
using Stops = std::vector<Stop>;

// Four paragraphs, of which the second takes lines 1 and 2.
class ParagraphCommands : public testing::Test {
protected:
    static constexpr const char* kText =
        "one\nthe second paragraph is long enough to be wrapped, just once, onto a further line\nthree\nfour";

    ParagraphCommands() {
        editor.Send(SBM_SETTEXTWIDTH, 10000);
        Fill(editor, kText);
        // The line numbers in the tests rest on this wrap. ASSERT cannot be used in a constructor,
        // as it returns a value.
        EXPECT_EQ(editor.Lines().size(), 5u);
        editor.Send(SBM_SETMODIFY, 0);
        editor.TakeNotifications();
    }

    LineRecord Line(int lineNo) const { return ReadLine(engine, TextFindLine(engine, lineNo)); }
    int Device(int docPosition) const { return DocToDeviceX(engine, docPosition); }

    Stops StopsOf(int lineNo) const {
        Stops stops;
        const LineTabs tabs(engine, Line(lineNo));
        for (const TabItem& item : tabs.Items()) stops.emplace_back(item.Kind, int{item.DocPosition});
        return stops;
    }

    // One letter for each line: x where it has one of the flags.
    std::string LinesWith(std::uint16_t flags) const {
        std::string marks;
        for (const PlacedLine& line : LinesOf(engine)) marks += line.Has(flags) ? 'x' : '.';
        return marks;
    }

    LRESULT SetFormat(const Stops& stops) {
        // A TabList is a header with its items right behind it, so the block is sized for both.
        // Count is a single byte, which limits a list to 255 items.
        std::vector<std::byte> block(TabList::SizeFor(stops.size()));
        auto& list = *reinterpret_cast<TabList*>(block.data());
        list.Count = static_cast<std::uint8_t>(stops.size());
        for (std::size_t i = 0; i < stops.size(); ++i) list.Items()[i] = {0, stops[i].second, stops[i].first};
        return editor.Send(SBM_SETPARAFORMAT, 0, &list);
    }

    Editor editor;
    // This must stay below editor, since members are initialized in the order of their
    // declaration.
    EngineRecord& engine = editor.Engine();
};

TEST_F(ParagraphCommands, AlignmentTakesWholeParagraphsAndMarksRealChangesOnly) {
    // The text is already aligned left, so this changes nothing and must not mark the document.
    editor.Send(SBM_SETALIGNMENT, Alignment::Left);
    EXPECT_EQ(editor.Send(SBM_GETMODIFY), 0);

    const struct {
        TextPosition Anchor, End;
        const char* Aligned;
    } cases[] = {{{2, 1}, {2, 1}, ".xx.."},
                 {{2, 1}, {3, 0}, ".xx.."},
                 {{3, 1}, {2, 1}, ".xxx."},
                 {{0, 1}, {1, 1}, "xxx.."}};
    for (const auto& c : cases) {
        editor.Select(c.Anchor, c.End);
        editor.Send(SBM_SETALIGNMENT, Alignment::Right);
        EXPECT_EQ(LinesWith(LineAlignBits), c.Aligned);
        EXPECT_TRUE(ScreenIsCurrent(editor));
        editor.Send(SBM_SETALIGNMENT, Alignment::Left);
    }
    EXPECT_EQ(editor.Count(SBN_MODIFIED), 1);
}

TEST_F(ParagraphCommands, SpacingChangesTheHeightsAndGivesThemBack) {
    const std::int64_t height = engine.TotalHeight;
    editor.MoveTo({2, 0});
    editor.Send(SBM_SETSPACING, Spacing::Double);
    EXPECT_EQ(Line(1).Height(), 2 * engine.Line12pt);
    EXPECT_EQ(editor.Count(SBN_SPACINGCHANGE), 1);
    EXPECT_TRUE(ScreenIsCurrent(editor));
    editor.Send(SBM_SETSPACING, Spacing::Single);
    EXPECT_EQ(engine.TotalHeight, height);
    // Two lines of the single height are above the caret again.
    EXPECT_EQ(engine.CaretY, 2 * Line(0).Height());
}

TEST(ParagraphSpacing, LinesAboveTheCaretTakeTheViewDownTheDocument) {
    Editor editor;
    Fill(editor, NumberedLines(60));
    editor.MoveTo({40, 0});
    const auto viewTopIsTrue = [&] {
        const TopOfView top = ScrollTopOfView(editor.Engine());
        // Y is zero or negative, as the top line may be partly scrolled out. The hidden part and
        // the heights of all lines before it must add up to ViewTop.
        std::int64_t above = -top.Y;
        for (int lineNo = 0; lineNo < top.Number; ++lineNo) above += LineHeightOf(editor, lineNo);
        return editor.Engine().ViewTop == above;
    };
    ASSERT_TRUE(viewTopIsTrue());
    const int caretY = editor.Engine().CaretY;
    for (const Spacing spacing : {Spacing::Double, Spacing::Single}) {
        editor.Select({0, 0}, {40, 0});
        editor.Send(SBM_SETSPACING, spacing);
        EXPECT_EQ(editor.Engine().CaretY, caretY);
        EXPECT_TRUE(viewTopIsTrue());
        EXPECT_TRUE(ScreenIsCurrent(editor));
    }

    // At the start of the document, lines that shrink above the caret take it up with them.
    editor.Select({0, 0}, {5, 0});
    editor.Send(SBM_SETSPACING, Spacing::Double);
    // Brings the view back to the top, where it cannot scroll up any further to make up for the
    // shrinking lines.
    editor.MoveTo({0, 0});
    editor.Select({0, 0}, {5, 0});
    editor.Send(SBM_SETSPACING, Spacing::Single);
    EXPECT_EQ(editor.Engine().CaretY, 5 * LineHeightOf(editor));
    EXPECT_TRUE(viewTopIsTrue());
    EXPECT_TRUE(ScreenIsCurrent(editor));
}

TEST_F(ParagraphCommands, ProtectingAndHidingNeedASelectionAndTakeItsLines) {
    EXPECT_EQ(editor.Send(SBM_SETPARAHIDDEN, 1), 0);
    editor.Select({2, 1}, {3, 1});
    EXPECT_EQ(editor.Send(SBM_SETPARAHIDDEN, 1), 1);
    // The argument works the other way round from hiding: 0 protects and 1 lifts the protection.
    EXPECT_EQ(editor.Send(SBM_SETPARAPROTECTED, 0), 1);
    EXPECT_EQ(LinesWith(LineHiddenPara), "..xx.");
    EXPECT_EQ(LinesWith(LineProtected), "..xx.");
    EXPECT_EQ(editor.Send(SBM_GETMODIFY), 1);
    editor.Send(SBM_SETPARAPROTECTED, 1);
    EXPECT_EQ(LinesWith(LineProtected), ".....");
}

TEST_F(ParagraphCommands, StopsAreAddedMovedAndRemovedInAllSelectedParagraphs) {
    // The same selection is made forwards and backwards, and the stops are gone again at the end
    // of a round, so both start alike.
    for (const auto& [anchor, end] :
         {std::pair<TextPosition, TextPosition>{{0, 1}, {3, 1}}, {{3, 1}, {0, 1}}}) {
        editor.Select(anchor, end);
        EXPECT_EQ(editor.Send(SBM_ADDTABSTOP, 3000, Right), Device(3000));
        EXPECT_EQ(editor.Send(SBM_ADDTABSTOP, 1000, Decimal), Device(1000));
        // A position holds one stop, whatever its kind, so this one is refused.
        EXPECT_EQ(editor.Send(SBM_ADDTABSTOP, 1000, Left), kTabNotAdded);

        // The new place goes in as a document position and the old one as a device position. To
        // comes back as a device position.
        TabStopMove move{5000, Device(1000)};
        EXPECT_EQ(editor.Send(SBM_MOVETABSTOP, 0, &move), 1);
        EXPECT_EQ(int{move.To}, Device(5000));
        for (int lineNo = 0; lineNo < 4; ++lineNo)
            EXPECT_THAT(StopsOf(lineNo), ElementsAre(Stop{Right, 3000}, Stop{Decimal, 5000}));
        EXPECT_EQ(LinesWith(LineHasTabList), "xxxx.");

        const int reports = editor.Count(SBN_PARAFORMAT);
        EXPECT_EQ(editor.Send(SBM_DELETETABSTOP, 0, Device(1000)), 0);
        EXPECT_EQ(editor.Send(SBM_DELETETABSTOP, 0, Device(3000)), 1);
        EXPECT_EQ(editor.Send(SBM_DELETETABSTOP, 0, Device(5000)), 1);
        // Once the last stop is gone, the line loses its list and the flag with it.
        EXPECT_EQ(LinesWith(LineHasTabList), ".....");
        EXPECT_EQ(editor.Count(SBN_PARAFORMAT), reports) << "the tab bar has taken the stops away itself";
    }
    EXPECT_EQ(editor.Count(SBN_MODIFIED), 1);
}

TEST_F(ParagraphCommands, AStopAtTheCaretAndStopsThatPlaceText) {
    editor.MoveTo({0, 3});
    const int caretPosition = editor.Send(SBM_GETCARETCOLUMNCHARS);
    editor.Send(SBM_ADDTABSTOP, kTabAtCaret, Left);
    // The caret sits on a whole pixel, so the stop may be off by one pixel in document units, plus
    // one for rounding.
    EXPECT_NEAR(StopsOf(0).at(0).second, caretPosition, DeviceToDocX(engine, 1) + 1);

    editor.MoveTo({3, 5});
    editor.Type("\tright");
    editor.Send(SBM_ADDTABSTOP, 6000, Right);
    // Text behind a tab to a right stop ends at that stop, so the caret after right stands near
    // 6000.
    EXPECT_NEAR(editor.Send(SBM_GETCARETCOLUMNCHARS), 6000, 40);
    EXPECT_TRUE(ScreenIsCurrent(editor));
}

TEST_F(ParagraphCommands, TheLeftIndentCarriesTheFirstLineIndentAlong) {
    editor.MoveTo({1, 0});
    editor.Send(SBM_ADDTABSTOP, 400, Left);
    IndentChange first{.DocPosition = 500, .Kind = FirstIndent};
    EXPECT_EQ(editor.Send(SBM_SETINDENTS, 0, &first), 1);
    IndentChange left{.DocPosition = 5000, .Kind = LeftIndent};
    EXPECT_EQ(editor.Send(SBM_SETINDENTS, 0, &left), 1);

    EXPECT_EQ(int{left.Position}, Device(5000));
    // The first line keeps its distance of 500 from the left indent: 5000 + 500 = 5500.
    EXPECT_EQ(int{left.FirstPosition}, Device(5500));
    EXPECT_THAT(StopsOf(2), ElementsAre(Stop{Left, 400}, Stop{LeftIndent, 5000}, Stop{FirstIndent, 5500},
                                        testing::Key(RightIndent)));
    // The indent leaves the paragraph less width, so it wraps onto more lines.
    EXPECT_GT(editor.Lines().size(), 5u);
    // An indent is in the same list as the stops but cannot be deleted as one.
    EXPECT_EQ(editor.Send(SBM_DELETETABSTOP, 0, Device(5000)), 0);
    EXPECT_TRUE(ScreenIsCurrent(editor));
}

TEST_F(ParagraphCommands, IndentsAreNotMadeWhereAStopIsAndARefusalTellsWhereTheyAre) {
    editor.Send(SBM_ADDTABSTOP, 1000, Left);
    for (const TabKind kind : {LeftIndent, RightIndent, FirstIndent}) {
        IndentChange change{.DocPosition = 1000, .Position = -1, .FirstPosition = -1, .Kind = kind};
        EXPECT_EQ(editor.Send(SBM_SETINDENTS, 0, &change), 0);
        // A refusal reports where the indent is now: the right one at the full text width, the
        // others at 0. FirstPosition keeps the -1 it was given.
        EXPECT_EQ(int{change.Position}, kind == RightIndent ? engine.DevTextWidth : 0);
        EXPECT_EQ(int{change.FirstPosition}, -1);
    }
    EXPECT_THAT(StopsOf(0), ElementsAre(Stop{Left, 1000}));

    IndentChange right{.DocPosition = 2000, .Kind = RightIndent};
    EXPECT_EQ(editor.Send(SBM_SETINDENTS, 0, &right), 1);
    EXPECT_EQ(int{right.FirstPosition}, 0);
    // Setting one indent brings all three into the list, with the two that were not asked for at
    // 0.
    EXPECT_THAT(StopsOf(0), ElementsAre(Stop{LeftIndent, 0}, Stop{FirstIndent, 0}, Stop{Left, 1000},
                                        Stop{RightIndent, 2000}));
}

TEST_F(ParagraphCommands, AWholeFormatIsSortedLimitedAndCanBeTakenAway) {
    Stops many;
    // 255 stops from 7650 down to 30 fill the list completely and in reverse order, so the engine
    // has to sort them.
    for (int i = 255; i > 0; --i) many.emplace_back(Left, i * 30);
    editor.Select({3, 0}, {0, 1});
    EXPECT_EQ(SetFormat(many), 1);
    EXPECT_EQ(editor.Count(SBN_PARAFORMAT), 1);
    EXPECT_EQ(LinesWith(LineHasTabList), "xxx..");
    EXPECT_EQ(StopsOf(2), Stops(many.rbegin(), many.rend()));

    IndentChange indent{.DocPosition = 10};
    // With the list full, neither another stop nor an indent fits.
    EXPECT_EQ(editor.Send(SBM_ADDTABSTOP, 9000, Left), kTabNotAdded);
    EXPECT_EQ(editor.Send(SBM_SETINDENTS, 0, &indent), 0);
    editor.Send(SBM_SETPARAFORMAT);
    EXPECT_EQ(LinesWith(LineHasTabList), ".....");
}

TEST_F(ParagraphCommands, OrderedStopsKeepTheirOrderAndMarkersBoundAStretch) {
    SetFormat({{Ordered, 1000}, {Ordered, 2000}});
    // Moving the second stop to 500 would carry it past the first at 1000, so it is refused and To
    // comes back as 0.
    TabStopMove move{500, Device(2000)};
    EXPECT_EQ(editor.Send(SBM_MOVETABSTOP, 0, &move), 0);
    EXPECT_EQ(int{move.To}, 0);
    EXPECT_EQ(editor.Send(SBM_ADDTABSTOP, 1500, Left), kTabNotAdded);

    // The second pass finds the two marker characters already there and must not insert another
    // pair.
    for (int repeat = 0; repeat < 2; ++repeat) SetFormat({{StartMarker, 1000}, {EndMarker, 3000}});
    EXPECT_EQ(editor.Lines()[0], "\x02\x03one");
    EXPECT_EQ(editor.Send(SBM_ADDTABSTOP, 2000, Left), kTabNotAdded);
    editor.Press(VK_RIGHT);
    EXPECT_EQ(editor.Caret().Column, 0);
}

TEST_F(ParagraphCommands, AStretchIsMarkedWhereTheWalkFromTheCaretMeetsEachParagraph) {
    // Going down, a paragraph is met at its end, the anchor's at the anchor; going up, each at its end.
    const struct {
        TextPosition Anchor, Caret;
        std::set<int> Marked;
    } cases[] = {{{3, 1}, {0, 1}, {0, 2, 3}}, {{0, 1}, {3, 1}, {0, 2, 3}}, {{1, 3}, {0, 1}, {0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "caret on line " << c.Caret.Line << ", anchor on " << c.Anchor.Line);
        // The marker characters stay in the text, so each case needs a fresh copy.
        Fill(editor, kText);
        const std::vector<std::string> lines = editor.Lines();
        std::string expected;
        for (int n = 0; n < 5; ++n)
            expected += (c.Marked.contains(n) ? "\x02\x03" : "") + lines[n] + (n == 1 || n == 4 ? "" : "\n");
        editor.Select(c.Anchor, c.Caret);
        EXPECT_EQ(SetFormat({{StartMarker, 1000}, {EndMarker, 3000}}), 1);
        EXPECT_EQ(editor.Text(), expected);
    }
}

TEST_F(ParagraphCommands, AListSharedWithOtherParagraphsSurvivesAChangeToOne) {
    editor.Send(SBM_ADDTABSTOP, 1000, Left);
    const HeapHandle shared = Line(0).TabList;
    // Gives all five lines the same list handle. Changing one paragraph may then neither write
    // into that block nor free it while other lines still refer to it.
    for (const PlacedLine& line : LinesOf(engine)) {
        const LineLock lock(engine, line.Ref);
        lock->TabList = shared;
        lock->Set(LineHasTabList);
    }
    editor.MoveTo({2, 0});
    editor.Send(SBM_ADDTABSTOP, 2000, Left);
    editor.MoveTo({0, 0});
    editor.Send(SBM_SETPARAFORMAT);

    EXPECT_THAT(StopsOf(1), ElementsAre(Stop{Left, 1000}, Stop{Left, 2000}));
    EXPECT_THAT(StopsOf(4), ElementsAre(Stop{Left, 1000}));
}

} // namespace
} // namespace qvrtc::test
