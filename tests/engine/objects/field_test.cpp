/*
 * Checks fields from two sides: the table that keeps a name and a value for each id, and the runs
 * in the text that show them. The tests insert fields through messages, put the caret on one, send
 * messages that act on the field there, and read the value back from the table. Because a value
 * belongs to the id, one change reaches the fields of that id in the body and in the header, and
 * it can rewrap lines and move the caret.
 */
#include "engine/storage/field_table.h"
#include "engine/storage/font_table.h"
#include "engine/storage/record_pool.h"
#include "tests/harness/sample_fields.h"
#include "tests/harness/sample_pictures.h"
#include "tests/harness/surroundings.h"

#include <gmock/gmock.h>

namespace qvrtc::test {
namespace {

using testing::ElementsAre;

TEST(FieldTable, KeepsOneEntryForEachIdUntilItIsFull) {
    Editor editor;
    EXPECT_EQ(editor.Send(SBM_GETFIELDCOUNT), 0);
    // An unknown name is answered with an id for it: 11 while the table is empty, 41 once 40 is
    // the highest id, and 11 again when 0xFFFF leaves nothing above.
    EXPECT_EQ(FieldTableFindName(editor.Engine(), "any"), 11);

    EXPECT_EQ(editor.Send(SBM_ADDFIELD, 40, "Street"), 1);
    EXPECT_EQ(editor.Send(SBM_ADDFIELD, 20, "Town"), 1);
    // Adding a known id again renames its entry, so the count stays at 2 and 40 keeps its place in
    // front of 20.
    EXPECT_EQ(editor.Send(SBM_ADDFIELD, 40, "Road"), 1);
    EXPECT_EQ(editor.Send(SBM_GETFIELDCOUNT), 2);
    const auto idAt = [&](int index) { return editor.Send(SBM_GETFIELDID, index); };
    EXPECT_THAT((std::array{idAt(0), idAt(1), idAt(2), idAt(3)}), ElementsAre(0, 40, 20, 0));
    EXPECT_EQ(FieldValue(editor, 20), "??");
    EXPECT_EQ(FieldTableFindName(editor.Engine(), "ROAD"), 40);
    EXPECT_EQ(FieldTableFindName(editor.Engine(), "Street"), 41);
    EXPECT_EQ(editor.Send(SBM_ADDFIELD, 0xFFFF, "Last"), 1);
    EXPECT_EQ(FieldTableFindName(editor.Engine(), "Street"), 11);

    // Three entries exist already, so 6549 more fit, the ids 100 to 6648. The bound of 10000 ends
    // the loop even if the table never fills, and the count below would then be wrong.
    int id = 100;
    while (id < 10000 && editor.Send(SBM_ADDFIELD, id, "more")) ++id;
    EXPECT_EQ(editor.Send(SBM_GETFIELDCOUNT), 6552);
    EXPECT_EQ(idAt(1), 40);
}

TEST(FieldTable, LockLendsATextAndHoldsOffEdits) {
    Editor editor;
    InsertField(editor, 10, "value");
    EXPECT_EQ(editor.Send(SBM_LOCKFIELD, 99, 0), 0);
    EXPECT_STREQ(editor.Send<char*>(SBM_LOCKFIELD, 10, 1), "name10");
    editor.Send(SBM_UNLOCKFIELD);

    char* value = editor.Send<char*>(SBM_LOCKFIELD, 10, 0);
    ASSERT_STREQ(value, "value");
    // The lock lends the table's own text, so this write reaches the value without a set message.
    // Typing, setting and measuring are refused until the unlock, which is why x never appears in
    // the text.
    value[0] = 'V';
    editor.Type("x");
    EXPECT_EQ(editor.Send(SBM_SETFIELDTEXT, 10, "other"), 0);
    EXPECT_EQ(editor.Send(SBM_GETFIELDTEXTLENGTH), -1);
    editor.Send(SBM_UNLOCKFIELD);
    editor.Type("y");
    EXPECT_EQ(editor.Text(), "\1y");
    EXPECT_EQ(FieldValue(editor, 10), "Value");
}

TEST(Fields, InsertingReplacesTheSelectionAndEmptiesTheUndoStack) {
    Editor editor;
    editor.Type("Dear Sir,");
    editor.Select({0, 5}, {0, 8});
    editor.TakeNotifications();
    // The low byte carries the id and the high byte the flags. FieldAttrInput is not passed but is
    // set afterwards, so the message adds it.
    EXPECT_EQ(editor.Send(SBM_INSERTFIELD2, MAKEWORD(10, kUsualFieldFlags), "Who"), 1);
    EXPECT_EQ(editor.Text(), "Dear \1,");
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 6}));
    EXPECT_EQ(editor.Count(SBN_FIELDTABLECHANGE), 1);
    EXPECT_FALSE(editor.Send(SBM_CANUNDO));
    EXPECT_EQ(editor.Screen(), editor.Repainted());

    editor.MoveTo({0, 5});
    EXPECT_EQ(editor.Send(SBM_GETCARETRUNTYPE), 10);
    EXPECT_EQ(editor.Send(SBM_GETCURFIELDFLAGS), kUsualFieldFlags | FieldAttrInput);
    EXPECT_EQ(editor.StatusTexts.back(), "Field: Who");

    EXPECT_EQ(editor.Send(SBM_INSERTFIELD2, 9, "Too low an id"), 0);
    EXPECT_EQ(editor.Text(), "Dear \1,");
}

