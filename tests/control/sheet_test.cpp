/*
 * Drives the control's property sheets as a user would and checks what reaches the control, its
 * engine and its Gridsheet. A test sets up text, a field or a picture, then calls RunSheet with
 * the message that opens the sheet, the button that closes it and a lambda that works on the pages
 * in between. Expectations inside the lambda concern what the pages show, those after RunSheet
 * what was written. Several tests also let the host act inside the lambda, to settle which object
 * a confirmed edit belongs to.
 */
#include "host/vm/page_ids.h"
#include "qvrtc/char_format.h"
#include "qvrtc/para_format.h"
#include "resources/pages_ids.h"
#include "tests/control/sheet_fixture.h"
#include "tests/harness/decimal_separator.h"
#include "tests/harness/sample_pictures.h"

namespace qvrtc::test {
namespace {

// The font and the pointer page share the number 1 because they belong to different sheets, opened
// by RTCM_PROPERTIES and RTCM_GENERALPROPERTIES. Pages count from 0.
constexpr int kFontPage = 1;
constexpr int kPointerPage = 1;
constexpr int kPrintPage = 2;

class GeneralSheet : public SheetTest {
public:
    // Reads the property ids as one unbroken range, both ends included, so that comparing two
    // snapshots also catches a change to a setting that the test did not touch.
    std::map<UINT, LRESULT> Settings() const {
        std::map<UINT, LRESULT> settings;
        for (UINT id = RTCP_WORDWRAP; id <= RTCP_DISPLAYONLY; ++id) settings[id] = Tell(RTCM_GETPROPERTY, id);
        return settings;
    }
};

// Both runs end in Cancel. The first has no Apply, so the ruler click is dropped and the answer is
// 0. The second applies halfway: the answer is 1, the edits made before Apply stay, and the later
// tool bar click is lost.
TEST_F(GeneralSheet, ApplyChangesOnlyWhatWasEditedAndOutlivesCancel) {
    OpenWith("text");
    Tell(RTCM_SETPROPERTY, RTCP_BACKCOLOR, RGB(250, 240, 230));
    Tell(RTCM_SETPROPERTY, RTCP_INPUTFIELDSVISIBLE, FALSE);
    auto expected = Settings();
    EXPECT_EQ(RunSheet(RTCM_GENERALPROPERTIES, IDCANCEL, [&] { ClickButton(Page(0), IDC_GENERAL_RULER); }),
              0);
    EXPECT_EQ(Settings(), expected);

    const LRESULT answer = RunSheet(RTCM_PROPERTIES, IDCANCEL, [&] {
        EXPECT_EQ(WindowText(Sheet), "Rich Text Object");
        EXPECT_FALSE(Enabled(Page(0), IDC_GENERAL_HEADER_FOOTER));
        for (const int box : {IDC_GENERAL_RULER, IDC_GENERAL_SPACES, IDC_GENERAL_CENTIMETRES})
            ClickButton(Page(0), box);
        Choose(Page(0), IDC_GENERAL_FIELD_COLOR, "Yellow");
        SaveScreenshot(Sheet, "page_general");
        Apply();
        ClickButton(Page(0), IDC_GENERAL_TOOL_BAR);
    });
    EXPECT_EQ(answer, 1);
    expected[RTCP_RULERBAR] = expected[RTCP_SPACESVISIBLE] = TRUE;
    expected[RTCP_UNIT] = kUnitsMetric;
    expected[RTCP_INPUTFIELDBACKCOLOR] = RGB(255, 255, 0);
    EXPECT_EQ(Settings(), expected);
}

TEST_F(GeneralSheet, AControlOnItsOwnTakesMarginsAndKeepsALongName) {
    const std::string name(50, 'n');
    Set("DocumentName", name);
    Set("MarginTop", 1500);
    OpenWith("text");
    RunSheet(RTCM_GENERALPROPERTIES, IDOK, [&] {
        Choose(Page(kPointerPage), IDC_VM_POINTER_NAME, "CROSS!");
        SaveScreenshot(Sheet, "page_pointer");
        const HWND page = Page(kPrintPage);
        EXPECT_FALSE(Visible(page, IDC_PRINT_PAPER_SIZE));
        EXPECT_EQ(ItemText(page, IDC_PRINT_TOP), "1.500");
        // Margins are kept in thousandths and further digits are cut off, so 1.2345 becomes 1234.
        // As 1.001 has no exact binary form, multiplying by 1000 and truncating could give 1000
        // where 1001 is expected. The negative margin ends up as 0.
        TypeInto(page, IDC_PRINT_LEFT, "1.2345");
        TypeInto(page, IDC_PRINT_RIGHT, "1.001");
        TypeInto(page, IDC_PRINT_BOTTOM, "-3");
    });
    EXPECT_EQ(Get("Pointer").Text, "CROSS!");
    EXPECT_EQ(Get("DocumentName").Text, name);
    EXPECT_EQ(Get("MarginRight").Number(), 1001);
    EXPECT_EQ(Get("MarginBottom").Number(), 0);
    // The engine has the margins too, left in the low word and top in the high word.
    EXPECT_EQ(Send(Engine(), SBM_GETMARGINS), MAKELONG(1234, 1500));
}

TEST_F(GeneralSheet, LengthsFollowTheUsersDecimalSeparator) {
    const DecimalComma comma;
    Set("MarginTop", 2540);
    Open();
    RunSheet(RTCM_GENERALPROPERTIES, IDOK, [&] {
        EXPECT_EQ(ItemText(Page(kPrintPage), IDC_PRINT_TOP), "2,540");
        // This is 1.6 thousandths. The result is 1, where rounding would give 2.
        TypeInto(Page(kPrintPage), IDC_PRINT_TOP, "0,0016");
    });
    EXPECT_EQ(Get("MarginTop").Number(), 1);
}

TEST_F(GeneralSheet, AHostedControlEditsItsGridsheetsPrintSettings) {
    Gridsheet sheet({"a"});
    // The Gridsheet counts 1 as landscape and 2 as portrait, the reverse of the DEVMODE values.
    // Paper source 999 is not edited on the page and has to come through OK unchanged.
    sheet.Print.Orientation = 1;
    sheet.Print.PaperSource = 999;
    OpenHosted(sheet, "text");
    RunSheet(RTCM_GENERALPROPERTIES, IDOK, [&] {
        const HWND page = Page(kPrintPage);
        EXPECT_EQ(ItemText(page, IDC_PRINT_ORIENTATION), "Landscape");
        EXPECT_EQ(ItemText(page, IDC_PRINT_PAPER_SIZE), "Default");
        Choose(page, IDC_PRINT_ORIENTATION, "Portrait");
        Choose(page, IDC_PRINT_PAPER_SIZE, "A4 210 x 297 mm");
        TypeInto(page, IDC_PRINT_DOCUMENT_NAME, "Letters");
        TypeInto(page, IDC_PRINT_LEFT, ".75");
        ClickButton(page, IDC_PRINT_PROMPT);
        SaveScreenshot(Sheet, "page_print");
    });
    EXPECT_EQ(sheet.DocumentName, "Letters");
    EXPECT_EQ(sheet.Print.Margins, (PageMargins{.Left = 750}));
    EXPECT_EQ(sheet.Print.Orientation, 2);
    EXPECT_EQ(sheet.Print.PaperSize, DMPAPER_A4);
    EXPECT_EQ(sheet.Print.PaperSource, 999);
    EXPECT_TRUE(sheet.Print.Prompt);
}

// The longest name has 14 + 245 = 259 characters, which with its terminator fills MAX_PATH, and
// must arrive uncut. The second holds quotes that could end the value early and begin another
// property, so it has to leave Pointer as the first pass set it.
TEST_F(GeneralSheet, APointerNameReachesTheGridsheetWholeOrNotAtAll) {
    Gridsheet sheet({"a"});
    OpenHosted(sheet, "text");
    const std::string longest = "C:\\my cursors\\" + std::string(245, 'p');
    std::string shown = "ARROW!";
    for (const std::string& name : {longest, std::string("x\" gridsheet.other=\"y")}) {
        RunSheet(RTCM_GENERALPROPERTIES, IDOK, [&] {
            // std::exchange yields what this pass expects and stores what the next one will:
            // ARROW! first, then the long name. Because of that side effect the lambda must run
            // once per pass.
            EXPECT_EQ(ItemText(Page(kPointerPage), IDC_VM_POINTER_NAME), std::exchange(shown, longest));
            TypeInto(Page(kPointerPage), IDC_VM_POINTER_NAME, name);
        });
        EXPECT_EQ(sheet.Pointer, longest);
    }
}

// There is no expectation after RunSheet. What counts is that the sheet gets through a page change
// and OK although its control is gone.
TEST_F(GeneralSheet, TheControlMayBeDestroyedUnderItsSheet) {
    OpenWith("text");
    RunSheet(RTCM_GENERALPROPERTIES, IDOK, [&] {
        ClickButton(Page(0), IDC_GENERAL_RULER);
        Choose(Page(kPointerPage), IDC_VM_POINTER_NAME, "CROSS!");
        DestroyWindow(Window());
        Page(kPrintPage);
    });
}

using GeneralSheetNoPrinter = GeneralSheet;

// The alias gives the test a suite name of its own with the same fixture. It needs another printer
// setup than the hosted test above, which picks A4 from the box that must have a single entry
// here.
TEST_F(GeneralSheetNoPrinter, OffersOnlyTheDefaultPaper) {
    Gridsheet sheet({"a"});
    OpenHosted(sheet, "text");
    RunSheet(RTCM_GENERALPROPERTIES, IDOK, [&] {
        for (const int box : {IDC_PRINT_PAPER_SIZE, IDC_PRINT_PAPER_SOURCE})
            EXPECT_EQ(Send(GetDlgItem(Page(kPrintPage), box), CB_GETCOUNT), 1);
    });
}

class ObjectSheet : public SheetTest {
public:
    // Reads the format by moving the caret, which disturbs the selection, so a test has to select
    // again before it opens the next sheet on text. The first line is 1 here, but 0 for
    // RTCM_SETCARETPOS.
    CharFormat FormatAt(int column) {
        PlaceCaret(1, column);
        CharFormat format{};
        Send(Engine(), SBM_GETFONTENTRY, kCurrentFont, &format);
        return format;
    }
};

// RTF gives sizes in half points, CharFormat in quarter points: \fs21 is 10.5 points and reads as
// 42, \fs40 is 20 points and reads as 80. The first run leaves the size alone, so OK must not
// level the two.
TEST_F(ObjectSheet, SelectedTextTakesWhatWasChosenAndKeepsItsMixedSizes) {
    OpenWith(R"({\fs21 small}{\fs40 large})");
    Tell(RTCM_SELECTALL);
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        EXPECT_EQ(ItemText(Page(0), IDC_TEXT_ALIGNMENT), "Left");
        Choose(Page(0), IDC_TEXT_ALIGNMENT, "Justify");
        SaveScreenshot(Sheet, "page_selected_text");
        ClickButton(Page(kFontPage), IDC_VM_ITALIC);
        Choose(Page(kFontPage), IDC_VM_TEXT_COLOR, "Red");
        Choose(Page(kFontPage), IDC_VM_BACK_COLOR, "Aqua");
        SaveScreenshot(Sheet, "page_font");
    });
    EXPECT_EQ(Send<Alignment>(Engine(), SBM_GETALIGNMENT), Alignment::Justified);
    EXPECT_EQ(Tell(RTCM_GETPROPERTY, RTCP_BACKCOLOR), RGB(0, 255, 255));
    EXPECT_EQ(FormatAt(3).Size, 42);
    EXPECT_EQ(FormatAt(8).Size, 80);
    EXPECT_EQ(FormatAt(8).Color, RGB(255, 0, 0));
    EXPECT_EQ(Tell(RTCM_GETCHARSTYLE), kStyleItalic);

