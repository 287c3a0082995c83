/*
 * Tests how the fields of a control follow the rows of a Gridsheet. A test either binds an open
 * control to a sheet with Share, or lets Host open one inside the sheet, where it answers the
 * sheet's own GSM_ messages. Rows are moved by script methods or by messages, and the outcome is
 * read from the field values, the sheet's data and the recorded events.
 */
#include "tests/control/control_fixture.h"

namespace qvrtc::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// Each test starts with three rows of its own and a computed column, "label", that shows row
// number and name, as in "1. Ada".
class Binding : public ControlTest {
public:
    Binding() {
        People.AddRow({"Ada", "London"});
        People.AddRow({"Kurt", "Vienna"});
        People.AddRow({"Emmy", "Erlangen"});
        People.AddCompute("label", "getrow() + '. ' + name");
    }

    LONG Share(Gridsheet& sheet) {
        VmObject object{sheet.OpenWindow()};
        return Number("rtcgsShareData", {&object});
    }

    // After these two messages the tests find the first row in the fields. A test that needs the
    // state before GSM_RETRIEVE calls OpenHosted itself.
    void Host(const std::string& body = RtfField("name") + " of " + RtfField("city") + " " +
                                        RtfField("label")) {
        OpenHosted(People, body);
        Tell(GSM_RETRIEVE);
        Tell(GSM_COLUMNSCHANGED);
    }

    std::vector<EventArguments> Taken(int id) {
        std::vector<EventArguments> taken;
        // The exchange empties the whole list, so events with other ids are lost as well: one
        // batch can be asked for one id only.
        for (const GsEvent& event : std::exchange(GridsheetEvents, {}))
            if (event.Id == id)
                taken.push_back(
                    {event.Arguments[0], event.Arguments[1], event.Arguments[2], event.Arguments[3]});
        return taken;
    }

    Gridsheet People{{"name", "city"}};
};

TEST_F(Binding, FieldsFollowTheRowsOfASharedGridsheet) {
    OpenWith(RtfField("Name"));
    EXPECT_EQ(Share(People), 1);
    EXPECT_EQ(Value("name"), "Ada");
    EXPECT_EQ(Value("city"), "London"); // ready to be inserted

    // The steps build on each other, as each starts from the row the last one left. Scrolling by
    // row or page answers with the row reached, while rtcScrollToRow answers 1 or -1. It takes 99
    // as the last row and 0 as the first, but refuses -2 and stays where it is.
    const struct {
        const char* Method;
        std::vector<ScriptArgument> Arguments;
        LONG Answer;
        const char* Name;
    } kSteps[] = {
        {"rtcScrollPriorRow", {}, 1, "Ada"},  {"rtcScrollNextRow", {}, 2, "Kurt"},
        {"rtcScrollToRow", {99}, 1, "Emmy"},  {"rtcScrollNextRow", {}, 3, "Emmy"},
        {"rtcScrollToRow", {-2}, -1, "Emmy"}, {"rtcScrollPriorPage", {}, 2, "Kurt"},
        {"rtcScrollToRow", {0}, 1, "Ada"},    {"rtcScrollNextPage", {}, 2, "Kurt"},
        {"rtcPageCount", {}, 3, "Kurt"},
    };
    for (const auto& step : kSteps) {
        EXPECT_EQ(Number(step.Method, step.Arguments), step.Answer) << step.Method;
        EXPECT_EQ(Value("name"), step.Name) << step.Method;
    }
    EXPECT_EQ(Tell(RTCM_GETCURRENTPAGE), 2);
    EXPECT_EQ(Tell(RTCM_SCROLLTOROW, 0, 3), 1);
    EXPECT_EQ(Value("name"), "Emmy");

    // The current row is still 3 with only one row left, hence an overrun of 2.
    People.Rows.resize(1);
    EXPECT_EQ(Tell(RTCM_GETROWOVERRUN), 2);
    People.Rows.clear();
    // With no rows left, the script method reports the failure as -1 and the message as 0.
    EXPECT_EQ(Number("rtcScrollToRow", {1}), -1);
    EXPECT_EQ(Tell(RTCM_SCROLLTOROW, 0, 1), 0);
    EXPECT_EQ(Value("name"), "??");
}

