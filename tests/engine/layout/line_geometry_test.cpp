/*
 * Checks where characters land in a line, which column a point hits and how high lines become.
 * Printed positions come from PrintedX in document units and can be compared exactly, while screen
 * positions come from XOf in whole pixels. Most expected values follow from characters 100 units
 * wide.
 */
#include "engine/layout/text/line_layout.h"
#include "engine/layout/text/line_metrics.h"
#include "qvrtc/char_format.h"
#include "support/global_memory.h"
#include "tests/engine/layout/document.h"

#include <gmock/gmock.h>

namespace qvrtc::test {
namespace {

// Has to be longer than a line in the tests that use it, since justifying leaves a paragraph's
// last line unstretched.
constexpr char kSentence[] =
    "The quick brown fox jumps over the lazy dog, and then it does so again and again.";

// In document units, on the printer.
int PrintedX(const Document& document, int column) {
    const LineLayout layout = LayOutLine(document.Engine(), *LinesOf(document.Engine()));
    return DeviceToDocX(document.Engine(), (layout.Start() + layout.WidthOf(0, column)).Printer);
}

TEST(LineGeometry, TabsGoToTheirStops) {
    using enum TabKind;
    // X is where Column starts. With default stops every 500, "abcde" ends right on one, so its
    // tab goes on to 1000. Six characters do not fit before a right stop at 500, so that tab gets
    // no width and they start at 100. A decimal stop aligns the point, or else the end of the
    // number (column 5 in "-12 kg"), or else the end of the text. Ordered stops are taken in turn:
    // the first tab uses up 300 although the text is already at 400, and the second goes to 900.
    const struct {
        const char* Text;
        std::initializer_list<Stop> Stops;
        int Column;
        int X;
    } cases[] = {
        {"a\tb", {}, 2, 500},
        {"abcde\tb", {}, 6, 1000},
        {"a\tb", {{1200, Left}}, 2, 1200},
        {"a\tb\tc", {{1200, Left}}, 4, 1500},
        {"a\tbcd\te", {{1200, Right}}, 5, 1200},
        {"a\tbcdefg", {{500, Right}}, 2, 100},
        {"a\tbcde", {{1200, Center}}, 4, 1200},
        {"a\t1,234.50", {{2000, Decimal}}, 7, 2000},
        {"a\t-12 kg", {{2000, Decimal}}, 5, 2000},
        {"a\tnone", {{2000, Decimal}}, 6, 2000},
        {"a\tb", {{0, FirstIndent}, {800, LeftIndent}, {1200, Left}}, 2, 800},
        {"abcd\tb\tc", {{300, Ordered}, {900, Ordered}}, 5, 400},
        {"abcd\tb\tc", {{300, Ordered}, {900, Ordered}}, 7, 900},
    };
    for (const auto& [text, stops, column, x] : cases) {
        SCOPED_TRACE(text);
        Document document;
        // Set here so that the decimal cases do not depend on the user's locale.
        document.Engine().DecimalSep = '.';
        document.Send(SBM_SETDEFAULTTAB, 500);
        document.SetText(text);
        if (stops.size() > 0) document.SetStops(stops);
        EXPECT_EQ(PrintedX(document, column), x);
        // The screen's characters are rounded to whole pixels.
        EXPECT_NEAR(document.XOf({0, column}), document.Pixels(x), 3);
    }
}

TEST(LineGeometry, AlignedLinesEndAtTheRightIndent) {
    Document document;
    document.SetFace("Arial");
    document.Send(SBM_SETTEXTWIDTH, 3000);
    document.SetText(kSentence);
    // Leaves out the blank at which the line wraps. The natural width must be measured now, while
    // the line is still aligned left.
    const int inked = document.Lines()[0].size() - 1, natural = document.XOf({0, inked}),
              right = document.Pixels(3000);

    document.Send(SBM_SETALIGNMENT, Alignment::Right);
    EXPECT_EQ(document.XOf({0, inked}), right - 1);
    document.Send(SBM_SETALIGNMENT, Alignment::Center);
    EXPECT_EQ(document.XOf({0, 0}), (right - natural) / 2);
    document.Send(SBM_SETALIGNMENT, Alignment::Justified);
    EXPECT_EQ(document.XOf({0, inked}), right);
    EXPECT_EQ(PrintedX(document, inked), 3000);
    EXPECT_LT(document.Engine().CaretX, right - 20) << "the last line is not stretched";
}

TEST(LineGeometry, AClickGoesToTheNearerSideOfItsCharacter) {
    Document document;
    document.SetFace("Times New Roman", 18);
    document.SetText(std::string("No.\t12.50 ") + kSentence);
    document.SetStops({{1200, TabKind::Decimal}});
    for (const auto align : {Alignment::Left, Alignment::Right, Alignment::Center, Alignment::Justified}) {
        document.Send(SBM_SETALIGNMENT, align);
        for (int column = 0; column < 30; ++column) {
            // One pixel inside the left edge must give the column itself, one pixel inside the
            // right edge the next. The range includes the tab at column 3.
            document.Click({document.XOf({0, column}) + 1, 5});
            EXPECT_EQ(document.Caret(), (TextPosition{0, column}));
            document.Click({document.XOf({0, column + 1}) - 1, 5});
            EXPECT_EQ(document.Caret(), (TextPosition{0, column + 1}));
        }
    }
}

TEST(LineGeometry, HitsStopBeforeObjectsAndTheEndMarkButGoOnPastOtherLines) {
    Document document;
    document.Type("a");
    document.InsertPicture({60, 20});
    document.Type("\nb");
    EngineRecord& engine = document.Engine();
    const RecordRef first = TextFirstLine(engine);

    // This is the last pixel of the picture in column 1. Text would give the nearer side, column
    // 2, but an object gives its own column and type.
    const LineHit onPicture = LineXToChar(engine, first, document.XOf({0, 2}) - 1);
    EXPECT_EQ(onPicture.Column, 1);
    EXPECT_EQ(onPicture.ObjectType, RunPicture);
    EXPECT_EQ(LineXToChar(engine, first, document.XOf({0, 9})).Column, 9);
    EXPECT_EQ(LineXToChar(engine, first, -50).Column, 0);
    EXPECT_EQ(LineXToChar(engine, kLastLine, 400).Column, 1);
}

TEST(LineGeometryDbcs, AHitNeverFallsInsideACharacter) {
    Document document;
    document.SetText("\x8A\xBF\x8E\x9A");
    // Columns count bytes, and both characters take two, so an odd column would split one.
    for (int x = 0; x < document.XOf({0, 4}); ++x)
        EXPECT_EQ(LineXToChar(document.Engine(), kLastLine, x).Column % 2, 0);
    EXPECT_EQ(LineXToChar(document.Engine(), kLastLine, document.XOf({0, 2}) - 1).Column, 2);
}

TEST(LineGeometry, HeightsFollowStyleSpacingAndFields) {
    Document document;
    document.SetText("plain\nraised\nlowered\ndouble\nbreak\n");
    const LineRecord plain = document.Line(0);
    document.Select({1, 0}, {1, 2});
    document.Send(SBM_SETCHARFORMAT, kStyleSuperscript, kKeepColor);
    document.Select({2, 0}, {2, 2});
    document.Send(SBM_SETCHARFORMAT, kStyleSubscript, kKeepColor);
    document.MoveTo({3, 0});
    document.Send(SBM_SETSPACING, Spacing::Double);
    document.MoveTo({4, 0});
    document.Send(SBM_TOGGLEPAGEBREAK);
    document.Send(SBM_CARETTOEND);
    // A width of 550 holds five characters. "one two" needs seven and wraps, and "three" just
    // fits, which makes the three rows expected below.
    document.InsertField(10, "one two\r\nthree", kInputField | FieldAttrMultiLine | FieldAttrOwnWidth, 550);

    EXPECT_GT(document.Line(1).Ascent, plain.Ascent);
    EXPECT_GT(document.Line(2).Descent, plain.Descent);
    EXPECT_EQ(document.Line(3).Height(), 2 * document.Engine().Line12pt);
    EXPECT_EQ(document.Line(4).Height(), plain.Height() + 3);
    EXPECT_EQ(document.Line(5).Height(), 3 * plain.Height());
}

TEST(LineGeometry, AShownFieldNameIsWideOnlyOnTheScreen) {
    Document document;
    document.InsertField(10, "ab\r\nignored");
    document.Send(SBM_SETFIELDNAMESVISIBLE, TRUE);
    // The field fills a single column. On the screen it is as wide as the six characters of
    // name10, on the printer as the two of "ab", since text after the line break does not count
    // here.
    EXPECT_EQ(document.XOf({0, 1}), 6 * (document.XOf({0, 3}) - document.XOf({0, 2})));
    EXPECT_EQ(PrintedX(document, 1), 2 * Document::kCharWidth);
}

TEST(LineGeometry, AParagraphFormatAlwaysHasItsIndents) {
    Document document;
    document.SetStops({{1000, TabKind::Center}});
    HGLOBAL handle = nullptr;
    document.Send(SBM_GETPARAFORMAT, 0, &handle);
    const GlobalBlock block(handle);
    const GlobalView<TabList> list(block);
    // The indents are added around the one stop that was set, the right one at the text width of
    // 5000. Device positions come first: 600 for 1000 thousandths.
    EXPECT_THAT(std::vector(list->Items().begin(), list->Items().end()),
                testing::ElementsAre(TabItem{0, 0, TabKind::LeftIndent}, TabItem{0, 0, TabKind::FirstIndent},
                                     TabItem{600, 1000, TabKind::Center},
                                     TabItem{3000, 5000, TabKind::RightIndent}));
}

} // namespace
} // namespace qvrtc::test
