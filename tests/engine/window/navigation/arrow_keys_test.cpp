/*
 * Moves the caret with the arrow keys and compares its place, the selection, the notifications and
 * the screen with what is expected. Most tests fill an editor with a small text, put the caret
 * somewhere, press keys and read the result, with special cases for pictures, fields, hidden lines
 * and double-byte characters. The random test at the end mixes keys, clicks and scrolling, and
 * after each step checks that the scroll position agrees with the measured heights of the lines.
 */
#include "qvrtc/object_blocks.h"
#include "tests/engine/window/navigation/navigation_support.h"

#include <random>

namespace qvrtc::test {
namespace {

// The first line has 11 characters. Plain Right goes on to column 12, in the free space behind the
// text, while Shift+Right goes to the next line. Ctrl+Right stops behind a word and Ctrl+Left in
// front of one. The underscore belongs to its word, and the line of dots holds none, so Ctrl+Right
// from {1, 3} passes it and stops at {3, 2}.
TEST(ArrowKeys, MoveByCharactersWordsAndLines) {
    const struct {
        TextPosition From;
        int Key;
        unsigned Modifiers;
        TextPosition To;
    } cases[] = {
        {{0, 0}, VK_LEFT, Plain, {0, 0}},   {{0, 3}, VK_UP, Plain, {0, 3}},
        {{1, 0}, VK_LEFT, Plain, {0, 11}},  {{0, 11}, VK_RIGHT, Plain, {0, 12}},
        {{0, 12}, VK_LEFT, Plain, {0, 11}}, {{0, 11}, VK_RIGHT, Shift, {1, 0}},
        {{0, 0}, VK_RIGHT, Ctrl, {0, 5}},   {{0, 5}, VK_RIGHT, Ctrl, {0, 11}},
        {{0, 11}, VK_LEFT, Ctrl, {0, 6}},   {{1, 3}, VK_LEFT, Ctrl, {0, 6}},
        {{1, 0}, VK_RIGHT, Ctrl, {1, 3}},   {{1, 3}, VK_RIGHT, Ctrl, {3, 2}},
        {{3, 5}, VK_RIGHT, Plain, {3, 5}},  {{3, 1}, VK_DOWN, Plain, {3, 1}},
        {{2, 30}, VK_DOWN, Plain, {3, 5}},  {{0, 11}, VK_DOWN, Shift, {1, 3}},
    };
    Editor editor;
    Fill(editor, "alpha gam_a\na b\n...\n  end");
    for (const auto& c : cases) {
        // Each case sets its own start, so the order of the table does not matter. A column may
        // lie beyond the text, as in {2, 30}.
        editor.MoveTo(c.From);
        editor.Press(c.Key, c.Modifiers);
        EXPECT_EQ(editor.Caret(), c.To) << "key " << c.Key << " from " << c.From;
    }
}

TEST(ArrowKeys, RightLeavesTheFreeSpaceAtTheRightIndent) {
    Editor editor;
    Fill(editor, "ab\ncd");
    editor.Send(SBM_SETTEXTWIDTHPIXELS, 60);
    // The bound of 60 presses ends the loop even if the caret never reaches the second line.
    for (int presses = 0; editor.Caret().Line == 0 && presses < 60; ++presses) {
        EXPECT_LE(editor.Engine().CaretX, 60);
        editor.Press(VK_RIGHT);
    }
    EXPECT_EQ(editor.Caret(), (TextPosition{1, 0}));
}

TEST(ArrowKeys, AHeldKeyKeepsItsAimAndReportsFormatsOnRelease) {
    Editor editor;
    Fill(editor, "a fairly long line\nshort\na fairly long line\nend");
    editor.MoveTo({1, 0});
    // Sets the middle line apart by alignment and page break, so that passing it could bring
    // notifications.
    editor.Send(SBM_SETALIGNMENT, Alignment::Justified);
    editor.Send(SBM_TOGGLEPAGEBREAK);
    editor.MoveTo({0, 15});
    editor.TakeNotifications();
    {
        const HeldKeys shift(Shift);
        // A key-down without a key-up stands for a key still held. Column 15 remains the aim: the
        // short line has 5 characters and holds the caret at 5, and the next line takes it back to
        // 15.
        editor.Send(WM_KEYDOWN, VK_DOWN);
        EXPECT_EQ(editor.Caret(), (TextPosition{1, 5}));
        editor.Send(WM_KEYDOWN, VK_DOWN);
    }
    EXPECT_EQ(editor.Caret(), (TextPosition{2, 15}));
    EXPECT_EQ(LOWORD(editor.Send(SBM_GETPAGEPOS)), 1);
    // Nothing is reported while the key is down, although the caret has passed the justified line.
    // The release brings one report.
    EXPECT_EQ(editor.Count(SBN_ALIGNCHANGE), 0);
    editor.Send(WM_KEYUP, VK_DOWN);
    EXPECT_EQ(editor.Count(SBN_ALIGNCHANGE), 1);

    editor.Press(VK_UP);
    // The line with the break still belongs to the first page; the second begins after it.
    EXPECT_EQ(LOWORD(editor.Send(SBM_GETPAGEPOS)), 0);
}

TEST(ArrowKeys, APictureIsSelectedOnTheWayPast) {
    Editor editor;
    Fill(editor, "ab");
    InsertPictureAt(editor, {0, 1}, {40, 30});
    editor.MoveTo({0, 0});
    // Gives the column and whether the picture is framed. The picture takes up column 1, and
    // selecting it costs a press of its own without moving the caret, so three presses lead from
    // column 0 to column 2.
    const auto press = [&](int key) {
        editor.Press(key);
        return std::pair(editor.Caret().Column, editor.Engine().StateFlags2.ObjectFrameShown);
    };
    EXPECT_EQ(press(VK_RIGHT), std::pair(1, false));
    EXPECT_EQ(press(VK_RIGHT), std::pair(1, true));
    EXPECT_EQ(press(VK_RIGHT), std::pair(2, false));
    EXPECT_EQ(press(VK_LEFT), std::pair(1, true));
    EXPECT_EQ(press(VK_LEFT), std::pair(1, false));
    EXPECT_EQ(press(VK_LEFT), std::pair(0, false));
    EXPECT_TRUE(ScreenIsCurrent(editor));
}

TEST(ArrowKeys, AVisibleFieldHoldsTheCaretButNotASelection) {
    Editor editor;
    Fill(editor, "ab");
    editor.MoveTo({0, 1});
    const InsertFieldBlock field{kFirstFieldId, FieldAttrVisible | FieldAttrEditable, "name"};
    editor.Send(SBM_INSERTFIELD, 0, &field);

    editor.MoveTo({0, 0});
    editor.Press(VK_RIGHT, Plain, 2);
    // The second press enters the field and leaves the column at 1; CaretItemKind tells that the
    // caret is inside.
    EXPECT_EQ(editor.Caret().Column, 1);
    EXPECT_EQ(editor.Engine().CaretItemKind, kFirstFieldId);
    editor.MoveTo({0, 0});
    editor.Press(VK_RIGHT, Shift, 2);
    // With Shift the field is taken whole, and it stands in the selected text as the single
    // character 1.
    EXPECT_EQ(editor.SelectedText(), "a\x01");
}

TEST(ArrowKeys, HiddenLinesArePassedAndFixedLinesStopASelection) {
    Editor editor;
    Fill(editor, NumberedLines(5));
    EngineRecord& engine = editor.Engine();
    for (const int lineNo : {0, 2}) LineLock(engine, TextFindLine(engine, lineNo))->Set(LineHidden);
    LineLock(engine, kLastLine)->Kind = KindGroupWhole;

    editor.MoveTo({1, 0});
    editor.Press(VK_UP);
    EXPECT_EQ(editor.Caret().Line, 1);
    editor.Press(VK_DOWN, Shift, 2);
    EXPECT_EQ(editor.Caret().Line, 3);
    EXPECT_EQ(engine.CaretY, LineHeightOf(editor));
    editor.Press(VK_DOWN);
    EXPECT_EQ(editor.Caret().Line, 4);
}

TEST(ArrowKeys, ShrinkingASelectionToNothingEndsItAndRestoresTheScreen) {
    Editor editor;
    Fill(editor, "first line\n\nthird line");
    editor.MoveTo({0, 3});
    const Picture plain = editor.Screen();

    editor.Press(VK_DOWN, Shift, 2);
    // Each press is released, so no aim carries over. The first lands in column 0 of the empty
    // line and the second starts from there, which is why the third line adds nothing.
    EXPECT_EQ(editor.SelectedText(), "st line\n\n");
    EXPECT_EQ(editor.Screen().At(1, LineHeightOf(editor) * 3 / 2), RGB(0, 0, 0)) << "the empty line's cell";
    editor.Press(VK_UP, Shift, 2);
    // Two presses up from {2, 0} end at {0, 0}, and three to the right bring the caret back to its
    // anchor in column 3.
    editor.Press(VK_RIGHT, Shift, 3);
    EXPECT_TRUE(editor.Screen() == plain);
    EXPECT_EQ(editor.Send(SBM_GETSELEXTENT), 0);
}

TEST(ArrowKeys, ADisplayOnlyWindowSelectsNothing) {
    Editor editor;
    Fill(editor, "alpha");
    editor.Send(SBM_SETDISPLAYONLY, 1);
    editor.Press(VK_RIGHT, Shift);
    editor.Drag({{1, 5}, {30, 5}});
    EXPECT_EQ(editor.Send(SBM_SELECTWORD), 0);
    EXPECT_EQ(editor.SelectedText(), "");
    editor.Send(SBM_SETDISPLAYONLYCARET, 1);
    editor.Press(VK_RIGHT, Shift);
    // The "l" is the letter at column 1, where the caret stood. With a caret allowed, selecting
    // works although the window is still for display only.
    EXPECT_EQ(editor.SelectedText(), "l");
    EXPECT_EQ(editor.Send(SBM_SELECTWORD), 1);
    EXPECT_EQ(editor.SelectedText(), "alpha");
}

TEST(DbcsArrowKeys, TheCaretNeverRestsInsideACharacter) {
    Editor editor;
    // The literal is split because c and d are hexadecimal digits and would otherwise be read as
    // part of the last escape.
    Fill(editor, "ab\x88\x9F\x88\xA0"
                 "cd");
    // Columns count bytes, so each press over a double-byte character moves by two.
    for (const int column : {1, 2, 4, 6, 7}) {
        editor.Press(VK_RIGHT);
        EXPECT_EQ(editor.Caret().Column, column);
    }
    editor.Press(VK_LEFT, Plain, 2);
    EXPECT_EQ(editor.Caret().Column, 4);
    EXPECT_EQ(editor.Send(SBM_SELECTWORD), 1);
    // The word ends where single-byte letters meet double-byte characters, on both sides.
    EXPECT_EQ(editor.SelectedText(), "\x88\x9F\x88\xA0");
    editor.Press(VK_LEFT, Ctrl);
    EXPECT_EQ(editor.Caret().Column, 2);
}

// Lines of many lengths, heights and alignments in a window too small for them.
void FillWithUnevenText(Editor& editor) {
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += std::string(i % 4 * 9, static_cast<char>('a' + i % 26)) + (i % 5 ? " \tend\n" : "\n");
    Fill(editor, text);
    editor.Select({6, 0}, {9, 1});
    editor.Send(SBM_SETSPACING, Spacing::Double);
    editor.Send(SBM_SETALIGNMENT, Alignment::Center);
    // At 130 pixels the picture is taller than the view of 110, so its line can't be shown whole.
    InsertPictureAt(editor, {14, 1}, {30, 130});
    editor.MoveTo({0, 0});
}

TEST(CaretAndView, RandomMovesKeepScreenAndRecordInStep) {
    const int keys[] = {VK_LEFT, VK_RIGHT, VK_UP,    VK_UP,   VK_DOWN,
                        VK_DOWN, VK_DOWN,  VK_PRIOR, VK_NEXT, VK_END};
    for (const bool pageView : {false, true}) {
        Editor editor(Editor::kUsualStyle, {200, 110});
        editor.Send(SBM_SETTEXTWIDTHPIXELS, 400);
        FillWithUnevenText(editor);
        editor.Send(SBM_SETVIEWORIGIN, 1, MAKELONG(7, 5));
        editor.Send(SBM_SETPAGEVIEW, pageView);
        // Seeded with 0 or 1, so each view gets the same moves in every run.
        std::mt19937 random(pageView);
        for (int step = 0; step < 250; ++step) {
            const unsigned choice = random() % 14;
            // Two times in three Shift is held, so selections grow over several steps.
            const unsigned modifiers = random() % 3 ? Shift : random() % 4;
            if (choice < std::size(keys))
                editor.Press(keys[choice], modifiers, 1 + random() % 3);
            else if (choice == 10)
                editor.Click({static_cast<int>(random() % 200), static_cast<int>(random() % 110)}, modifiers);
            else
                Scroll(editor, choice == 11 ? WM_HSCROLL : WM_VSCROLL, random() % 4);

            const EngineRecord& engine = editor.Engine();
            const TopOfView top = ScrollTopOfView(engine);
            // Measures from the first line down to the top of the view, independently of ViewTop.
            const LineWalk above = ScrollMeasureLines(engine, TextFirstLine(engine), top.Number);
            SCOPED_TRACE(testing::Message()
                         << "page view " << pageView << ", step " << step << ": " << choice);
            ASSERT_EQ(above.Line, top.Line);
            // The top line's Y is negative when part of it is scrolled away. With 48 pixels of
            // lines above it and a Y of -5, ViewTop must be 53.
            ASSERT_EQ(engine.ViewTop, above.Height - top.Y);
            ASSERT_EQ(ScrollCaretTop(engine),
                      top.Y + ScrollMeasureLines(engine, top.Line, engine.CaretLineNo - top.Number).Height);
            ASSERT_TRUE(ScreenIsCurrent(editor));
        }
    }
}

} // namespace
} // namespace qvrtc::test
