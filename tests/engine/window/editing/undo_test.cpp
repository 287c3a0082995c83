/*
 * Checks what the undo stack records for an edit, how records merge, are limited or are dropped,
 * and that undoing restores text, formats, selection and screen. The tests make edits through keys
 * and messages, then read the stack with SBM_GETUNDOTYPE and SBM_CANUNDO. Record 0 is the newest,
 * and SBM_UNDO takes back the records from 0 up to the index it is given, so an argument of 2
 * undoes three.
 */
#include "engine/objects/pictures/picture_insert.h"
#include "qvrtc/engine_editing.h"
#include "tests/engine/window/editing/sample_document.h"
#include "tests/harness/sample_fields.h"
#include "tests/harness/sample_pictures.h"

#include <gtest/gtest.h>

namespace qvrtc::test {
namespace {

TEST(Undo, EachKindOfEditHasItsTypeAndIsTakenBack) {
    // The rows share one document and one clipboard. Each undo must restore the document exactly
    // or the next row starts wrong, and the paste row depends on the cut row before it.
    const struct {
        UndoType Type;
        TextPosition Anchor, Caret;
        std::function<void(Editor&)> Edit;
    } cases[] = {
        {UNDO_TYPING, {0, 2}, {0, 2}, [](Editor& e) { e.Type("abc"); }},
        {UNDO_TYPING, {0, 2}, {0, 2}, [](Editor& e) { e.Type("\t"); }},
        {UNDO_DELETECHAR, {1, 4}, {1, 4}, [](Editor& e) { e.Press(VK_DELETE); }},
        {UNDO_BREAK, {1, 6}, {1, 6}, [](Editor& e) { e.Type("\n"); }},
        {UNDO_BREAK, {1, 6}, {1, 6}, [](Editor& e) { e.Type("\x0E"); }},
        {UNDO_BACKSPACE, {1, 5}, {1, 5}, [](Editor& e) { e.Type("\b"); }},
        {UNDO_JOIN, {1, 0}, {1, 0}, [](Editor& e) { e.Type("\b"); }},
        {UNDO_JOIN, {0, 7}, {0, 7}, [](Editor& e) { e.Press(VK_DELETE); }},
        {UNDO_CUT, {0, 2}, {2, 4}, [](Editor& e) { e.Send(WM_CUT); }},
        {UNDO_INSERTTEXT, {1, 9}, {1, 9}, [](Editor& e) { e.Send(WM_PASTE); }},
        {UNDO_DELETESEL, {2, 4}, {0, 0}, [](Editor& e) { e.Send(WM_CLEAR); }},
        {UNDO_DELETEPICTURE, {0, 1}, {0, 1}, [](Editor& e) { e.Press(VK_DELETE); }},
        {UNDO_DELETEPICTURE, {0, 5}, {0, 5}, [](Editor& e) { e.Type("\b"); }},
    };
    Editor editor;
    WriteSampleDocument(editor);
    editor.MoveTo({0, 1});
    InsertSamplePicture(editor);
    editor.MoveTo({0, 4});
    PicInsertMetafile(editor.Engine(), QuarteredMetafile({30, 20}), {}, SIZE{30, 20});
    editor.MoveTo({1, 20});
    // The field goes in last because inserting one empties the undo stack. Without that, index 1
    // would still find a record from the setup.
    InsertField(editor, 10, "value");
    const std::string before = Describe(editor);

    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        editor.Select(each.Anchor, each.Caret);
        const std::string selected = editor.SelectedText();
        const Picture shown = editor.Repainted();
        each.Edit(editor);
        EXPECT_NE(Describe(editor), before);
        EXPECT_EQ(editor.Send(SBM_GETUNDOTYPE, 0), each.Type);
        EXPECT_EQ(editor.Send(SBM_GETUNDOTYPE, 1), -1);

        editor.Send(WM_SYSKEYDOWN, VK_BACK);
        ASSERT_EQ(Describe(editor), before);
        // The clear row selects backwards, from {2, 4} to {0, 0}, so the undo has to restore the
        // direction of the selection as well as its text.
        EXPECT_EQ(editor.Caret(), each.Caret);
        EXPECT_EQ(editor.SelectedText(), selected);
        EXPECT_TRUE(editor.Screen() == shown);
    }
}

TEST(Undo, TypingMergesUntilATabOrAMove) {
    Editor editor;
    editor.Type("ab\tcd");
    editor.Press(VK_LEFT);
    editor.Type("ef");
    // The four records are ab, the tab, cd and ef. The tab never merges with its neighbours, and
    // moving left closes the record of cd.
    for (const char* left : {"ab\tcd", "ab\t", "ab", ""}) {
        EXPECT_EQ(editor.Send(SBM_UNDO), 1);
        EXPECT_EQ(editor.Text(), left);
    }
    EXPECT_EQ(editor.Send(SBM_UNDO), 0);
}

TEST(Undo, DepthAndCount) {
    Editor editor;
    EXPECT_EQ(editor.Send(SBM_GETUNDODEPTH), 10);
    editor.Type("a\nb\nc\n");
    editor.Send(SBM_SETUNDODEPTH, 4);
    // Of the six edits the depth of 4 keeps b, a break, c and a break. Argument 2 undoes the last
    // three; the next call asks for six and finds only b.
    editor.Send(SBM_UNDO, 2);
    EXPECT_EQ(editor.Text(), "a\nb");
    editor.Send(SBM_UNDO, 5);
    EXPECT_EQ(editor.Text(), "a\n");

    editor.Send(SBM_SETUNDODEPTH, 0);
    editor.Send(SBM_EMPTYUNDO);
    EXPECT_EQ(editor.Send(SBM_GETUNDODEPTH), 1);

    // The stack keeps no more than a signed 16-bit number can say.
    for (const auto& [asked, kept] :
         {std::pair{32767, 32767}, {32768, 32767}, {65536, 32767}, {1000000, 32767}, {-1, 1}}) {
        // The whole number must be limited before it is narrowed: the low 16 bits of 65536 are 0,
        // which would give a depth of 1.
        editor.Send(SBM_SETUNDODEPTH, asked);
        EXPECT_EQ(editor.Send(SBM_GETUNDODEPTH), kept) << asked;
    }

    Editor without(SBS_NOTIFYINPUT);
    without.Type("a");
    EXPECT_EQ(without.Send(SBM_UNDO), 0);
    EXPECT_EQ(without.Send(SBM_GETUNDOTYPE), -1);
}

TEST(Undo, AWrapKeepsOnlyTheNewestEditWithWhatItReplaced) {
    std::string words;
    while (words.size() < 400) words += "many words ";
    Editor editor;
    editor.Type("first\nold text");
    editor.Select({1, 0}, {1, 3});
    editor.Send(SBM_REPLACESEL, 0, words.c_str());
    // This asks for ten records but gets only the replacement, so the typing before it remains.
    // The record also holds old, which returns selected.
    editor.Send(SBM_UNDO, 9);
    EXPECT_EQ(editor.Text(), "first\nold text");
    EXPECT_EQ(editor.SelectedText(), "old");
}

TEST(Undo, AJoinBringsBackTheKindOfEndThatWasThere) {
    Editor editor;
    editor.Type("one");
    editor.Press(VK_RETURN, Shift);
    for (int word = 0; word < 30; ++word) editor.Type("word ");
    const std::string text = editor.Text();
    for (const int lineNo : {1, 2}) {
        editor.MoveTo({lineNo, 0});
        editor.Type("\b");
        editor.Send(SBM_UNDO);
        EXPECT_EQ(editor.Text(), text);
    }
}

TEST(Undo, AnEditWithoutARecordEmptiesTheStack) {
    // Each edit puts one character ahead of abc. The typing record would then point one column too
    // far left, so it has to go.
    const std::function<void(Editor&)> edits[] = {
        [](Editor& e) { e.Send(SBM_INSERTTAB); },
        [](Editor& e) { InsertField(e, 10); },
        [](Editor& e) { e.Send(SBM_PASTERTF, 0, GlobalFromText("{\\rtf1 x}").Get()); },
        [](Editor& e) {
            const GlobalBlock text = GlobalFromText("x");
            const TransferHandles handles{text.Get()};
            e.Send(SBM_INSERTBLOCK, FALSE, &handles);
        },
    };
    for (const auto& edit : edits) {
        Editor editor;
        editor.Type("abc");
        editor.MoveTo({0, 0});
        edit(editor);
        EXPECT_EQ(editor.Text().size(), 4u);
        EXPECT_EQ(editor.Send(SBM_CANUNDO), 0);
    }
}

TEST(Undo, FailsWhenTheParentKeepsTheInsertedText) {
    Editor editor;
    editor.Type("a");
    editor.Send(SBM_REPLACESEL, 0, "bc");
    // Undoing an insertion is a deletion, so the parent is asked and refuses here. The failed undo
    // also discards the older record of a.
    editor.On[SBN_DELETEQUERY] = [] { return 1; };
    EXPECT_EQ(editor.Send(SBM_UNDO, 1), 0);
    EXPECT_EQ(editor.Text(), "abc");
    EXPECT_EQ(editor.Send(SBM_CANUNDO), 0);
}

// The paste's record comes once its lines are fitted, so the wrap that they take drops only what is older
// than the typing.
TEST(Undo, APasteThatWrapsKeepsTheTypingBeforeIt) {
    std::string words;
    while (words.size() < 300) words += "many words ";
    const std::function<void()> copies[] = {
        [&] { PutTextOnClipboard(words + "\r\nend"); },
        [&] {
            // This window is gone before the paste, so the clipboard data must outlive it.
            Editor source;
            source.SetText(words + "\nend");
            source.Send(SBM_SELECTALL);
            source.Send(WM_COPY);
        },
    };
    for (const auto& copy : copies) {
        SCOPED_TRACE(&copy - copies);
        copy();
        Editor editor;
        editor.SetText("first\nsecond");
        const std::string original = editor.Text();
        editor.MoveTo({1, 3});
        editor.Type("abc");
        editor.Send(WM_PASTE);
        // Without a wrap the test would prove nothing, hence the assertion.
        ASSERT_GT(editor.Lines().size(), 4u);
        editor.Send(SBM_UNDO, 1);
        EXPECT_EQ(editor.Text(), original);
    }
}

} // namespace
} // namespace qvrtc::test
