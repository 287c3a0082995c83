/*
 * Runs the dialogs that work on an open editor and then reads the editor back to see what they
 * did. The fixtures give every test the same small text and inches as the unit, so positions read
 * back are thousandths of an inch. WithDialog takes two callables, one that opens the modal box
 * and one that plays its user; a box that the user leaves open ends unconfirmed. Numbers are typed
 * with a decimal comma.
 */
#include "qvrtc/engine_editing.h"
#include "qvrtc/para_format.h"
#include "qvrtc/tool_dialogs.h"
#include "resources/tools_ids.h"
#include "support/byte_reader.h"
#include "support/global_memory.h"
#include "tests/tools/tool_test.h"
#include "tools/dialogs/document_dialogs.h"
#include "tools/dialogs/search_dialogs.h"

namespace qvrtc::test {
namespace {

using Mark = std::pair<TabKind, int>;

class EngineDialog : public ToolTest {
public:
    EngineDialog() {
        Edit.Send(SBM_SETUNITS, kUnitsInch);
        Edit.SetText("one cat, two cats\nand a Cat");
        Edit.MoveTo({});
    }

    int TextWidth() const { return LOWORD(Edit.Send(SBM_GETTEXTAREA)); }

    Editor Edit;
};

class ParagraphDialog : public EngineDialog {
public:
    // Presses the given button once the user is done. The box must answer true for OK and false
    // otherwise, so each call checks that answer too.
    void Run(int button, const ModalUser& user) {
        ParagraphDialogBlock block{Edit.Window()};
        WithDialog([&] { EXPECT_EQ(ParagraphDialogBox(Edit.Parent(), &block), button == IDOK); },
                   [&](HWND dialog) {
                       user(dialog);
                       Send(dialog, WM_COMMAND, button);
                   });
    }

    static void Add(HWND dialog, const std::string& position) {
        TypeInto(dialog, IDC_PARA_TABS, position);
        ClickButton(dialog, IDC_PARA_ADD);
    }

    // Keeps the kind and position of each item in the order the engine gives them, so comparing
    // the result also checks the order. The items' values are dropped.
    std::vector<Mark> Marks() const {
        HGLOBAL handle = nullptr;
        Edit.Send(SBM_GETPARAFORMAT, 0, &handle);
        const GlobalBlock block(handle);
        const GlobalView<TabList> list(block);
        std::vector<Mark> marks;
        for (const TabItem& item : list->Items()) marks.emplace_back(item.Kind, item.DocPosition);
        return marks;
    }
};

TEST_F(ParagraphDialog, EverySettingReachesTheEngineAndComesBack) {
    Run(IDOK, [](HWND dialog) {
        // The first line is typed relative to the left indent, so 500 + 300 puts its marker at
        // 800. The right indent counts back from the right edge of the text.
        TypeInto(dialog, IDC_PARA_LEFT_INDENT, ",5");
        TypeInto(dialog, IDC_PARA_FIRST_LINE, "0,3");
        TypeInto(dialog, IDC_PARA_RIGHT_INDENT, "0,25");
        for (const char* position : {"2", "1", "1,5", "3"}) Add(dialog, position);
        // The same stop as 1 in another spelling: positions are compared, not texts, so Add is
        // disabled and Delete finds the stop.
        TypeInto(dialog, IDC_PARA_TABS, "1,000");
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_PARA_ADD)));
        ClickButton(dialog, IDC_PARA_DELETE);
        // With 1 gone the list holds 1,5, 2 and 3, so item 1 is the stop at 2.
        SelectItem(dialog, IDC_PARA_TABS, 1);
        for (const int button : {IDC_PARA_TAB_CENTER, IDC_PARA_ALIGN_CENTER, IDC_PARA_SPACING_DOUBLE})
            ClickButton(dialog, button);
        SaveScreenshot(dialog, "paragraph_dialog");
        // The sign is dropped and the engine gets 750.
        TypeInto(dialog, IDC_PARA_STANDARD_TAB, "-0,75");
    });
    const std::vector<Mark> marks{{TabKind::LeftIndent, 500}, {TabKind::FirstIndent, 800},
                                  {TabKind::Left, 1500},      {TabKind::Center, 2000},
                                  {TabKind::Left, 3000},      {TabKind::RightIndent, TextWidth() - 250}};
    EXPECT_EQ(Marks(), marks);
    EXPECT_EQ(Edit.Send<Alignment>(SBM_GETALIGNMENT), Alignment::Center);
    EXPECT_EQ(Edit.Send<Spacing>(SBM_GETSPACING), Spacing::Double);
    EXPECT_EQ(Edit.Send(SBM_GETDEFAULTTAB), 750);
    PumpMessages();
    EXPECT_TRUE(Edit.Screen() == Edit.Repainted());

    // The dialog works its numbers back from the markers: 800 - 500 shows as 0,300.
    Run(IDOK, [](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_PARA_LEFT_INDENT), "0,500");
        EXPECT_EQ(ItemText(dialog, IDC_PARA_FIRST_LINE), "0,300");
        EXPECT_EQ(ItemText(dialog, IDC_PARA_RIGHT_INDENT), "0,250");
        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_PARA_ALIGN_CENTER));
    });
    // Until OK the deletion lives only in the dialog, so Cancel loses it.
    Run(IDCANCEL, [](HWND dialog) { ClickButton(dialog, IDC_PARA_DELETE_ALL); });
    EXPECT_EQ(Marks(), marks);
}