TEST_F(Binding, PagingChangesRowOnlyAtTheEndsOfTheDocument) {
    Set("VScrollBar", false);
    OpenWith(RtfField("name") + NumberedLines(100));
    Share(People);
    Call("rtcScrollToRow", {2});
    for (int presses = 0; presses < 9; ++presses) Press(VK_NEXT);
    PlaceCaret(30, 1);
    EXPECT_EQ(Number("rtcScrollNextPage"), 2);
    EXPECT_EQ(Number("rtcScrollPriorPage"), 2);

    PlaceCaret(1, 1);
    EXPECT_EQ(Number("rtcScrollPriorPage"), 1);
    EXPECT_GT(Number("rtcSelectedLine"), 70);
    PlaceCaret(95, 1);
    EXPECT_EQ(Number("rtcScrollNextPage"), 2);
    EXPECT_EQ(Number("rtcSelectedLine"), 1);
}

TEST_F(Binding, RebindingShowsNoStaleColumnAndUnbindingEndsIt) {
    OpenWith(RtfField("name") + RtfField("city"));
    Share(People);
    Gridsheet places({"city"});
    places.AddRow({"Rome"});
    places.AddRow({"Oslo"});
    places.AddRow({std::string(30000, 'x')});
    Share(places);
    Call("rtcScrollNextRow");
    EXPECT_EQ(Value("city"), "Oslo");
    EXPECT_EQ(Value("name"), "??");
    Call("rtcScrollNextRow");
    EXPECT_THAT(Value("city"), testing::StartsWith("xxx"));

    // An object without a window cannot be bound, and the attempt also ends the binding there was.
    VmObject closed;
    EXPECT_EQ(Number("rtcgsShareData", {&closed}), -1);
    EXPECT_EQ(Number("rtcScrollNextRow"), -1);
    EXPECT_EQ(Tell(RTCM_GETCURRENTROW), 0);
}

TEST_F(Binding, AHostedControlServesItsGridsheetsRowMessages) {
    People.Columns[1].DefaultText = "Nowhere";
    Host();
    EXPECT_EQ(Value("label"), "1. Ada");
    // Unlike rtcScrollToRow, GSM_SETROW refuses a row past the end.
    EXPECT_EQ(Tell(GSM_SETROW, 0, 4), -1);
    EXPECT_EQ(Tell(GSM_SETROW, 0, 3), 1);
    EXPECT_EQ(Value("label"), "3. Emmy");
    EXPECT_EQ(People.CurrentRow, 3);
    EXPECT_EQ(Tell(GSM_SCROLLNEXTROW), 3);
    EXPECT_TRUE(Tell(GSM_ISCURRENTROW, 0, 3));

    EXPECT_EQ(Tell(GSM_INSERTROW, 0, 2), 2);
    // The inserted row has no name yet, and its city comes from the column's default text.
    EXPECT_EQ(Value("name") + Value("city"), "??Nowhere");
    EXPECT_EQ(People.Rows[1][1].Text, "Nowhere");
    // The row event that follows names row 1, so the inserted row with its empty name has been
    // sorted to the front.
    EXPECT_EQ(Tell(GSM_SORT), 0);
    EXPECT_EQ(Value("city"), "Nowhere");
    Tell(GSM_RESET);
    EXPECT_EQ(Value("city"), "??");

    using Row = EventArguments;
    // One event each for the retrieval, the move to row 3, the insertion, the sort and the reset.
    // The refused row 4 and the step past the last row leave none.
    EXPECT_THAT(Taken(RTCN_GS_ROWCHANGED), ElementsAre(Row{1}, Row{3}, Row{2}, Row{1}, Row{0}));
    EXPECT_THAT(Events, IsEmpty());
    EXPECT_EQ(People.OpenMessages, 0);
}