TEST(Fields, DeletingKeepsTheTableEntry) {
    Editor editor;
    InsertField(editor, 10, "kept");
    editor.Type("a");
    EXPECT_EQ(editor.Send(SBM_DELETEFIELD), 0);
    editor.MoveTo({0, 0});
    EXPECT_EQ(editor.Send(SBM_DELETEFIELD, MAKEWORD(0, 1)), 1);
    EXPECT_EQ(editor.Text(), "a");
    EXPECT_EQ(FieldValue(editor, 10), "kept");
    EXPECT_FALSE(editor.Send(SBM_CANUNDO));
    EXPECT_EQ(editor.Screen(), editor.Repainted());
}

TEST(Fields, OneValueShowsInEveryFieldOfItsIdAndInThePanes) {
    Editor editor(Editor::kUsualStyle | SBS_HEADFOOT);
    InsertField(editor, 10);
    editor.Send(SBM_SETACTIVEPANE, Pane::Header);
    InsertField(editor, 10);
    editor.Send(SBM_SETACTIVEPANE, Pane::Body);
    const EngineRecord& header = *EngineOf(editor.Panes().Header);
    // The reference stays live, so the old position has to be copied before the value changes. The
    // caret stands behind the field, which makes its x position a measure of the field's width.
    const int unsetWidth = header.CaretX;

    EXPECT_EQ(editor.Send(SBM_SETFIELDTEXT, 10, "a longer value"), 1);
    EXPECT_GT(header.CaretX, unsetWidth);
    EXPECT_EQ(editor.Engine().CaretX, header.CaretX);
    EXPECT_EQ(editor.Send(SBM_GETFIELDCOUNT), 1);
    EXPECT_EQ(editor.Send(SBM_SETFIELDTEXT, 11, "no such id"), 0);
}

TEST(Fields, NewValueRewrapsItsParagraphsAndTheCaretStaysOnTheField) {
    Editor editor;
    editor.Send(SBM_SETTEXTWIDTHPIXELS, 150);
    for (int i = 0; i < 3; ++i) {
        editor.Type("some words ");
        InsertField(editor, 10, "x");
        editor.Type(" end\n");
    }
    editor.MoveTo({1, 11});

    editor.Send(SBM_SETFIELDTEXT, 10, "a value that is wide");
    const char* const words = "some words ";
    EXPECT_THAT(editor.Lines(), ElementsAre(words, "\1 end", words, "\1 end", words, "\1 end", ""));
    EXPECT_EQ(editor.Caret(), (TextPosition{3, 0}));
    EXPECT_EQ(editor.Send(SBM_GETCARETRUNTYPE), 10);
    EXPECT_EQ(editor.Screen(), editor.Repainted());

    editor.Send(SBM_SETFIELDTEXT, 10, "x");
    EXPECT_EQ(editor.Send(SBM_GETLINECOUNT), 4);
    EXPECT_EQ(editor.Caret(), (TextPosition{1, 11}));
}