    // This run leaves the style alone, so the italic of the first one must still be there at the
    // end. The 13 points typed below read back as 52 quarter points.
    Tell(RTCM_SELECTALL);
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        Choose(Page(kFontPage), IDC_VM_FACE, "Liberation Mono");
        TypeInto(Page(kFontPage), IDC_VM_SIZE, "13");
        Choose(Page(kFontPage), IDC_VM_TEXT_COLOR, "Navy");
    });
    EXPECT_EQ(FormatAt(3).Color, RGB(0, 0, 127));
    EXPECT_EQ(FormatAt(3).Size, 52);
    EXPECT_STREQ(FormatAt(8).LogFont.lfFaceName, "Liberation Mono");
    EXPECT_EQ(Tell(RTCM_GETCHARSTYLE), kStyleItalic);
}

TEST_F(ObjectSheet, APictureKeepsItsModeUntilAnotherIsChosen) {
    Open();
    PutFile("four.bmp", QuarteredBitmapFile({48, 48}));
    Tell(RTCM_INSERTPICTURE, 0, "four.bmp");
    Tell(RTCM_SETCARETPOS, 0, 0);
    Send(Engine(), SBM_SETPICTURESIZEMODE, PictureSizeMode::Natural);
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        TypeInto(Page(0), IDC_BITMAP_X, "-250");
        SaveScreenshot(Sheet, "page_bitmap");
    });
    EXPECT_EQ(Send<PictureSizeMode>(Engine(), SBM_GETPICTURESIZEMODE), PictureSizeMode::Natural);
    EXPECT_NEAR(PointOf(Send(Engine(), SBM_GETPICTUREOFFSET)).x, -250, 2);

    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        ClickButton(Page(0), IDC_BITMAP_RESIZABLE);
        EXPECT_FALSE(Enabled(Page(0), IDC_BITMAP_X));
        TypeInto(Page(0), IDC_BITMAP_WIDTH, "2000");
    });
    EXPECT_EQ(Send<PictureSizeMode>(Engine(), SBM_GETPICTURESIZEMODE), PictureSizeMode::Stretch);
    EXPECT_NEAR(LOWORD(Send(Engine(), SBM_GETPICTURESIZE)), 2000, 2);
}