TEST_F(Binding, AHostedControlFollowsChangesMadeInItsGridsheet) {
    Host();
    People.Rows[0][0].Text = "Grace";
    // Row 2 is not the current one, so refilling it must leave the fields alone.
    Tell(RTCM_REFILLFIELDS, 0, 2);
    EXPECT_EQ(Value("name"), "Ada");
    Tell(RTCM_REFILLFIELDS, 0, 1);
    EXPECT_EQ(Value("label"), "1. Grace");
    Call("rtcInputFieldLocate", {0, "name"});
    EXPECT_EQ(Tell(RTCM_GETFIELDDATALENGTH), 5);

    People.Rows[0][0].Text = "Mary";
    People.Columns[0].Flags |= FieldAttrMultiLine;
    Tell(RTCM_RESYNCFIELDS);
    EXPECT_EQ(Value("name"), "Mary");
    Call("rtcInputFieldLocate", {0, "name"});
    EXPECT_TRUE(Send(Engine(), SBM_GETCURFIELDFLAGS) & FieldAttrMultiLine);
}

TEST_F(Binding, RowsStillOnTheirWayAreFetchedWhenTheLastIsPassed) {
    People.PendingRows = {{{"Grace"}, {"Arlington"}}};
    Host();
    // Going to the last row known does not fetch anything yet; the step beyond it does. With
    // nothing more on its way, the next step stays on row 4.
    Tell(GSM_SCROLLTOROW, 0, 3);
    EXPECT_EQ(People.Rows.size(), 3u);
    EXPECT_EQ(Tell(GSM_SCROLLNEXTROW), 4);
    EXPECT_EQ(Value("name"), "Grace");
    EXPECT_EQ(Tell(GSM_SCROLLNEXTROW), 4);
}

TEST_F(Binding, ABusyGridsheetTurnsMessagesAwayButCannotLeakTheControl) {
    Host();
    People.Busy = true;
    EXPECT_EQ(Tell(RTCM_GETLINECOUNT), -1);
    DestroyWindow(Window());
    EXPECT_EQ(CurrentVmMemoryUse().Pools, 0);
}

// Only the name in row 2 is red. The caret waits in plain text while the row changes, and the text
// between the fields must keep its black.
TEST_F(Binding, AnItemsColourReachesEveryOccurrence) {
    People.Rows[1][0].Color = RGB(255, 0, 0);
    Host(RtfField("name") + " and " + RtfField("name") + "\\par plain " + RtfField("name"));
    PlaceCaret(2, 3);
    Tell(GSM_SETROW, 0, 2);
    for (int field = 0; field < 3; ++field) {
        // The first pass locates with 0 and the later ones with 2, to go on from one occurrence to
        // the next.
        Call("rtcInputFieldLocate", {field == 0 ? 0 : 2});
        EXPECT_EQ(Number("rtcGetTextColor"), LONG{RGB(255, 0, 0)}) << field;
    }
    PlaceCaret(1, 4);
    EXPECT_EQ(Number("rtcGetTextColor"), 0);
}

// The field stands in the body, 0, and in bands 1 and 2. The footer is made active before the
// columns change, to see that updating all three bands leaves it so.
TEST_F(Binding, ColumnAttributesReachEveryBandAndTheActiveOneStays) {
    Set("HeaderFooter", true);
    Host(RtfField("name"));
    for (const int band : {1, 2}) Call("rtcPasteRTF", {Rtf(RtfField("name")), band});
    People.Columns[0].Flags |= FieldAttrOwnWidth;
    People.Columns[0].Width = 1500;
    Tell(RTCM_SELECTFOOTER);
    Tell(GSM_COLUMNSCHANGED);
    EXPECT_EQ(Tell(RTCM_GETACTIVEPANE), 2);
    for (const int band : {0, 1, 2}) {
        Call("rtcSelectText", {1, 1, 0, 0, band});
        EXPECT_NEAR(Send(Engine(), SBM_GETFIELDWIDTH), 1500, 2) << band;
    }
}