TEST(Fields, TextIsCountedWithItsNulOnInputFieldsOnly) {
    Editor editor;
    InsertField(editor, 10, "abc");
    InsertOwnTextField(editor, 11);
    std::string buffer(8, '#');
    // The caret behind the last field still counts as on it. Own text is copied without a NUL, so
    // 6 bytes change and the two # behind them stay; the input field below counts its NUL and
    // gives 4 for abc.
    EXPECT_EQ(editor.Send(SBM_GETFIELDTEXT, 0, buffer.data()), 6);
    EXPECT_EQ(buffer, "name11##");
    EXPECT_EQ(editor.Send(SBM_SETFIELDBYTE, 42), 1);
    EXPECT_EQ(editor.Send(SBM_GETFIELDBYTE), 42);

    editor.MoveTo({0, 0});
    EXPECT_EQ(editor.Send(SBM_GETFIELDTEXTLENGTH), 3);
    EXPECT_EQ(editor.Send(SBM_GETFIELDTEXT, 0, buffer.data()), 4);
    EXPECT_STREQ(buffer.c_str(), "abc");
    EXPECT_EQ(editor.Send(SBM_SETFIELDBYTE, 42), 0);

    EXPECT_TRUE(editor.Send(SBM_SETFIELDTEXT, 10, 0));
    EXPECT_EQ(editor.Send(SBM_GETFIELDTEXT, 0, buffer.data()), 1);
}

TEST(Fields, NeitherTextNorAPictureIsTakenForAField) {
    Editor editor;
    PutFile("picture.bmp", QuarteredBitmapFile({20, 20}));
    editor.Send(SBM_INSERTPICTURE, 0, "picture.bmp");
    editor.Type("text");
    const std::pair<UINT, LRESULT> answers[] = {
        {SBM_GETCURFIELDFLAGS, kNoFieldAttributes},
        {SBM_GETFIELDBYTE, kNoFieldByte},
        {SBM_GETFIELDWIDTH, -1},
        {SBM_GETFIELDTEXTLENGTH, -1},
        {SBM_ADDCURFIELDFLAGS, 0},
        {SBM_SETFIELDBYTE, 0},
        {SBM_SETFIELDWIDTH, 0},
        {SBM_FILLFIELDWITHCHAR, 0},
        {SBM_DELETEFIELD, 0},
    };
    for (const int column : {0, 2}) {
        editor.MoveTo({0, column});
        for (const auto& [message, answer] : answers)
            EXPECT_EQ(editor.Send(message, 0x7F), answer) << message;
    }

    const Picture before = editor.Screen();
    // The count 2 is followed by 0 and 6, which are below 10, the lowest id that an insert takes
    // here. Neither text nor a picture may be matched through such a list.
    const FieldId runTypes[] = {2, 0, 6};
    editor.Send(SBM_SETFIELDFLAGS, 0xFFFF, runTypes);
    editor.Send(SBM_SETFIELDWIDTHS, 5000, runTypes);
    EXPECT_EQ(editor.Send(SBM_LOCATEFIELD, MAKEWORD(0, FieldLocateForward), runTypes), 0);
    EXPECT_EQ(editor.Screen(), before);
}