// A picture that the host's script inserts where the sheet's stood is another picture. Pictures are known by
// their place, so the sheet's own, moved, is lost to it too.
TEST_F(ObjectSheet, APicturesSheetLeavesAPictureInsertedInItsPlace) {
    Open();
    PutFile("four.bmp", QuarteredBitmapFile({48, 48}));
    PutFile("small.bmp", QuarteredBitmapFile({16, 16}));
    Tell(RTCM_INSERTPICTURE, 0, "four.bmp");
    Tell(RTCM_SETCARETPOS, 0, 0);
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        // The small picture goes in at column 0 and pushes the sheet's own to column 1. The offset
        // typed afterwards must reach neither.
        Tell(RTCM_SETCARETPOS, 0, 0);
        Tell(RTCM_INSERTPICTURE, 0, "small.bmp");
        TypeInto(Page(0), IDC_BITMAP_X, "-250");
    });
    // The loop ends with the caret at column 1, so the sheet opened after it is for the moved
    // picture.
    for (const LONG column : {0, 1}) {
        Tell(RTCM_SETCARETPOS, column, 0);
        EXPECT_TRUE(Send(Engine(), SBM_GETPICTUREOFFSET) == 0) << column;
    }

    // A sheet opened afresh does write the offset, which shows that the zeros above are not due to
    // an edit that has no effect at all.
    RunSheet(RTCM_PROPERTIES, IDOK, [&] { TypeInto(Page(0), IDC_BITMAP_X, "-250"); });
    EXPECT_NEAR(PointOf(Send(Engine(), SBM_GETPICTUREOFFSET)).x, -250, 2);
}