TEST_F(Binding, AnEditIsWrittenBackAndARefusalKeepsTheEditorOpen) {
    Host();
    People.Accepts = [](int, const std::string& text) { return text != "bad"; };
    // The column comes first, then the row. 0 means success here and -1 a refusal, as for the
    // locked column below.
    EXPECT_EQ(Tell(RTCM_SETCURRENTCELL, 2, 2), 0);
    EXPECT_EQ(Tell(GSM_GETCOLUMN, 0), 2);
    EXPECT_STREQ(FromParam<const char*>(Tell(GSM_GETCOLUMN, 1)), "city");
    EXPECT_FALSE(Tell(GSM_TESTCOLUMNS));

    Type("bad");
    Press(VK_RETURN);
    // The engine is read-only as long as the editor is open, which shows that the refused text did
    // not close it.
    EXPECT_TRUE(Send(Engine(), SBM_GETREADONLY));
    EXPECT_EQ(People.Rows[1][1].Text, "Vienna");
    Type("Brno");
    Tell(GSM_ACCEPTTEXT);
    EXPECT_FALSE(Send(Engine(), SBM_GETREADONLY));
    EXPECT_EQ(People.Rows[1][1].Text, "Brno");
    EXPECT_EQ(Value("city"), "Brno");
    EXPECT_TRUE(Tell(GSM_TESTCOLUMNS));

    People.Columns[0].Flags &= ~FieldAttrEditable;
    EXPECT_EQ(Tell(RTCM_SETCURRENTCELL, 1, 1), -1);
    // With -2 as the column the call succeeds, and "city" is still the current field.
    EXPECT_EQ(Tell(RTCM_SETCURRENTCELL, -2, 3), 0);
    EXPECT_EQ(String("rtcInputFieldCurrentName"), "city");
}

TEST_F(Binding, AnOpenEditReachesItsOwnRowOrHoldsTheRow) {
    Host();
    People.Accepts = [this](int, const std::string& text) {
        EXPECT_EQ(Tell(GSM_SETROW, 0, 3), -1); // not while the edit is being judged
        return text != "bad";
    };
    // An insertion or a sort may move the edited row, so it is marked with the name Zoe and found
    // again by content. The message number serves as a city that differs in every round.
    for (const UINT message : {GSM_SETROW, GSM_SCROLLTOROW, GSM_INSERTROW, GSM_SORT}) {
        Tell(RTCM_SETCURRENTCELL, 2, 1);
        People.Rows[0][0].Text = "Zoe";
        const std::string city = std::to_string(message);
        Type(city);
        Tell(message, 0, 2);
        EXPECT_THAT(People.Rows,
                    Contains(ElementsAre(Field(&GsItem::Text, "Zoe"), Field(&GsItem::Text, city))));
        EXPECT_NE(Value("city"), city) << message;
    }

    // A refused edit holds the row: these messages answer -1, while GSM_SCROLLNEXTROW answers with
    // the unchanged row 1.
    Tell(RTCM_SETCURRENTCELL, 2, 1);
    Type("bad");
    for (const UINT message : {GSM_SETROW, GSM_SCROLLTOROW, GSM_INSERTROW})
        EXPECT_EQ(Tell(message, 0, 2), -1) << message;
    EXPECT_EQ(Tell(GSM_SCROLLNEXTROW), 1);
}

