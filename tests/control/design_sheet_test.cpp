/*
 * Runs the property sheets of a control opened with a Painter context, where they edit the
 * Painter's object and leave the control's own properties alone. A test opens a sheet by message
 * through RunSheet, works on its pages in the callback, and compares Design after the sheet has
 * closed. The fixture owns the design object, the help callback and the context that ties them
 * together, and the control holds a pointer to that context for as long as it lives.
 */
#include "host/help/help_data.h"
#include "host/painter/painter_data.h"
#include "host/painter/painter_ids.h"
#include "host/vm/page_ids.h"
#include "resources/pages_ids.h"
#include "tests/control/sheet_fixture.h"

namespace qvrtc::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Zero-based positions in a field's sheet. The general sheet has other pages, and its page 2 holds
// the print settings.
constexpr int kFormatPage = 2;
constexpr int kValidationPage = 3;

class DesignSheet : public SheetTest {
public:
    DesignSheet() {
        // The key is in lower case while the document's field is called NAME; the lookup has to
        // ignore case for the two to meet.
        Design.Columns["name"] = {};
        const std::string rtf = Rtf(RtfField("NAME") + " writes");
        Open([&](ControlCreateParams& params) {
            params.BodyText = rtf.c_str();
            params.Painter = &Context;
        });
    }

    // The members below die before the base destructor runs, so the control that points to them
    // has to be destroyed here first.
    ~DesignSheet() override { DestroyWindow(Window()); }

    void PressHelp() const { Send(Sheet, WM_COMMAND, IDHELP); }

    // The text of the message box that the action shows.
    static std::string Complaint(const std::function<void()>& action) {
        std::string text;
        // The text may sit under either id, so both reads are joined into one string.
        test::WithDialog(action, [&](HWND box) { text = ItemText(box, 0xFFFF) + ItemText(box, 100); });
        return text;
    }

    // Context points to Design and Help, and Help writes to Topics, so the order of declaration
    // matters.
    PainterObject Design;
    std::vector<int> Topics;
    PainterHelp Help{[this](int topic) { Topics.push_back(topic); }};
    PainterContext Context{&Design, "Painter", &Help};
};

TEST_F(DesignSheet, TheGeneralSheetEditsThePaintersValuesAndNotTheControls) {
    Design.Settings.TabBar = Design.Settings.ReturnsVisible = TRUE;
    Design.Print = {"Letter", {100, 200, 300, 400}, 2};
    // Copied before the sheet opens, so that settings nobody touched are compared as well.
    PainterSettings expected = Design.Settings;
    RunSheet(RTCM_GENERALPROPERTIES, IDOK, [&] {
        ClickButton(Page(0), IDC_GENERAL_HEADER_FOOTER);
        ClickButton(Page(0), IDC_GENERAL_TOOL_BAR);
        PressHelp();
        Choose(Page(1), IDC_VM_POINTER_NAME, "IBEAM!");
        TypeInto(Page(2), IDC_PRINT_TOP, "1");
        PressHelp();
    });
    expected.HeaderFooter = expected.ToolBar = TRUE;
    EXPECT_EQ(Design.Settings, expected);
    EXPECT_EQ(Design.Pointer, "IBEAM!");
    // The typed 1 is an inch, stored as 1000 thousandths. The other margins keep their values.
    EXPECT_EQ(Design.Print.Margins, (PageMargins{100, 200, 1000, 400}));
    EXPECT_EQ(Design.Print.DocumentName, "Letter");
    EXPECT_EQ(Design.Print.Orientation, 2);
    EXPECT_TRUE(Design.NeedsSave);
    // The button belongs to the sheet, but the topic follows the page in use, hence two different
    // numbers.
    EXPECT_THAT(Topics, ElementsAre(247, 322));
    EXPECT_FALSE(Tell(RTCM_GETPROPERTY, RTCP_TOOLBAR));
}