TEST_F(ObjectSheet, AFieldsValueIsWrittenOnlyWhenItWasEdited) {
    Gridsheet sheet({"name"});
    sheet.Columns[0].Flags = FieldAttrInput | FieldAttrVisible | FieldAttrControlsLine;
    sheet.AddRow({"Ada\r\nLovelace"});
    std::vector<std::string> written;
    // Logs each text that the Gridsheet is offered and accepts it. The list must still be empty
    // after the first run, which edits the layout but not the value.
    sheet.Accepts = [&](int, const std::string& text) {
        written.push_back(text);
        return true;
    };
    OpenHosted(sheet, RtfField("NAME"));
    Tell(GSM_RETRIEVE);
    Tell(GSM_COLUMNSCHANGED);
    Tell(RTCM_SETCARETPOS, 0, 0);
    const LRESULT flags = Send(Engine(), SBM_GETCURFIELDFLAGS);

    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        EXPECT_EQ(ItemText(Page(0), IDC_FIELD_VALUE), "Ada\r\nLovelace");
        EXPECT_FALSE(Visible(Page(0), IDC_FIELD_WIDTH) || HasPage(2));
        ClickButton(Page(0), IDC_FIELD_FIXED_SIZE);
        EXPECT_EQ(ItemText(Page(0), IDC_FIELD_WIDTH), "0.000");
        TypeInto(Page(0), IDC_FIELD_WIDTH, "1.5");
        Choose(Page(0), IDC_FIELD_ALIGNMENT, "Right");
        SaveScreenshot(Sheet, "page_input_field");
    });
    EXPECT_EQ(Send(Engine(), SBM_GETCURFIELDFLAGS), flags | FieldAttrOwnWidth | FieldAlignRight);
    EXPECT_NEAR(Send(Engine(), SBM_GETFIELDWIDTH), 1500, 2);
    EXPECT_THAT(written, testing::IsEmpty());

    RunSheet(RTCM_PROPERTIES, IDOK, [&] { TypeInto(Page(0), IDC_FIELD_VALUE, "Grace"); });
    EXPECT_EQ(Value("name"), "Grace");
    EXPECT_EQ(sheet.Rows[0][0].Text, "Grace");
}

