/*
 * Drives the child window in which a field's value is edited in place. A key typed on a field
 * opens it, and further keys go to the child while the parent is read-only. The field keeps its
 * old value until a commit, by Enter, Ctrl+Tab, a click elsewhere or a command that needs the
 * finished text. The parent window can then refuse or replace the text through notifications, and
 * a refusal leaves the editor open. Escape drops the edit.
 */
#include "qvrtc/char_format.h"
#include "qvrtc/native_modes.h"
#include "support/global_memory.h"
#include "tests/harness/sample_fields.h"
#include "tests/harness/surroundings.h"

#include <gtest/gtest.h>

#include <climits>

namespace qvrtc::test {
namespace {

// A letter with two fields, and the caret on the first.
class FieldEditor : public testing::Test {
protected:
    FieldEditor() {
        editor.Send(SBM_SETFIELDSVISIBLE, TRUE);
        editor.Type("Heading\nDear ");
        InsertField(editor, 10, "Customer");
        editor.Type(", your order\nof ");
        InsertField(editor, 11, "today");
        editor.Type(" has arrived.");
        editor.MoveTo(kFirstField);
        editor.TakeNotifications();
    }

    HWND Child() const { return GetDlgItem(editor.Window(), kFieldEditorId); }
    // Goes by the parent, which is read-only for as long as the child is open.
    bool IsOpen() const { return editor.Send(SBM_GETREADONLY); }
    RECT Place() const { return RectInParent(Child()); }