// Bound markers, ordered stops and kinds that it does not know stay where they were, among the stops that the
// dialog adds, changes and removes; a stop added where one of them lies comes before it.
TEST_F(ParagraphDialog, KeepsWhatItDoesNotShow) {
    const std::vector<Mark> hidden{{TabKind::StartMarker, 500},
                                   {TabKind::Ordered, 1500},
                                   {TabKind::EndMarker, 2500},
                                   {TabKind::Ordered, 3000},
                                   {TabKind{12}, 4000}};
    ByteWriter list;
    // The count must match what follows: five hidden items and two plain stops.
    list.Write(TabList{7});
    for (const auto& [kind, position] : hidden) list.Write(TabItem{0, position, kind});
    list.Write(TabItem{0, 1000, TabKind::Left});
    list.Write(TabItem{0, 2000, TabKind::Right});
    ASSERT_TRUE(Edit.Send(SBM_SETPARAFORMAT, 0, list.Written().data()));
    const std::vector<Mark> before = Marks();
    const std::vector<std::string> lines = Edit.Lines();

    Run(IDCANCEL, [](HWND dialog) { ClickButton(dialog, IDC_PARA_DELETE_ALL); });
    EXPECT_EQ(Marks(), before);
    Run(IDOK, [](HWND dialog) {
        EXPECT_EQ(Send(GetDlgItem(dialog, IDC_PARA_TABS), CB_GETCOUNT), 2);
        TypeInto(dialog, IDC_PARA_FIRST_LINE, "0,25");
        TypeInto(dialog, IDC_PARA_TABS, "1");
        ClickButton(dialog, IDC_PARA_DELETE);
        // The stop at 1 is gone, so item 0 is the one at 2. Centre stays chosen, which is why the
        // two stops added next are centred as well.
        SelectItem(dialog, IDC_PARA_TABS, 0);
        ClickButton(dialog, IDC_PARA_TAB_CENTER);
        for (const char* position : {"1,5", "3,5"}) Add(dialog, position);
    });
    const std::vector<Mark> marks{
        {TabKind::LeftIndent, 0},   {TabKind::FirstIndent, 250},        {TabKind::StartMarker, 500},
        {TabKind::Center, 1500},    {TabKind::Ordered, 1500},           {TabKind::Center, 2000},
        {TabKind::EndMarker, 2500}, {TabKind::Ordered, 3000},           {TabKind::Center, 3500},
        {TabKind{12}, 4000},        {TabKind::RightIndent, TextWidth()}};
    EXPECT_EQ(Marks(), marks);
    EXPECT_EQ(Edit.Lines(), lines);
}

// Numbers out of range are held at 65535, and the list stops growing at kMaxTabItems.
TEST_F(ParagraphDialog, HugeNumbersAndTooManyStopsAreHeldBack) {
    Run(IDOK, [](HWND dialog) {
        for (const int field : {IDC_PARA_LEFT_INDENT, IDC_PARA_FIRST_LINE, IDC_PARA_STANDARD_TAB})
            TypeInto(dialog, field, "99999999999999999999");
        // Makes 0,101 to 0,354, all different, so that none is turned away as a duplicate.
        for (int stop = 1; stop <= 254; ++stop) {
            SetDlgItemTextA(dialog, IDC_PARA_TABS, ("0," + std::to_string(100 + stop)).c_str());
            // Sent straight to the dialog, the command arrives even when the Add button is
            // disabled.
            Send(dialog, WM_COMMAND, IDC_PARA_ADD);
        }
    });
    EXPECT_EQ(Marks().size(), kMaxTabItems);
    EXPECT_EQ(Marks().back().second, UINT16_MAX);
    EXPECT_EQ(Edit.Send(SBM_GETDEFAULTTAB), UINT16_MAX);
}