// A host's script may act while a sheet is open. What the user confirms still goes to the row and the field
// that the sheet showed.
TEST_F(ObjectSheet, OkWritesToTheRowAndTheFieldThatItWasOpenedFor) {
    Gridsheet sheet({"a", "b"});
    for (GsColumn& column : sheet.Columns) column.Flags = FieldAttrInput | FieldAttrVisible;
    sheet.AddRow({"Ada", "x"});
    sheet.AddRow({"Kurt", "y"});
    OpenHosted(sheet, RtfField("A") + " and " + RtfField("B"));
    Tell(GSM_RETRIEVE);
    Tell(GSM_COLUMNSCHANGED);
    // Leaves the caret in the named field, and the test depends on it: where the result is
    // ignored, the call is there to choose the field that the next sheet opens for.
    const auto flagsOf = [&](const char* field) {
        Call("rtcInputFieldLocate", {0, field});
        return Send(Engine(), SBM_GETCURFIELDFLAGS);
    };
    const LRESULT flagsOfB = flagsOf("b");

    flagsOf("a");
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        EXPECT_EQ(ItemText(Page(0), IDC_FIELD_VALUE), "Ada");
        // Rows count from 1 in this message. The control moves on to Rows[1], Kurt, while the
        // sheet still stands for Rows[0].
        Tell(GSM_SETROW, 0, 2);
        TypeInto(Page(0), IDC_FIELD_VALUE, "Grace");
    });
    EXPECT_EQ(sheet.Rows[0][0].Text, "Grace");
    EXPECT_EQ(sheet.Rows[1][0].Text, "Kurt");
    EXPECT_EQ(Value("a"), "Kurt");

    flagsOf("a");
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        Call("rtcInputFieldLocate", {0, "b"});
        ClickButton(Page(0), IDC_FIELD_FIXED_SIZE);
        TypeInto(Page(0), IDC_FIELD_WIDTH, "2");
        ClickButton(Page(0), IDC_FIELD_MULTILINE);
    });
    // The order matters from here on. The current name is read before flagsOf moves the caret, and
    // a comes last so that the width read below is a's.
    EXPECT_EQ(String("rtcInputFieldCurrentName"), "b");
    EXPECT_EQ(flagsOf("b"), flagsOfB);
    EXPECT_EQ(flagsOf("a") & (FieldAttrOwnWidth | FieldAttrMultiLine),
              FieldAttrOwnWidth | FieldAttrMultiLine);
    EXPECT_NEAR(Send(Engine(), SBM_GETFIELDWIDTH), 2000, 2);

    // Where the rows have moved since, the value has no row left to go to.
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        // The same two rows come back, yet the retrieval alone is enough to part the sheet from
        // its row.
        Tell(GSM_RETRIEVE);
        TypeInto(Page(0), IDC_FIELD_VALUE, "Emmy");
    });
    EXPECT_THAT(std::vector({sheet.Rows[0][0].Text, sheet.Rows[1][0].Text}),
                testing::ElementsAre("Grace", "Kurt"));
}