TEST_F(Binding, AHostedControlReportsDoubleClicksCharactersAndScrolling) {
    Set("HScrollBar", true);
    OpenHosted(People, RtfField("name") + " word\\par " + NumberedLines(60));
    Call("rtcScroll", {1});
    EXPECT_EQ(Raised(RTCN_VSCROLL).size(), 1u); // until it is bound
    Tell(GSM_RETRIEVE);
    Tell(GSM_SETROW, 0, 2);

    PlaceCaret(2, 1);
    Send(Engine(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(12, 8));
    // The position is followed by the row, 2, and the column, which is 0 because the click falls
    // on plain text.
    EXPECT_THAT(Taken(RTCN_GS_DBLCLK), ElementsAre(ElementsAre(testing::_, 1, 2, 0, 0, 0)));
    EXPECT_THAT(String("rtcSelectedText"), testing::StartsWith("line"));
    // A character typed into the text raises no Gridsheet event; the one typed below, after Return
    // has opened the editor, does.
    Type("x");
    EXPECT_THAT(Taken(RTCN_GS_CHAR), IsEmpty());
    Call("rtcScroll", {1});
    EXPECT_EQ(Taken(RTCN_GS_VSCROLL).size(), 1u);
    Send(Engine(), WM_HSCROLL, SB_PAGERIGHT);
    EXPECT_EQ(Taken(RTCN_GS_HSCROLL).size(), 1u);

    Call("rtcInputFieldLocate", {0});
    Press(VK_RETURN);
    EXPECT_THAT(Taken(RTCN_GS_COLUMNFOCUS), ElementsAre(EventArguments{2, 1}));
    Type("x");
    EXPECT_EQ(Taken(RTCN_GS_CHAR).size(), 1u);
    // Still only the scroll event from before GSM_RETRIEVE; everything later went to the
    // Gridsheet.
    EXPECT_EQ(Events.size(), 1u);
}

TEST_F(Binding, AHostedControlRaisesGridsheetEvents) {
    People.Columns[1].Flags &= ~FieldAttrEditable;
    Set("PopMenu", false);
    Host();
    // Locating the field can raise events itself, so the list is cleared before the message is
    // sent.
    const auto on = [this](const char* field, UINT message, int event) {
        Call("rtcInputFieldLocate", {0, field});
        GridsheetEvents.clear();
        Send(Engine(), message);
        return Taken(event);
    };
    EXPECT_THAT(on("name", WM_LBUTTONUP, RTCN_GS_COLUMNFOCUS), ElementsAre(EventArguments{1, 1}));
    // The first click has given the column the focus, so a second one reports nothing. Only the
    // locked column reports a click as such.
    EXPECT_THAT(on("name", WM_LBUTTONUP, RTCN_GS_COLUMNFOCUS), IsEmpty());
    EXPECT_THAT(on("name", WM_LBUTTONUP, RTCN_GS_CLICKED), IsEmpty());
    EXPECT_THAT(on("city", WM_LBUTTONUP, RTCN_GS_CLICKED), ElementsAre(EventArguments{5, 0, 1, 2}));
    EXPECT_THAT(on("city", WM_RBUTTONDOWN, RTCN_GS_RBUTTONDOWN), ElementsAre(EventArguments{5, 0, 1, 2}));

    MoveWindow(Window(), 0, 0, 300, 200, TRUE);
    SetFocus(Frame);
    EXPECT_THAT(GridsheetEvents, Contains(GsEvent{RTCN_GS_RESIZE, {SIZE_RESTORED, 300, 200}}));
    EXPECT_THAT(GridsheetEvents, Contains(GsEvent{RTCN_GS_KILLFOCUS}));

    // The Gridsheet's answer cannot stop a shortcut.
    People.OnEvent = [](const GsEvent& event) { return event.Id == RTCN_GS_KEYDOWN; };
    SetFocus(Window());
    Press('E', Ctrl);
    // Ctrl+E has centred the paragraph although the sheet answered its key event with true.
    EXPECT_EQ(Number("rtcGetAlignment"), 1);
    Set("Unit", 2540);
    EXPECT_EQ(People.UnitsPerInch, 2540);
}

} // namespace
} // namespace qvrtc::test