    static constexpr TextPosition kFirstField{1, 5};
    Editor editor;
};

TEST_F(FieldEditor, TypingReplacesTheValueAndEnterCommits) {
    // Starts from an unmodified document, so that the edit has exactly one SBN_MODIFIED to send.
    editor.Send(SBM_SETMODIFY, 0);
    const int fieldWidth = editor.Engine().CaretItemWidth;
    editor.Type("M");
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(GetFocus(), Child());
    const int narrow = Width(Place());
    EXPECT_GT(narrow, fieldWidth);
    editor.Type("r Exampleton");
    EXPECT_GT(Width(Place()), narrow);
    EXPECT_EQ(EngineOf(Child())->HOffset, 0);
    EXPECT_EQ(FieldValue(editor, 10), "Customer");
    SaveScreenshot(editor.Window(), "field_editor");

    std::string changed;
    editor.On[SBN_FIELDCHANGE] = [&] {
        changed = GlobalText(editor.Send<HGLOBAL>(SBM_GETNOTIFYVALUE));
        return 0;
    };
    editor.Type("\n");
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(IsWindowVisible(Child()));
    EXPECT_EQ(GetFocus(), editor.Window());
    EXPECT_TRUE(editor.Engine().StateFlags.CaretShown);
    EXPECT_EQ(FieldValue(editor, 10), "Mr Exampleton");
    EXPECT_EQ(changed, "name10");
    EXPECT_EQ(editor.Count(SBN_MODIFIED), 1);
    EXPECT_EQ(editor.Caret(), kFirstField);
    // What was painted piece by piece must equal a full repaint, or the closed editor has left
    // traces.
    EXPECT_EQ(editor.Screen(), editor.Repainted());
}

// A space opens the editor with the old value selected, where another character replaces it. End
// drops the selection, so "s" is added to "Customer" instead of taking its place. A click outside
// commits like Enter, and an emptied editor commits an empty value.
TEST_F(FieldEditor, SpaceSelectsTheValueAndEscapeDropsTheEdit) {
    const Picture before = editor.Screen();
    editor.Type(" ");
    SaveScreenshot(editor.Window(), "field_editor_selected");
    EXPECT_TRUE(EngineOf(Child())->StateFlags.SelectionActive);
    editor.Press(VK_END);
    editor.Type("s");
    editor.Press(VK_ESCAPE);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(FieldValue(editor, 10), "Customer");
    EXPECT_EQ(editor.Screen(), before);

    editor.Type(" ");
    editor.Press(VK_END);
    editor.Type("!");
    editor.Click({400, 5});
    EXPECT_EQ(FieldValue(editor, 10), "Customer!");

    editor.MoveTo(kFirstField);
    editor.Type("x\b\n");
    EXPECT_EQ(FieldValue(editor, 10), "");
}

TEST_F(FieldEditor, ItsTextKeepsTheFontAndBaseLineOfTheField) {
    editor.Send(SBM_SETFIELDSVISIBLE, FALSE);
    // Keeps only which pixels are dark, green below 64, so that a different light background does
    // not count as a difference.
    const auto inkOf = [](const Picture& screen, const RECT& area) {
        std::vector<bool> ink;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) ink.push_back(GetGValue(screen.At(x, y)) < 64);
        return ink;
    };
    // The plus turns the last constant into an int like the others, since a braced list in a
    // range-for needs a single type.
    for (const int style : {0, kStyleBold | kStyleSubscript, +kStyleSuperscript}) {
        editor.Send(SBM_SETCHARFORMAT, style, -1);
        const Picture before = editor.Screen();
        // The same text as the value, so that both pictures should show the same letters.
        editor.Type("Customer");
        RECT inside = Place();
        InflateRect(&inside, -4, -1);
        inside.top = editor.Engine().CaretY;
        const std::vector<bool> edited = inkOf(editor.Screen(), inside);
        OffsetRect(&inside, -1, 0); // the editor's text stands a pixel further right
        EXPECT_TRUE(edited == inkOf(before, inside)) << style;
        editor.Press(VK_ESCAPE);
    }
}

// The editor asks for room as it grows; the text under it moves with it, and only then is painted.
TEST_F(FieldEditor, RoomForAGrownEditorMovesTheViewAndTheEditorTogether) {
    EngineRecord& engine = editor.Engine();
    const int caretY = engine.CaretY;
    editor.Type("M");
    const RECT opened = Place();
    editor.Send(SBM_FIELDEDITRESIZED, 12);
    EXPECT_EQ(engine.CaretY, caretY + 12);
    EXPECT_EQ(Place().top, opened.top + 12);
    EXPECT_EQ(editor.Screen(), editor.Repainted());
    // Takes the room back before closing, because the second half measures from the first caretY
    // again.
    editor.Send(SBM_FIELDEDITRESIZED, -12);
    editor.Press(VK_ESCAPE);

    // Without an editor the view moves, and whoever moved it paints it.
    const Picture before = editor.Screen();
    editor.Send(SBM_FIELDEDITRESIZED, 12);
    EXPECT_EQ(engine.CaretY, caretY + 12);
    EXPECT_EQ(editor.Screen(), before);
    EXPECT_NE(editor.Repainted(), before);
}

// A host may send any amount, whether the editor is open or not.
TEST_F(FieldEditor, RoomForTheEditorStaysInRange) {
    for (const bool open : {true, false}) {
        if (open) editor.Type("M");
        // The largest amount comes twice so that a plain sum would overflow, and INT_MIN has no
        // positive counterpart.
        for (const int dy : {0x7FFFFFFF, 0x7FFFFFFF, -65535, INT_MIN, 12}) {
            editor.Send(SBM_FIELDEDITRESIZED, dy);
            EXPECT_GE(editor.Engine().CaretY, 0) << dy;
        }
        editor.Press(VK_ESCAPE);
    }
    editor.Type("x");
}

TEST_F(FieldEditor, ParentMayRefuseOrReplaceTheText) {
    // Lives outside the handler because the handler returns its address, which is read after the
    // handler has ended.
    FieldValidateAnswer answer{};
    std::string offered;
    const auto validateWith = [&](auto makeAnswer) {
        editor.On[SBN_FIELDVALIDATE] = [&, makeAnswer] {
            const auto block = editor.Send<HGLOBAL>(SBM_GETNOTIFYVALUE);
            offered = GlobalText(block);
            answer = makeAnswer(block);
            return ToParam(&answer);
        };
    };
    // A result other than zero asks for SBN_FIELDVALIDATE to be sent; without it the text is taken
    // unasked.
    editor.On[SBN_FIELDVALIDATEQUERY] = [] { return 1; };

    editor.Type("bad\n"); // no answer at all
    EXPECT_TRUE(IsOpen());
    validateWith([](HGLOBAL) { return FieldValidateAnswer{}; });
    EXPECT_EQ(editor.Send(SBM_COMMITFIELDEDIT), 0);
    EXPECT_EQ(offered, "bad");
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(FieldValue(editor, 10), "Customer");

    // The replacement block passes to the engine, which has to free it; the invalid handle below
    // shows that it did.
    validateWith([](HGLOBAL) { return FieldValidateAnswer{GlobalFromText("better").Release(), TRUE}; });
    editor.Type("\n");
    EXPECT_EQ(FieldValue(editor, 10), "better");
    EXPECT_EQ(GlobalFlags(answer.Replacement), GMEM_INVALID_HANDLE);

    // The parent may hand back the very block it was offered, which must then be freed once, not
    // twice.
    validateWith([](HGLOBAL block) { return FieldValidateAnswer{block, TRUE}; });
    editor.Type("same\n");
    EXPECT_EQ(FieldValue(editor, 10), "same");
    // With no editor open there is nothing to refuse, and the commit succeeds.
    EXPECT_EQ(editor.Send(SBM_COMMITFIELDEDIT), 1);
}

TEST(FieldEditorLifetime, ParentMayDestroyTheWindowAtAnyStepOfACommit) {
    for (const WORD code : {SBN_MODIFIED, SBN_FIELDVALIDATEQUERY, SBN_FIELDVALIDATE, SBN_FIELDCHANGE}) {
        Editor editor;
        InsertField(editor, 10, "value");
        editor.MoveTo({0, 0});
        editor.Send(SBM_SETMODIFY, 0);
        // SBN_FIELDVALIDATE comes only if the query says yes, but a yes without an answer refuses
        // the text, and SBN_FIELDCHANGE would never come. So the query says no for that code
        // alone. The next line is set later and wins when the code is the query itself.
        editor.On[SBN_FIELDVALIDATEQUERY] = [&] { return code != SBN_FIELDCHANGE; };
        editor.On[code] = [&] { return DestroyWindow(editor.Window()), 0; };
        editor.Type("x\n");
        EXPECT_FALSE(IsWindow(editor.Window())) << code;
    }
}

TEST_F(FieldEditor, CtrlTabCommitsAndOpensTheNextField) {
    editor.Type("Friend");
    editor.Press(VK_TAB, Ctrl);
    EXPECT_EQ(FieldValue(editor, 10), "Friend");
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(editor.Caret(), (TextPosition{2, 3}));
    // The next field opens with its value selected, so this replaces "today".
    editor.Type("Monday");
    editor.Press(VK_TAB, Ctrl | Shift);
    EXPECT_EQ(FieldValue(editor, 11), "Monday");
    editor.Type("\n");
    EXPECT_EQ(FieldValue(editor, 10), "Friend");
}

TEST_F(FieldEditor, OnlyTheFirstLineOfASingleLineFieldIsEdited) {
    // The editor shows only "a"; the part from the "\r" on has to be put back behind the new text.
    editor.Send(SBM_SETFIELDTEXT, 10, "a\rb");
    editor.Type("z\n");
    EXPECT_EQ(FieldValue(editor, 10), "z\rb");
}

TEST_F(FieldEditor, DoesNotOpenOnFieldsThatMayNotBeEdited) {
    editor.Send(SBM_SETFIELDNAMESVISIBLE, TRUE);
    editor.Type("x");
    EXPECT_FALSE(IsOpen());
    // Names are hidden again first, so that the missing flag is the only reason left not to open.
    editor.Send(SBM_SETFIELDNAMESVISIBLE, FALSE);
    editor.Send(SBM_REMOVECURFIELDFLAGS, FieldAttrEditable);
    editor.Type("x");
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(editor.Lines()[1], "Dear \1, your order");
}

TEST_F(FieldEditor, EditsTheOwnTextOrTheValueByteOfOtherFields) {
    InsertOwnTextField(editor, 12);
    editor.Type("a text of its own\n");
    EXPECT_EQ(CaretFieldText(editor), "a text of its own");

    // With this bit set the editor works on the field's byte instead of its text: 12 opens as
    // "12", and a 3 behind it makes 123.
    editor.Send(SBM_SETFIELDSTATEBIT, TRUE);
    editor.Send(SBM_SETFIELDBYTE, 12);
    editor.Type(" ");
    editor.Press(VK_END);
    editor.Type("3\n");
    EXPECT_EQ(editor.Send(SBM_GETFIELDBYTE), 123);
    EXPECT_EQ(CaretFieldText(editor), "a text of its own");
}

// A number that the value byte cannot hold is refused as a parent refuses a text: the editor stays open.
TEST_F(FieldEditor, RefusesAValueThatIsNoNumberOfAByte) {
    InsertOwnTextField(editor, 12);
    editor.Send(SBM_SETFIELDSTATEBIT, TRUE);
    const struct {
        const char* typed;
        int stored; // -1: refused
    } cases[] = {{"0", 0},    {"255", 255},       {" 12 ", 12},
                 {"+7", 7},   {"256", -1},        {"300", -1},
                 {"-1", -1},  {"4294967340", -1}, {"99999999999999999999", -1},
                 {"12x", -1}, {"x", -1},          {"", -1}};
    for (const auto& [typed, stored] : cases) {
        editor.Send(SBM_SETFIELDBYTE, 99);
        // The "0\b" opens the editor and empties it. Otherwise the space of " 12 " would open it
        // with the old value, and the empty case would not open it at all.
        editor.Type("0\b" + std::string(typed) + "\n");
        EXPECT_EQ(IsOpen(), stored < 0) << typed;
        // Tries again: a refused text is refused once more, while after a success no editor is
        // open and the answer is 1.
        EXPECT_EQ(editor.Send(SBM_COMMITFIELDEDIT), stored >= 0) << typed;
        editor.Press(VK_ESCAPE);
        EXPECT_EQ(editor.Send(SBM_GETFIELDBYTE), stored < 0 ? 99 : stored) << typed;
    }
}

TEST(FieldEditorDbcs, DoubleByteCharacterOpensItWhole) {
    Editor editor;
    InsertField(editor, 10, "value");
    editor.MoveTo({0, 0});
    const std::string kana = "\x82\xA0\x83\x41";
    // The bytes come one by one, as Windows sends them to an ANSI window. The cast keeps 0x82 from
    // becoming negative where char is signed.
    for (const char byte : kana) editor.Send(WM_CHAR, static_cast<BYTE>(byte));
    editor.Type("\n");
    EXPECT_EQ(FieldValue(editor, 10), kana);
}

TEST(FieldEditorPanes, CommitInTheHeaderReachesTheBody) {
    Editor editor(Editor::kUsualStyle | SBS_HEADFOOT);
    InsertField(editor, 10, "a");
    const int narrow = editor.Engine().CaretX;
    editor.Send(SBM_LAYOUTPANES, TRUE);
    // The same id as in the body, so both fields share one value, and the body has to be laid out
    // again when it changes.
    InsertField(editor, 10);
    editor.Press(VK_LEFT);
    editor.Type("typed in the header\n");
    editor.Send(SBM_LAYOUTPANES, FALSE);
    EXPECT_EQ(FieldValue(editor, 10), "typed in the header");
    EXPECT_GT(editor.Engine().CaretX, narrow);
}

// Out of sight, a pane's editor could be neither finished nor given up, and no save could be made.
TEST(FieldEditorPanes, HidingThePanesTakesTheValueOfTheirEditorOrWaitsForIt) {
    for (const bool showsValues : {false, true}) {
        Editor editor(Editor::kUsualStyle | SBS_HEADFOOT);
        InsertField(editor, 10, "a");
        editor.Send(SBM_LAYOUTPANES, TRUE);
        InsertField(editor, 10);
        editor.Press(VK_LEFT);
        if (showsValues) {
            // A field whose value is a number shows it.
            editor.Send(SBM_REMOVECURFIELDFLAGS, FieldAttrInput);
            editor.Send(SBM_SETFIELDSTATEBIT, TRUE);
        }
        editor.Type("7x");
        SCOPED_TRACE(showsValues ? "a number that is refused" : "a text");
        // "7x" is a valid text but no number. In the second round the commit is refused, so the
        // panes must stay and the call must fail.
        EXPECT_EQ(editor.Send<bool>(SBM_LAYOUTPANES, FALSE), !showsValues);
        EXPECT_EQ(editor.Engine().PaneFlags.PanesShown, showsValues);
        EXPECT_EQ(FieldValue(editor, 10), showsValues ? "a" : "7x");
    }
}

TEST_F(FieldEditor, CharactersTypedAheadReachIt) {
    // All three are posted to the parent before the first opens the child, so the parent has to
    // pass "b" and "c" on.
    for (const char typed : {'a', 'b', 'c'}) PostMessageA(editor.Window(), WM_CHAR, typed, 1);
    PumpMessages();
    editor.Type("\n");
    EXPECT_EQ(FieldValue(editor, 10), "abc");
}

TEST_F(FieldEditor, GrowsWithTheLinesOfItsTextAndPushesTheViewUp) {
    editor.Resize({400, 100});
    editor.Send(SBM_ADDCURFIELDFLAGS, FieldAttrMultiLine | FieldAttrOwnWidth);
    editor.Send(SBM_SETFIELDWIDTH, 2500);
    const int caretY = editor.Engine().CaretY;
    const int lineHeight = editor.Engine().CaretHeight;

    editor.Type("one");
    editor.Press(VK_RETURN, Ctrl);
    editor.Type("and a line that wraps");
    const int threeLines = Height(Place());
    // The division drops the few pixels of the border. The lines are "one" and the two halves of
    // the wrapped sentence, with the caret on the third.
    EXPECT_EQ(threeLines / lineHeight, 3);
    EXPECT_EQ(EngineOf(Child())->CaretY, 2 * lineHeight);
    SaveScreenshot(editor.Window(), "field_editor_lines");

    // Six lines no longer fit below the field in a window 100 pixels high, so the view has to move
    // up.
    editor.Press(VK_RETURN, Ctrl, 3);
    EXPECT_LT(editor.Engine().CaretY, caretY);
    EXPECT_LE(Place().bottom, 100);
    editor.Type("\b\b\b");
    EXPECT_EQ(Height(Place()), threeLines);

    editor.Type("\n");
    // Only the break typed with Ctrl+Return is stored, as "\r\n"; the soft wrap leaves nothing in
    // the value.
    EXPECT_EQ(FieldValue(editor, 10), "one\r\nand a line that wraps");
    EXPECT_EQ(editor.Engine().CaretHeight, 3 * lineHeight);
    editor.Type(" ");
    EXPECT_EQ(Height(Place()), threeLines);
    editor.Type("\n");
    EXPECT_EQ(FieldValue(editor, 10), "one\r\nand a line that wraps");
}

TEST_F(FieldEditor, TypingPastTheRightEdgeScrollsAndLosesNothing) {
    editor.Resize({200, 100});
    const std::string text = "a value a good deal wider than the window is";
    editor.Type(text);
    ASSERT_TRUE(IsOpen());
    EXPECT_GT(editor.Engine().HOffset, 0);
    EXPECT_LT(Place().left + EngineOf(Child())->CaretX, 200);
    editor.Type("\n");
    EXPECT_EQ(FieldValue(editor, 10), text);
    EXPECT_EQ(editor.Screen(), editor.Repainted());
}

TEST_F(FieldEditor, FileCommandsCommitItFirstAndGiveUpWhenTheTextIsRefused) {
    PutFile("letter.txt", "new");
    // Loading comes last because it replaces the whole text. The search runs forward from the
    // caret: from field 10 it finds 11, and in the second round it goes on from the top and finds
    // 10.
    for (const UINT message : {SBM_INSERTTEXT, SBM_LOADTEXT}) {
        ASSERT_EQ(editor.Send(SBM_LOCATEFIELD, MAKEWORD(0, FieldLocateForward)),
                  10 + (message == SBM_INSERTTEXT));
        editor.Type("edited");
        // A yes with no answer to follow refuses the text, so the file command has to fail and
        // leave the editor open.
        editor.On[SBN_FIELDVALIDATEQUERY] = [] { return 1; };
        EXPECT_FALSE(editor.Send(message, 0, "letter.txt"));
        EXPECT_TRUE(IsOpen());

        editor.On.clear();
        EXPECT_TRUE(editor.Send(message, 0, "letter.txt"));
        EXPECT_FALSE(IsOpen());
    }
    // One for each accepted commit, none for the refused ones.
    EXPECT_EQ(editor.Count(SBN_FIELDCHANGE), 2);
    EXPECT_EQ(editor.Text(), "new");
}

TEST(FieldEditorPanes, SavingKeepsWhatIsBeingTypedInTheHeader) {
    Editor editor(Editor::kUsualStyle | SBS_HEADFOOT);
    editor.Send(SBM_LAYOUTPANES, TRUE);
    InsertField(editor, 10, "old");
    editor.Press(VK_LEFT);
    editor.Type("typed");
    // The header's editor is still open here, so saving has to commit it first or the file would
    // hold "old".
    ASSERT_TRUE(editor.Send(SBM_SAVEDOCUMENT, kCreateFileMode, "letter.sbd"));
    ASSERT_TRUE(editor.Send(SBM_LOADDOCUMENT, 0, "letter.sbd"));
    EXPECT_EQ(FieldValue(editor, 10), "typed");
}

} // namespace
} // namespace qvrtc::test
