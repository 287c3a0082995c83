/*
 * Feeds characters, key presses and messages to a live editor window and checks the text, caret,
 * notifications and line records that come of them. A test builds its own Editor, so no document
 * passes from one test to another. Line kinds, levels and the insert mode are written straight
 * into Engine(). Text() puts a line feed between paragraphs but nothing where a line merely wraps,
 * so wrapping is checked through Lines().
 */
#include "engine/storage/char_classes.h"
#include "engine/storage/lines.h"
#include "tests/engine/window/editing/sample_document.h"
#include "tests/harness/consistency.h"
#include "tests/harness/sample_fields.h"
#include "tests/harness/sample_pictures.h"

#include <gmock/gmock.h>

namespace qvrtc::test {
namespace {

TEST(Typing, TakesCharactersAndBreaksAndIgnoresControlCharacters) {
    Editor editor;
    editor.Type("one\x01\x7F\ttwo\nthree");
    editor.Press(VK_RETURN, Shift);
    editor.Press(VK_RETURN, Ctrl);
    editor.Press(VK_TAB, Shift);
    editor.Type("four\x0E");
    EXPECT_EQ(editor.Text(), "one\ttwo\nthree\v\nfour");
    EXPECT_EQ(editor.Caret().Line, 2);
    EXPECT_EQ(editor.Count(SBN_MODIFIED), 1);
}

TEST(Typing, ReportsTheScrollingThatItCauses) {
    Editor editor;
    editor.Type("a\nb");
    EXPECT_EQ(editor.Count(SBN_VSCROLL), 0);
    editor.Type(std::string(40, '\n'));

    editor.TakeNotifications();
    editor.Type("c\n");
    EXPECT_EQ(editor.Count(SBN_VSCROLL), 1);
    // The amount is a signed 16-bit number, so the cast to SHORT is needed to get its minus sign
    // back.
    EXPECT_EQ(static_cast<SHORT>(editor.Send(SBM_GETVSCROLLNOTIFYEXTRA)), -editor.Engine().CaretHeight);
}

TEST(Typing, PadsUpToACaretInTheFreeSpace) {
    Editor editor;
    editor.SetText("ab\ncd");
    editor.MoveTo({0, 6});
    // The line has two characters and the caret is at column 6, so four blanks go in before the x.
    // Blanks and x are one record, which a single undo takes back.
    editor.Type("x");
    EXPECT_EQ(editor.Text(), "ab    x\ncd");
    editor.Send(SBM_UNDO);
    EXPECT_EQ(editor.Text(), "ab\ncd");

    // This column is far beyond the 8175 characters that a line holds, so neither key enters
    // anything and no padding stays behind.
    editor.MoveTo({0, 60000});
    editor.Type("x\t");
    EXPECT_EQ(editor.Text(), "ab\ncd");
}

TEST(Typing, ReplacesASelectionButTabAndEnterKeepIt) {
    Editor editor;
    editor.SetText("one two three");
    editor.Select({0, 4}, {0, 7});
    editor.Type("2");
    editor.Select({0, 0}, {0, 3});
    editor.Type("\t");
    editor.Select({0, 0}, {0, 3});
    // The caret is at the end of the selection, column 3, both times, so the break lands ahead of
    // the tab typed just before.
    editor.Type("\n");
    EXPECT_EQ(editor.Text(), "one\n\t 2 three");
}

TEST(Typing, APendingFormatGoesToNewTextOnly) {
    Editor editor;
    editor.SetText("abcd");
    const std::string plain = Describe(editor);
    editor.MoveTo({0, 2});
    editor.Send(SBM_SETCHARFORMAT, kStyleBold, kKeepColor);
    // Bold is pending, but a break and the backspace that joins the lines again enter no
    // character, so no trace of it may remain.
    editor.Type("\n\b");
    EXPECT_EQ(Describe(editor), plain);

    editor.Press(VK_END);
    editor.Send(SBM_SETCHARFORMAT, kStyleBold, kKeepColor);
    editor.TakeNotifications();
    editor.Type("ef");
    EXPECT_EQ(editor.Count(SBN_CHARSTYLECHANGE), 1);
    editor.Send(SBM_SETCHARFORMAT, kStyleItalic, kKeepColor);
    // The pending italic outlasts the break and reaches the g. In the description s1 is bold and
    // s4 italic.
    editor.Type("\ng");
    EXPECT_THAT(Describe(editor), testing::ContainsRegex("s0 c0.abcd.*s1 c0.ef\n.*s4 c0.g"));
}

TEST(Typing, BreaksAndOpenedLinesTakeTheirPlaceInTheOutline) {
    // Before is the kind of the line ab, at level 2; Upper and Lower are the two lines that the
    // key makes of it. With \x0E the old line is the lower one and keeps its kind. A group keeps
    // its ends: a whole one broken becomes a first and a last line, and a last line stays last
    // below a plain one.
    const struct {
        const char* Key;
        LineKind Before, Upper, Lower;
        int UpperLevel;
    } cases[] = {
        {"\n", KindGroupWhole, KindGroupFirst, KindGroupLast, 2},
        {"\n", KindGroupFirst, KindGroupFirst, KindPlain, 2},
        {"\n", KindGroupLast, KindPlain, KindGroupLast, 2},
        {"\n", KindLevel, KindLevel, KindBlock, 2},
        {"\x0E", KindLevel, KindBlock, KindLevel, 1},
        {"\x0E", KindGroupLast, KindPlain, KindGroupLast, 2},
        {"\x0E", KindFixed, KindBlock, KindFixed, 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        Editor editor;
        editor.Type("ab");
        LineLock(editor.Engine(), kLastLine)->Kind = each.Before;
        LineLock(editor.Engine(), kLastLine)->Level = 2;
        editor.Type(each.Key);
        const LineRecord lower = ReadLine(editor.Engine(), kLastLine);
        const LineRecord upper = ReadLine(editor.Engine(), lower.Prev);
        EXPECT_EQ(upper.Kind, each.Upper);
        EXPECT_EQ(upper.Level, each.UpperLevel);
        EXPECT_EQ(lower.Kind, each.Lower);
    }
}

TEST(Typing, NoLineOutgrowsTheLimit) {
    Editor editor;
    editor.Send(SBM_SETWORDWRAP, FALSE);
    const std::string text(20000, 'a');
    editor.SetText(text);
    EXPECT_EQ(editor.Text(), text);
    EXPECT_EQ(editor.Lines().front().size(), 8175u);

    editor.MoveTo({0, 8175});
    editor.Type("xyz");
    EXPECT_EQ(editor.Text(), text.substr(0, 8175) + "x\nyz" + text.substr(8175));
    editor.MoveTo({2, 10});
    editor.Type("12");
    EXPECT_EQ(editor.Lines()[2], "aaaaaaaaaa12");

    editor.SetText(text.substr(0, 5000) + "\n" + text.substr(0, 5000));
    editor.MoveTo({1, 0});
    // The joined line would need 10000 characters, more than a line takes, so the backspace does
    // nothing. The undo below confirms it by bringing back the break along with the cleared
    // characters.
    editor.Type("\b");
    EXPECT_EQ(editor.Lines().size(), 2u);
    editor.Select({0, 4999}, {1, 1});
    editor.Send(WM_CLEAR);
    EXPECT_EQ(editor.Text(), text.substr(0, 9998));
    editor.Send(SBM_UNDO);
    EXPECT_EQ(editor.Text(), text.substr(0, 5000) + "\n" + text.substr(0, 5000));
    EXPECT_EQ(editor.Count(SBN_FAILED), 0);
}

TEST(Typing, ScrollsSidewaysToKeepTheCaretInView) {
    Editor editor;
    editor.Send(SBM_SETWORDWRAP, FALSE);
    editor.Type(std::string(120, 'm'));
    EXPECT_GT(editor.Count(SBN_HSCROLL), 0);
    EXPECT_THAT(editor.Engine().CaretX, testing::AllOf(testing::Gt(0), testing::Lt(600)));
    const Picture shown = editor.Screen();
    EXPECT_TRUE(shown == editor.Repainted());
}

TEST(Typing, WaitingKeysPutTheFitOffUntilTheNextCommandOrRelease) {
    for (const UINT catchUp : {WM_KEYUP, WM_KEYDOWN}) {
        Editor editor;
        // While a posted key waits in the queue, typing does not fit the line again, so all 80
        // characters stay on one line. The message sent below makes up for it.
        PostMessageA(editor.Window(), WM_KEYDOWN, VK_SHIFT, 0);
        for (int word = 0; word < 16; ++word) editor.Type("WWWW ");
        EXPECT_EQ(editor.Lines().size(), 1u);
        editor.Send(catchUp, VK_ESCAPE);
        EXPECT_GT(editor.Lines().size(), 1u);
        PumpMessages();
    }
}

TEST(Typing, OvertypingReplacesAndLeavesTheRestInPlace) {
    Editor editor;
    editor.SetText("abcd\nef");
    editor.MoveTo({0, 0});
    // The key only notifies the parent and leaves the mode alone, so the test sets the flag
    // itself.
    editor.Press(VK_INSERT);
    EXPECT_EQ(editor.Count(SBN_INSERTKEY), 1);
    ASSERT_TRUE(editor.Engine().ViewFlags.InsertMode);

    editor.Engine().ViewFlags.InsertMode = false;
    editor.Type("12");
    editor.Send(SBM_UNDO);
    editor.Type("x");
    editor.Press(VK_DELETE);
    // Before this the undo gave abcd back, x replaced a, and deleting b left a blank. In overtype
    // the break splits nothing but moves to the next line, where y and z replace e and f, and w is
    // appended.
    editor.Type("\nyzw");
    EXPECT_EQ(editor.Text(), "x cd\nyzw");
}

// A character or a picture deleted before more text leaves blanks; the last in the line leaves nothing.
TEST(Typing, DeletingInOvertypeKeepsOnlyTheTextAfterInPlace) {
    PutFile("picture.bmp", QuarteredBitmapFile({20, 20}));
    // The literal is in two pieces because b is a hex digit and would be read as part of the
    // escape.
    const std::pair<int, std::string> cases[] = {{0, " \x04"
                                                     "b"},
                                                 {1, "a b"},
                                                 {2, "a\x04"}};
    for (const auto& [column, expected] : cases) {
        Editor editor;
        editor.Type("a");
        ASSERT_TRUE(editor.Send(SBM_INSERTPICTURE, 0, "picture.bmp"));
        editor.Type("b");
        editor.Engine().ViewFlags.InsertMode = false;
        editor.MoveTo({0, column});
        editor.Press(VK_DELETE);
        EXPECT_EQ(editor.Text(), expected) << column;
        // The bitmap leaves the store together with the picture's character.
        EXPECT_EQ(editor.Engine().Store.Bitmaps.size(), expected.find('\x04') == std::string::npos ? 0 : 1);
    }
}

TEST(Typing, ProtectedAndDisplayOnlyTextTakesNoEdit) {
    const std::function<void(Editor&)> guards[] = {
        [](Editor& editor) { Protect(editor, 0), Protect(editor, 1); },
        [](Editor& editor) { editor.Send(SBM_SETDISPLAYONLY, TRUE); },
    };
    for (const auto& guard : guards) {
        Editor editor;
        editor.SetText("one\ntwo\nthree");
        PutTextOnClipboard("pasted");
        guard(editor);
        editor.MoveTo({1, 1});
        editor.Type("x\n\b\x0E");
        editor.Press(VK_DELETE);
        editor.Press(VK_INSERT, Shift);
        editor.Send(WM_SYSKEYDOWN, VK_BACK);
        EXPECT_EQ(editor.Text(), "one\ntwo\nthree");
    }
}

TEST(Typing, AnOpenedLineMayNotSplitProtectedText) {
    // The new line goes above the caret's line and is refused when the lines on both sides of it
    // are protected. One protected neighbour is not enough, as the second row shows.
    const struct {
        std::vector<int> Protected;
        int CaretLine;
        const char* Text;
    } cases[] = {
        {{0, 1}, 1, "one\ntwo\nthree"},
        {{1}, 1, "one\n\ntwo\nthree"},
        {{0, 2}, 0, "\none\ntwo\nthree"}, // the first line has none before it, whatever the last is
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        Editor editor;
        editor.SetText("one\ntwo\nthree");
        for (const int line : each.Protected) Protect(editor, line);
        editor.MoveTo({each.CaretLine, 1});
        editor.Type("\x0E");
        EXPECT_EQ(editor.Text(), each.Text);
    }
}

TEST(InsertingText, EndsParagraphsAtCarriageReturnsAndKeepsOtherBytesAsText) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb", "Xa\nbY"},
        {"a\rb", "Xa\nbY"},
        {"a\r", "Xa\nY"},
        {"\r\n\r\n", "X\n\nY"},
        {"\x01\x04\x06", "X\x01\x04\x06Y"},
    };
    Editor editor;
    for (const auto& [inserted, expected] : cases) {
        editor.SetText("XY");
        editor.MoveTo({0, 1});
        editor.Send(SBM_REPLACESEL, inserted.size(), inserted.data());
        EXPECT_EQ(editor.Text(), expected);
    }
    // The text is still that of the last row, whose three control bytes go one at a time.
    editor.MoveTo({0, 1});
    editor.Press(VK_DELETE, Plain, 3);
    EXPECT_EQ(editor.Text(), "XY");
}

TEST(InsertingText, WrapsEveryParagraphAsTypingWould) {
    std::string text;
    for (int word = 0; word < 120; ++word) text += word % 40 == 39 ? "end\n" : "several words ";
    Editor editor;
    editor.Type(text);
    const std::vector<std::string> typed = editor.Lines();
    editor.SetText(text);
    EXPECT_EQ(editor.Lines(), typed);
}

TEST(TypingDbcs, PairsStayWhole) {
    Editor editor;
    editor.Type("a\x83\x41\x82\xA0");
    const LineRecord line = ReadLine(editor.Engine(), kLastLine);
    EXPECT_EQ(EditGetCharFlags(editor.Engine(), line, 1), kClassLeadByte | kClassOtherPair);
    EXPECT_EQ(EditGetCharFlags(editor.Engine(), line, 2), kClassTrailByte | kClassOtherPair);

    editor.MoveTo({0, 1});
    editor.Type("b");
    // One press takes both bytes of the pair.
    editor.Press(VK_DELETE);
    EXPECT_EQ(editor.Text(), "ab\x82\xA0");
    editor.Send(SBM_UNDO);
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 2}));
    // SBM_UNDO takes back one record more than its argument says, so 1 covers the b and the first
    // typing.
    editor.Send(SBM_UNDO, 1);
    EXPECT_EQ(editor.Text(), "");

    editor.Send(SBM_SETWORDWRAP, FALSE);
    std::string pairs;
    while (pairs.size() < 9000) pairs += "\x83\x41";
    editor.SetText(pairs);
    // The limit of 8175 is odd, so a line of pairs ends one byte short of it rather than divide a
    // pair.
    EXPECT_EQ(editor.Lines().front().size(), 8174u);
}

