/*
 * Checks how selections are made, measured and replaced by message, and where the view ends up
 * when the caret is placed by message. Each test builds its own editor, puts the caret or a
 * selection somewhere, sends the message and compares the answer, the selected text and the caret.
 * The two tables of cases reuse one editor from row to row, so a row must also clear what the row
 * before left behind.
 */
#include "tests/engine/window/navigation/navigation_support.h"

namespace qvrtc::test {
namespace {

TEST(Selection, ExtendsFromTheCaretOrIsRefused) {
    const struct {
        int Column, Lines;
        bool Accepted;
        const char* Selected;
    } cases[] = {
        {2, 0, true, "ta"}, {-2, 0, true, "be"},         {3, 0, false, ""},
        {-3, 0, false, ""}, {3, 1, true, "ta\ngam"},     {99, 1, true, "ta\ngamma"},
        {0, 2, false, ""},  {0, -1, true, "\nbe"},       {-2, -1, true, "ha\nbe"},
        {0, -2, false, ""}, {-5, -1, true, "alpha\nbe"}, {-6, -1, false, ""},
        {0, 0, true, ""},   {0, INT_MIN, false, ""},     {0, INT_MAX, false, ""},
    };
    Editor editor;
    Fill(editor, "alpha\nbeta\ngamma");
    editor.MoveTo({1, 2});
    // The caret stands after "be". With 0 lines the column counts from the caret, downwards from
    // the start of the target line, upwards from its end: {-2, -1} starts two characters before
    // the end of "alpha" and gives "ha\nbe". Too large a column is cut to the line's end when
    // going down, as with {99, 1}, but {-6, -1} is refused because "alpha" has five characters.
    // The INT_MIN and INT_MAX rows must be refused without the sum of line numbers overflowing.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Column << " columns, " << c.Lines << " lines");
        EXPECT_EQ(editor.Send(SBM_EXTENDSEL, c.Column, c.Lines), c.Accepted);
        EXPECT_EQ(editor.SelectedText(), c.Selected);
        EXPECT_EQ(editor.Caret(), (TextPosition{1, 2}));
        EXPECT_TRUE(ScreenIsCurrent(editor));
    }
}

TEST(Selection, SelectAllAndExtent) {
    Editor editor;
    EXPECT_EQ(editor.Send(SBM_SELECTALL), 0);
    editor.SetText(NumberedLines(40));
    EXPECT_EQ(editor.Send(SBM_SELECTALL), 1);
    EXPECT_EQ(editor.SelectedText(), NumberedLines(40));
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 0}));
    EXPECT_TRUE(ScreenIsCurrent(editor));

    const auto extent = [&] {
        const ResultPair* pair = editor.Send<const ResultPair*>(SBM_GETSELEXTENT);
        return std::pair(int(pair->Column), int(pair->Line));
    };
    // The last line, "line number 39", has 14 characters and lies 39 lines below the first. The
    // selection made backwards below still measures a positive 5 columns.
    EXPECT_EQ(extent(), std::pair(14, 39));
    editor.Select({2, 9}, {2, 4});
    EXPECT_EQ(extent(), std::pair(5, 0));

    // The length of 2 takes just "--" from the text. It replaces columns 4 to 8 of "line number
    // 2", which are " numb".
    EXPECT_EQ(editor.Send(SBM_REPLACESEL, 2, "-->"), 1);
    EXPECT_EQ(editor.Lines()[2], "line--er 2");
}

TEST(Selection, SelectWord) {
    Editor editor;
    Fill(editor, "don't stop_me, x");
    // The character after the caret decides: 5 is the space, 13 the comma and 16 the end of the
    // text, so nothing is selected there, although a word ends right before each. The apostrophe
    // and the underscore belong to the word.
    const std::pair<int, const char*> cases[] = {{0, "don't"}, {4, "don't"}, {5, ""}, {8, "stop_me"},
                                                 {13, ""},     {15, "x"},    {16, ""}};
    for (const auto& [column, word] : cases) {
        editor.MoveTo({0, column});
        EXPECT_EQ(editor.Send(SBM_SELECTWORD), *word != '\0') << column;
        EXPECT_EQ(editor.SelectedText(), word) << column;
        EXPECT_TRUE(ScreenIsCurrent(editor));
    }
}

TEST(Selection, PlacingTheCaretClampsAndBringsItIntoView) {
    Editor editor(Editor::kUsualStyle, {60, 100});
    editor.Send(SBM_SETWORDWRAP, 0);
    Fill(editor, NumberedLines(50));
    editor.TakeNotifications();
    editor.Send(SBM_SETCARETPOS, 500, 9999);

    // Both numbers are too large and are cut to the last line, 49, and to its length, 14.
    EXPECT_EQ(editor.Caret(), (TextPosition{49, 14}));
    EXPECT_TRUE(PtInRect(&editor.Engine().TextRect, editor.CaretPoint()));
    EXPECT_EQ(editor.Count(SBN_HSCROLL), 1);
    EXPECT_EQ(GetScrollPos(editor.Window(), SB_VERT), 100);
    EXPECT_TRUE(ScreenIsCurrent(editor));
}

TEST(Selection, PlacingTheCaretBelowTheViewPutsItOnTheLastWholeLinesPlace) {
    // Line heights that do not divide the view: the caret's line stops a whole number of lines below where
    // it started, not flush with the bottom as the arrow keys leave it.
    Editor editor(Editor::kUsualStyle, {200, 107});
    Fill(editor, NumberedLines(50));
    const EngineRecord& engine = editor.Engine();
    const int height = LineHeightOf(editor);
    const int bottom = engine.TextRect.bottom;
    ASSERT_NE(bottom % height, 0);
    const int lastWhole = (bottom / height - 1) * height;

    const struct {
        int From, To, CaretY;
    } cases[] = {{0, 2, 2 * height}, {0, 30, lastWhole}, {1, 2, 2 * height}, {2, 31, lastWhole}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.From << " to " << c.To);
        // Takes the view back to the top, so that each From line is reached without scrolling.
        editor.MoveTo({0, 0});
        editor.Send(SBM_SETCARETPOS, 0, c.From);
        editor.Send(SBM_SETCARETPOS, 0, c.To);
        EXPECT_EQ(engine.CaretY, c.CaretY);
        EXPECT_EQ(TopLine(editor), c.To - c.CaretY / height);
        EXPECT_TRUE(ScreenIsCurrent(editor));
    }
}

} // namespace
} // namespace qvrtc::test
