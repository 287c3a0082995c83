/*
 * Deletes text through key presses and window messages and compares what is left with a
 * written-out result. Several tests then send SBM_UNDO to see that the deletion comes back whole.
 * The clipboard, the page position and the document information are read where a deletion may
 * touch them. Loops that reuse one Editor have to reset its text, undo stack or clipboard before
 * the next round.
 */
#include "engine/layout/edit/line_edits.h"
#include "engine/storage/lines.h"
#include "tests/engine/window/editing/sample_document.h"

#include <gtest/gtest.h>

namespace qvrtc::test {
namespace {

TEST(Deletion, KeysAtTheEdgesOfLines) {
    // Columns may lie past the end of a line. From column 5 of "ab", Backspace only steps the
    // caret back to 4, while Delete pads the line with three spaces before joining, which gives
    // "ab   cd".
    const struct {
        TextPosition At;
        int Key;
        const char* Text;
        TextPosition Caret;
    } cases[] = {
        {{0, 0}, VK_BACK, "ab\ncd", {0, 0}}, {{1, 2}, VK_DELETE, "ab\ncd", {1, 2}},
        {{1, 0}, VK_BACK, "abcd", {0, 2}},   {{0, 2}, VK_DELETE, "abcd", {0, 2}},
        {{0, 5}, VK_BACK, "ab\ncd", {0, 4}}, {{0, 5}, VK_DELETE, "ab   cd", {0, 5}},
    };
    Editor editor;
    for (const auto& each : cases) {
        editor.SetText("ab\ncd");
        editor.Send(SBM_EMPTYUNDO);
        editor.MoveTo(each.At);
        editor.Press(each.Key);
        EXPECT_EQ(editor.Text(), each.Text);
        EXPECT_EQ(editor.Caret(), each.Caret);
        // Three of the cases change no text, so undo must find nothing to take back there.
        editor.Send(SBM_UNDO);
        EXPECT_EQ(editor.Text(), "ab\ncd");
    }
}

// The clipboard gets the selection when option and shift agree: plain Delete cuts with the option
// off, Shift+Backspace with it on. In the other two rounds "old" has to survive.
TEST(Deletion, ShiftAndTheOptionDecideWhetherASelectionIsCut) {
    Editor editor;
    for (const bool option : {false, true}) {
        for (const bool shift : {false, true}) {
            editor.Send(SBM_SETCUTONREPLACE, option);
            editor.SetText("one two");
            PutTextOnClipboard("old");
            editor.Select({0, 0}, {0, 4});
            editor.Press(shift ? VK_BACK : VK_DELETE, shift ? Shift : Plain);
            EXPECT_EQ(editor.Text(), "two");
            EXPECT_EQ(ClipboardText(), option == shift ? "one " : "old");
        }
    }
}

// SBM_GETPAGEPOS packs the caret's page, counted from 0, into the low word and the number of pages
// into the high word. Backspace joins the lines but keeps both pages, so the caret is on page 0 of
// 2; Delete and a WM_CLEAR across the line end leave one page.
TEST(Deletion, APageBreakGoesWithDeleteButOutlivesBackspace) {
    Editor editor;
    editor.SetText("one\ntwo\nthree");
    editor.MoveTo({0, 0});
    editor.Send(SBM_TOGGLEPAGEBREAK);
    const std::string before = Describe(editor);

    editor.MoveTo({1, 0});
    editor.Type("\b");
    EXPECT_EQ(editor.Send(SBM_GETPAGEPOS), MAKELONG(0, 2));
    editor.Send(SBM_UNDO);
    EXPECT_EQ(editor.Send(SBM_GETPAGEPOS), MAKELONG(1, 2));
    editor.MoveTo({0, 3});
    editor.Press(VK_DELETE);
    EXPECT_EQ(editor.Send(SBM_GETPAGEPOS), MAKELONG(0, 1));
    editor.Send(SBM_UNDO);
    editor.Select({0, 1}, {1, 1});
    editor.Send(WM_CLEAR);
    EXPECT_EQ(editor.Send(SBM_GETPAGEPOS), MAKELONG(0, 1));
    editor.Send(SBM_UNDO);
    EXPECT_EQ(Describe(editor), before);
}

TEST(Deletion, StopsAtProtectedLinesAndRecordsOnlyWhatWent) {
    const struct {
        TextPosition From, To;
        const char* Left;
    } cases[] = {
        {{0, 1}, {3, 2}, "o\nsafe\nfour"},
        {{0, 0}, {3, 2}, "safe\nfour"},
        {{1, 1}, {2, 1}, "one\ntwo\nsafe\nfour"},
        {{2, 1}, {2, 2}, "one\ntwo\nsafe\nfour"},
    };
    Editor editor;
    editor.SetText("one\ntwo\nsafe\nfour");
    Protect(editor, 2);
    for (const auto& each : cases) {
        editor.Send(SBM_EMPTYUNDO);
        editor.Select(each.From, each.To);
        editor.Send(WM_CLEAR);
        EXPECT_EQ(editor.Text(), each.Left);
        editor.Send(SBM_UNDO);
        EXPECT_EQ(editor.Text(), "one\ntwo\nsafe\nfour");
    }
    // Either key would join a neighbour to the protected line, so both must leave the text alone.
    editor.MoveTo({1, 3});
    editor.Press(VK_DELETE);
    editor.MoveTo({3, 0});
    editor.Press(VK_BACK);
    EXPECT_EQ(editor.Text(), "one\ntwo\nsafe\nfour");
}

TEST(Deletion, TheParentCanSaveAMarkedBlock) {
    Editor editor;
    editor.SetText("one two");
    PutTextOnClipboard("old");
    editor.Select({0, 0}, {0, 4});
    editor.Engine().StateFlags.BlockMarked = true;
    // A nonzero answer refuses the cut before the clipboard is touched.
    editor.On[SBN_DELETEQUERY] = [] { return 1; };
    editor.Send(WM_CUT);
    EXPECT_EQ(editor.Text(), "one two");
    EXPECT_EQ(ClipboardText(), "old");

    editor.On.clear();
    editor.Send(WM_CUT);
    EXPECT_EQ(editor.Count(SBN_DELETEDONE), 1);
    editor.Send(SBM_UNDO);
    EXPECT_EQ(editor.Send(SBM_ISBLOCKMARKED), 1);
}

TEST(Deletion, DocumentInformationGoesOnlyWithTheLastOfTheText) {
    Editor editor;
    editor.SetText("one\ntwo");
    const DocInfoTexts info{{"Title"}};
    editor.Send(SBM_SETDOCINFO, 0, &info);
    // Leaves the "o" of the first line, which is enough to keep the title.
    editor.Select({0, 1}, {1, 3});
    editor.Send(WM_CLEAR);
    EXPECT_EQ(editor.Engine().DocInfo.Texts[kDocTitle], "Title");
    editor.Send(SBM_SELECTALL);
    editor.Send(WM_CLEAR);
    EXPECT_EQ(editor.Engine().DocInfo.Texts[kDocTitle], std::nullopt);
}

TEST(Deletion, AtTheEdgeOfAMarkedStretchPullsTheLowerStretchUp) {
    for (const int key : {VK_DELETE, VK_BACK}) {
        Editor editor;
        editor.SetText("ab\ncd\n");
        EngineRecord& engine = editor.Engine();
        for (const int lineNo : {0, 1}) {
            const LineLock line(engine, TextFindLine(engine, lineNo));
            // The end marker goes in first; with "\x02" already at column 0, the end of the text
            // would have moved from column 2 to 3.
            LineInsertRun(engine, *line, 2, "\x03", MakeTextRun({}, 1, RunMarker));
            LineInsertRun(engine, *line, 0, "\x02", MakeTextRun({}, 1, RunMarker));
        }
        editor.MoveTo(key == VK_DELETE ? TextPosition{0, 3} : TextPosition{1, 1});
        editor.Press(key);
        EXPECT_EQ(editor.Text(), "\2abcd\3\n\2\3\n");
        EXPECT_EQ(editor.Send(SBM_CANUNDO), 0);
    }
}

} // namespace
} // namespace qvrtc::test