// A pair typed across a change of format lies in two runs; the blanks of its deletion in overtype take the
// place of both bytes.
TEST(TypingDbcs, DeletingInOvertypeBlanksAPairThatSpansTwoRuns) {
    Editor editor;
    editor.Type("a\x82");
    editor.Send(SBM_SETCHARFORMAT, kStyleBold, kKeepColor);
    editor.Type("\xA0"
                "b");
    ASSERT_EQ(Describe(editor), "[a0 s0]{Tms Rmn 40 s0 c0}a\x82{Tms Rmn 40 s1 c0}\xA0"
                                "b\n");

    editor.Engine().ViewFlags.InsertMode = false;
    editor.MoveTo({0, 1});
    editor.Press(VK_DELETE);
    EXPECT_EQ(CheckDocument(editor.Engine()), "");
    // Both blanks belong to the run that held the lead byte, and the second run now starts at b.
    EXPECT_EQ(Describe(editor), "[a0 s0]{Tms Rmn 40 s0 c0}a  {Tms Rmn 40 s1 c0}b\n");
}

TEST(Keys, HomeAndEndMoveAndSelect) {
    Editor editor;
    editor.SetText("one\ntwo three\nfour");
    const struct {
        int Key;
        unsigned Modifiers;
        TextPosition Caret;
        const char* Selected;
    } cases[] = {
        {VK_HOME, Plain, {1, 0}, ""},
        {VK_END, Plain, {1, 9}, ""},
        {VK_HOME, Shift, {1, 0}, "two"},
        {VK_END, Shift, {1, 9}, " three"},
        {VK_HOME, Ctrl, {0, 0}, ""},
        {VK_HOME, Ctrl | Shift, {0, 0}, "one\ntwo"},
        {VK_END, Ctrl | Shift, {2, 4}, " three\nfour"},
    };
    for (const auto& each : cases) {
        editor.MoveTo({1, 3});
        editor.Press(each.Key, each.Modifiers);
        EXPECT_EQ(editor.Caret(), each.Caret);
        EXPECT_EQ(editor.SelectedText(), each.Selected);
        const Picture shown = editor.Screen();
        EXPECT_TRUE(shown == editor.Repainted());
    }

    // The last line now belongs to a group, and a selection begun in plain text does not extend
    // into it, so the caret stays where it was.
    LineLock(editor.Engine(), kLastLine)->Kind = KindGroupWhole;
    editor.MoveTo({0, 1});
    editor.Press(VK_END, Ctrl | Shift);
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 1}));
}