// The largest width is a width, not the lack of one.
TEST_F(ObjectSheet, TheLargestFieldWidthSurvivesAnotherEdit) {
    OpenWith(RtfField("A"));
    Tell(RTCM_SETCARETPOS, 0, 0);
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        ClickButton(Page(0), IDC_FIELD_FIXED_SIZE);
        // 70 means 70000 thousandths, more than the 65535 that 16 bits hold. The field gets a
        // largest width instead, which the page shows as 65 and a fraction.
        TypeInto(Page(0), IDC_FIELD_WIDTH, "70");
    });
    const LRESULT largest = Send(Engine(), SBM_GETFIELDWIDTH);
    EXPECT_GT(largest, 65000);
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        EXPECT_TRUE(Visible(Page(0), IDC_FIELD_WIDTH));
        EXPECT_EQ(ItemText(Page(0), IDC_FIELD_WIDTH).substr(0, 3), "65.");
        ClickButton(Page(0), IDC_FIELD_MULTILINE);
    });
    EXPECT_EQ(Send(Engine(), SBM_GETFIELDWIDTH), largest);
}

// The sheet's update puts the caret back where the host's script had put it, with what the script selected.
TEST_F(ObjectSheet, AnUpdateLeavesTheHostsSelectionAsItWas) {
    OpenWith(RtfField("A") + " and " + RtfField("B") + " then more text");
    Call("rtcInputFieldLocate", {0, "a"});
    std::string selected;
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        Call("rtcSelectText", {1, 12, 1, 16});
        selected = String("rtcSelectedText");
        ClickButton(Page(0), IDC_FIELD_MULTILINE);
    });
    // Without this, two empty strings would pass the comparison below.
    EXPECT_FALSE(selected.empty());
    EXPECT_EQ(String("rtcSelectedText"), selected);
}

// Text that the host's script puts before the field does not make the field another object.
TEST_F(ObjectSheet, OkReachesAFieldThatTheHostsTextMoved) {
    OpenWith(RtfField("A"));
    Tell(RTCM_SETCARETPOS, 0, 0);
    const LRESULT flags = Send(Engine(), SBM_GETCURFIELDFLAGS);
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        Call("rtcPasteRTF", {Rtf("before ")});
        EXPECT_THAT(String("rtcTextLine"), testing::StartsWith("before "));
        ClickButton(Page(0), IDC_FIELD_MULTILINE);
    });
    Call("rtcInputFieldLocate", {0, "a"});
    EXPECT_EQ(Send(Engine(), SBM_GETCURFIELDFLAGS), flags | FieldAttrMultiLine);
}