TEST(Fields, OwnWidthStartsAtTheNameAndCanBeSetAndFilled) {
    Editor editor;
    editor.Send(SBM_SETUNITS, kUnitsInch);
    InsertField(editor, 10, "value");
    editor.MoveTo({0, 0});
    EXPECT_EQ(editor.Send(SBM_GETFIELDWIDTH), -1);
    EXPECT_EQ(editor.Send(SBM_SETFIELDWIDTH, 1000), 0);

    EngineRecord& engine = editor.Engine();
    const DeviceFont& font = FontGetCache(engine, engine.CurFont).Printer;
    int nameWidth = 0;
    for (const char byte : std::string_view("name10")) nameWidth += font.Width(byte);
    editor.Send(SBM_ADDCURFIELDFLAGS, FieldAttrOwnWidth);
    EXPECT_EQ(editor.Send(SBM_GETFIELDWIDTH), DeviceToDocX(engine, nameWidth));

    EXPECT_EQ(editor.Send(SBM_SETFIELDWIDTH, 2000), 1);
    // Here 1000 units are 96 pixels, so 2000 are 192.
    EXPECT_EQ(engine.CaretItemWidth, 192);
    EXPECT_EQ(editor.Send(SBM_FILLFIELDWITHCHAR, '-'), 1);
    // As many characters go in as fit, rounded down: a width of 192 and a character 7 wide, say,
    // would give 27.
    EXPECT_EQ(FieldValue(editor, 10), std::string(DocToDeviceX(engine, 2000) / font.Width('-'), '-'));

    editor.Send(SBM_REMOVECURFIELDFLAGS, FieldAttrInput | FieldAttrOwnWidth);
    EXPECT_EQ(editor.Send(SBM_FILLFIELDWITHCHAR, '1'), 1);
    EXPECT_EQ(editor.Send(SBM_FILLFIELDWITHCHAR, '2'), 0); // as many as before
    // The 0 before this speaks of an unchanged number of characters, not of a refusal: the field's
    // own text now consists of 2s.
    EXPECT_EQ(CaretFieldText(editor), std::string(DocToDeviceX(engine, 2000) / font.Width('2'), '2'));
    // A field that is not an input field takes no width of its own, so this flag does not stick.
    editor.Send(SBM_ADDCURFIELDFLAGS, FieldAttrOwnWidth);
    EXPECT_EQ(editor.Send(SBM_GETCURFIELDFLAGS), kUsualFieldFlags);
}

TEST(Fields, InvisibleFieldHidesTheLineItControlsUnlessThatIsTheLast) {
    Editor editor;
    editor.Type("top\n");
    InsertField(editor, 10, "middle");
    editor.Type("\n");
    InsertField(editor, 11, "bottom");
    const int bottom = editor.Screen().Ink().bottom;

    editor.MoveTo({1, 0});
    EXPECT_EQ(editor.Send(SBM_SETCURFIELDFLAGS, FieldAttrControlsLine), 1);
    EXPECT_EQ(editor.Caret(), (TextPosition{2, 0}));
    EXPECT_LT(editor.Repainted().Ink().bottom, bottom);
    // Hiding the line moved the caret on to field 11, so the same message now acts on the last
    // line, which is not hidden.
    EXPECT_EQ(editor.Send(SBM_SETCURFIELDFLAGS, FieldAttrControlsLine), 1);
    EXPECT_FALSE(ReadLine(editor.Engine(), kLastLine).Has(LineHidden));

    const FieldId both[] = {2, 10, 11};
    editor.Send(SBM_ADDFIELDFLAGS, MAKEWORD(0, FieldAttrVisible), both);
    editor.Send(SBM_CARETTOSTART);
    EXPECT_EQ(editor.Screen().Ink().bottom, bottom);
}

TEST(Fields, NoObjectMessageChangesADocumentThatIsHeld) {
    void (*const holds[])(Editor&) = {
        [](Editor& editor) { editor.Type("x"); },
        [](Editor& editor) { editor.Send(SBM_LOCKFIELD, 10); },
    };
    // The file must exist, so that the 0 for SBM_INSERTPICTURE comes from the hold and not from a
    // failed read.
    PutFile("picture.bmp", QuarteredBitmapFile({20, 20}));
    const FieldId list[] = {1, 10};
    const std::tuple<UINT, WPARAM, const void*> messages[] = {
        {SBM_INSERTFIELD2, 11, "name"},     {SBM_ADDFIELD, 11, "name"},
        {SBM_SETFIELDTEXT, 10, "new"},      {SBM_DELETEFIELD, 0, nullptr},
        {SBM_SETCURFIELDFLAGS, 0, nullptr}, {SBM_SETFIELDFLAGS, 0, list},
        {SBM_LOCKFIELD, 10, nullptr},       {SBM_INSERTPICTURE, 0, "picture.bmp"},
    };
    for (const auto hold : holds) {
        Editor editor;
        InsertField(editor, 10, "value");
        editor.MoveTo({0, 0});
        hold(editor);
        for (const auto& [message, wParam, lParam] : messages)
            EXPECT_EQ(editor.Send(message, wParam, lParam), 0) << message;
        EXPECT_EQ(editor.Text(), "\1");
        EXPECT_EQ(FieldValue(editor, 10), "value");
    }
}

} // namespace
} // namespace qvrtc::test