TEST_F(EngineDialog, DocumentFormatRefusesMarginsThatLeaveNoRoomAndRewraps) {
    Edit.Send(SBM_SETWORDWRAP, TRUE);
    WithDialog([&] { EXPECT_EQ(DocFormatDialogBox(Edit.Parent(), Edit.Window()), 1); },
               [&](HWND dialog) {
                   ClickButton(dialog, IDC_FORMAT_PRINTER);
                   SaveScreenshot(dialog, "document_format_dialog");
                   const int before = TextWidth();
                   // Margins of 3 and 2 do not fit into a width of 4, so the first OK changes
                   // nothing and the dialog stays open. With 1,25 on the left, 4 - 1,25 - 2 leaves
                   // 0,75, the 750 checked below.
                   TypeInto(dialog, IDC_FORMAT_WIDTH, "4");
                   TypeInto(dialog, IDC_FORMAT_RIGHT, "2");
                   TypeInto(dialog, IDC_FORMAT_LEFT, "3");
                   ClickButton(dialog, IDOK);
                   EXPECT_EQ(TextWidth(), before);
                   TypeInto(dialog, IDC_FORMAT_LEFT, "1,25");
                   ClickButton(dialog, IDOK);
               });
    EXPECT_EQ(LOWORD(Edit.Send(SBM_GETMARGINS)), 1250);
    EXPECT_EQ(TextWidth(), 750);
    // The text has two lines of its own, so a third one shows that it was wrapped to the new
    // width.
    EXPECT_GT(Edit.Lines().size(), 2u);
}

TEST_F(EngineDialog, DocumentInfoStoresItsTexts) {
    const auto open = [&] { DocInfoDialogBox(Edit.Parent(), Edit.Window()); };
    WithDialog(open, [](HWND dialog) {
        TypeInto(dialog, IDC_INFO_AUTHOR, "A. Writer");
        ClickButton(dialog, IDOK);
    });
    WithDialog(open, [](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_INFO_AUTHOR), "A. Writer");
        // A date and time such as 02/03/2001 14:05:06 takes 19 characters; the moment itself
        // differs from run to run.
        EXPECT_EQ(ItemText(dialog, IDC_INFO_WRITTEN).size(), 19u);
        SaveScreenshot(dialog, "document_info_dialog");
    });
}

TEST_F(EngineDialog, SearchAndReplaceStepsThroughTheMatches) {
    SearchBlock block{.Engine = Edit.Window()};
    WithDialog([&] { EXPECT_EQ(SearchDialogBox(Edit.Parent(), block), 0); },
               [](HWND dialog) {
                   EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
                   SaveScreenshot(dialog, "search_dialog");
               });
    // This box only records the choices in the block. The text is still unchanged when it closes,
    // or the first cat could not be skipped below.
    WithDialog([&] { EXPECT_EQ(SearchReplaceDialogBox(Edit.Parent(), block), kReplaceAllChosen); },
               [](HWND dialog) {
                   TypeInto(dialog, IDC_SEARCH_TEXT, "cat");
                   TypeInto(dialog, IDC_SEARCH_REPLACEMENT, "bobcat");
                   ClickButton(dialog, IDC_SEARCH_IGNORE_CASE);
                   SaveScreenshot(dialog, "search_replace_dialog");
                   ClickButton(dialog, IDC_SEARCH_REPLACE_ALL);
               });
    EXPECT_EQ(block.Options, kFindNewSearch | kFindIgnoreCase);

    const auto confirm = [&](const std::vector<int>& buttons) {
        // The confirm box asks about a match that is already found, so the search has to come
        // first.
        ASSERT_EQ(Edit.Send(SBM_FINDREPLACE, block.Options, block.Text.c_str()), 1);
        WithDialog([&] { ReplaceConfirmDialogBox(Edit.Parent(), block); },
                   [&](HWND dialog) {
                       SaveScreenshot(dialog, "replace_confirm_dialog");
                       for (const int button : buttons) ClickButton(dialog, button);
                   });
    };
    // Skip passes over the first cat, then All changes cats and Cat. The replacement contains the
    // searched word but is not searched again, so no bobbobcat appears.
    confirm({IDC_CONFIRM_SKIP, IDC_CONFIRM_ALL});
    EXPECT_EQ(Edit.Text(), "one cat, two bobcats\nand a bobcat");
    block.Options |= kFindBackward;
    block.Replacement = "cattle";
    // Backwards, the matches are the cat inside the last bobcat, the one inside bobcats and the
    // first cat. The middle one is skipped, so only the outer two become cattle.
    confirm({IDOK, IDC_CONFIRM_SKIP, IDOK});
    EXPECT_EQ(Edit.Text(), "one cattle, two bobcats\nand a bobcattle");
}

} // namespace
} // namespace qvrtc::test