TEST_F(DesignSheet, AColumnGetsThePaintersFormatAndValidationPages) {
    Tell(RTCM_SETCARETPOS, 0, 0);
    const PainterField& column = Design.Columns["name"];
    // A copy, because column is a reference and will show the new flags after the sheet closes.
    const WORD flags = column.Flags;
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        EXPECT_FALSE(Enabled(Page(0), IDC_FIELD_VALUE));
        ClickButton(Page(0), IDC_FIELD_FIXED_SIZE);
        TypeInto(Page(0), IDC_FIELD_WIDTH, "2");
        PressHelp();
        Choose(Page(1), IDC_VM_BACK_COLOR, "Lime");
        TypeInto(Page(kFormatPage), IDC_PAINTER_TEXT, "@@@");
        TypeInto(Page(kValidationPage), IDC_PAINTER_TEXT, "not empty");
        SaveScreenshot(Sheet, "page_validation");
    });
    EXPECT_EQ(column.Flags, flags | FieldAttrOwnWidth);
    EXPECT_EQ(column.Width, 2000);
    EXPECT_EQ(column.Format, "@@@");
    EXPECT_EQ(column.Validation, "not empty");
    // The colour goes into the settings shared by the fields, not into this column.
    EXPECT_EQ(Design.Settings.FieldBackColor, RGB(0, 255, 0));
    EXPECT_THAT(Topics, ElementsAre(249));

    // Changed while the control is open, so the context must be read anew each time a sheet is
    // built.
    Context.NoValidationPage = TRUE;
    RunSheet(RTCM_PROPERTIES, IDCANCEL,
             [&] { EXPECT_TRUE(HasPage(kFormatPage) && !HasPage(kValidationPage)); });
}

TEST_F(DesignSheet, ANewComputedFieldNeedsAFreeNameAndAValidExpression) {
    Send(Engine(), SBM_CARETTOEND);
    // A refused Apply shows a message box, so the two checks are nested: the inner one sees the
    // failure, the outer one returns the text.
    const auto refusal = [&] { return Complaint([&] { EXPECT_FALSE(Apply()); }); };
    RunSheet(RTCM_NEWCOMPUTEFIELD, IDOK, [&] {
        const HWND page = Page(0);
        TypeInto(page, IDC_FIELD_NAME, "  ");
        EXPECT_EQ(refusal(), "No name has been entered.");
        // Differs from the column "name" just in case, and still counts as taken.
        TypeInto(page, IDC_FIELD_NAME, "Name");
        EXPECT_THAT(refusal(), StartsWith("Name chosen is a duplicate"));
        TypeInto(page, IDC_FIELD_NAME, "Greeting");
        TypeInto(page, IDC_COMPUTE_EXPRESSION, "'Dear ' +");
        EXPECT_EQ(refusal(), "The expression is not valid.");
        // None of the three refusals may leave a half-made field behind.
        EXPECT_TRUE(Design.Computes.empty());

        test::WithDialog([&] { ClickButton(page, IDC_COMPUTE_MORE); },
                         [](HWND editor) {
                             TypeInto(editor, IDC_PAINTER_TEXT, "'Dear ' + name");
                             ClickButton(editor, IDOK);
                         });
        EXPECT_EQ(Complaint([&] { ClickButton(page, IDC_COMPUTE_VERIFY); }), "The expression is valid.");
        SaveScreenshot(Sheet, "page_compute");
        EXPECT_TRUE(Apply());
        // Once applied, the field exists and its name is fixed. The later changes go to that same
        // field, so the count stays at 1.
        EXPECT_FALSE(Enabled(page, IDC_FIELD_NAME));
        ClickButton(page, IDC_FIELD_MULTILINE);
        TypeInto(Page(kFormatPage), IDC_PAINTER_TEXT, "@@@");
    });
    const PainterField& compute = Design.Computes["greeting"];
    EXPECT_EQ(Design.Computes.size(), 1u);
    EXPECT_EQ(compute.Flags, FieldAttrVisible | FieldAttrMultiLine);
    EXPECT_EQ(compute.Type, kTextExpression);
    EXPECT_EQ(compute.Format, "@@@");

    // The column's field takes one position and " writes" seven, so the new field is at 8 and the
    // line is 9 long.
    Tell(RTCM_SETCARETPOS, 8, 0);
    // Serves as a marker that would be overwritten if OK applied the format page without a change
    // on it.
    Design.Computes["greeting"].Type = 0;
    RunSheet(RTCM_PROPERTIES, IDOK, [&] { Page(kFormatPage); });
    EXPECT_EQ(compute.Type, 0) << "a page that was only looked at is not applied";
    RunSheet(RTCM_PROPERTIES, IDOK, [&] {
        EXPECT_EQ(ItemText(Page(0), IDC_COMPUTE_EXPRESSION), "'Dear ' + name");
        TypeInto(Page(0), IDC_COMPUTE_EXPRESSION, "getrow()");
    });
    EXPECT_EQ(compute.Expression, "getrow()");
    EXPECT_EQ(Tell(RTCM_LINELENGTH, 0, 1), 9);
}

} // namespace
} // namespace qvrtc::test