// A document that the host's script makes in place of the one the sheet was opened on has none of its
// objects, though a field of the same name stands where the sheet's did.
TEST_F(ObjectSheet, OkWritesNothingIntoADocumentMadeMeanwhile) {
    OpenWith(RtfField("A"));
    Tell(RTCM_SETCARETPOS, 0, 0);
    const LRESULT flags = Send(Engine(), SBM_GETCURFIELDFLAGS);
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        // The new document gets an identical field with the caret on it, so name and place match
        // what the sheet was opened for. Unchanged flags at the end show that the click was
        // dropped.
        Tell(RTCM_NEWDOCUMENT);
        Call("rtcPasteRTF", {Rtf(RtfField("A"))});
        Tell(RTCM_SETCARETPOS, 0, 0);
        ClickButton(Page(0), IDC_FIELD_MULTILINE);
    });
    Call("rtcInputFieldLocate", {0, "a"});
    EXPECT_EQ(Send(Engine(), SBM_GETCURFIELDFLAGS), flags);
}

// A row that the Gridsheet deletes before the sheet's row moves the sheet's row up; the row that takes its
// number is another's.
TEST_F(ObjectSheet, OkLeavesTheRowThatTookTheSheetsRowNumber) {
    Gridsheet sheet({"name"});
    sheet.Columns[0].Flags = FieldAttrInput | FieldAttrVisible;
    for (const char* name : {"Ada", "Kurt", "Emmy"}) sheet.AddRow({name});
    OpenHosted(sheet, RtfField("NAME"));
    Tell(GSM_RETRIEVE);
    Tell(GSM_COLUMNSCHANGED);
    Tell(GSM_SETROW, 0, 2);
    Tell(RTCM_SETCARETPOS, 0, 0);
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        EXPECT_EQ(ItemText(Page(0), IDC_FIELD_VALUE), "Kurt");
        // Takes Ada out without a message to the control. Kurt moves to Rows[0], and Emmy becomes
        // row 2, the number that the sheet was opened with.
        sheet.Rows.erase(sheet.Rows.begin());
        TypeInto(Page(0), IDC_FIELD_VALUE, "Grace");
    });
    EXPECT_EQ(sheet.Rows[1][0].Text, "Emmy");
}

TEST_F(ObjectSheet, AtRunTimeOnlyTheLayoutOfAComputedFieldCanChange) {
    Gridsheet sheet({"name"});
    sheet.AddCompute("greeting", "'Dear ' + name");
    sheet.AddRow({"Ada"});
    OpenHosted(sheet, RtfField("GREETING"));
    Tell(GSM_RETRIEVE);
    Tell(RTCM_SETCARETPOS, 0, 0);
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        EXPECT_EQ(ItemText(Page(0), IDC_COMPUTE_EXPRESSION), "'Dear ' + name");
        EXPECT_EQ(ItemText(Page(0), IDC_FIELD_VALUE), "Dear Ada");
        for (const int id :
             {IDC_FIELD_NAME, IDC_FIELD_VALUE, IDC_COMPUTE_EXPRESSION, IDC_COMPUTE_MORE, IDC_COMPUTE_VERIFY})
            EXPECT_FALSE(Enabled(Page(0), id)) << id;
        ClickButton(Page(0), IDC_FIELD_MULTILINE);
    });
    // The mask includes FieldAttrEditable so that the test also fails if OK makes the computed
    // field editable.
    EXPECT_EQ(Send(Engine(), SBM_GETCURFIELDFLAGS) & (FieldAttrMultiLine | FieldAttrEditable),
              FieldAttrMultiLine);
}

} // namespace
} // namespace qvrtc::test