TEST(Keys, ActOnObjects) {
    Editor editor;
    editor.Type("a");
    InsertField(editor, 10, "first");
    InsertSamplePicture(editor);
    InsertField(editor, 11, "second");
    const std::string text = editor.Text();

    editor.MoveTo({0, 0});
    editor.Press(VK_TAB, Ctrl, 2);
    // The first press reaches the field at column 1; the second skips the picture at column 2.
    EXPECT_EQ(editor.Caret().Column, 3);
    editor.Press(VK_TAB, Ctrl | Shift);
    // Enter on a field or a picture is reported as a double click, while Delete on the field and x
    // on the picture change nothing.
    editor.Type("\n");
    editor.Press(VK_DELETE);
    editor.MoveTo({0, 2});
    editor.Type("\nx");
    EXPECT_EQ(editor.Count(SBN_FIELDDBLCLK), 1);
    EXPECT_EQ(editor.Count(SBN_PICTUREDBLCLK), 1);

    editor.MoveTo({0, 1});
    editor.Type("new");
    // Leaving a field with Ctrl+Tab keeps what was typed into it; Escape drops it.
    editor.Press(VK_TAB, Ctrl);
    editor.Type("dropped");
    editor.Press(VK_ESCAPE);
    EXPECT_EQ(FieldValue(editor, 10), "new");
    EXPECT_EQ(FieldValue(editor, 11), "second");
    EXPECT_EQ(editor.Text(), text);
}

TEST(Keys, TheParentMayDestroyTheWindowInTheMiddleOfAnEdit) {
    for (const char* keys : {"x", "\n", "\b", "\t"}) {
        Editor editor;
        editor.SetText("one\ntwo");
        // SBN_MODIFIED comes with the first change only, so the flag is cleared to have the next
        // edit send it.
        editor.Send(SBM_SETMODIFY, FALSE);
        // The window goes away inside the notification, so the edit must finish without using the
        // window's state again.
        editor.On[SBN_MODIFIED] = [&] { return DestroyWindow(editor.Window()); };
        editor.Type(keys);
        EXPECT_FALSE(IsWindow(editor.Window()));
    }
}

} // namespace
} // namespace qvrtc::test
