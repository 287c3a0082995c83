/*
 * Prints and previews through the control and judges most jobs by the words that reach the paper.
 * A job is started by script, message, key or gridsheet, writes a PostScript file, and
 * PrintedSheets turns that into one string per sheet. Along the way the control raises header and
 * footer events, which the fixture collects and which handlers use to interfere with a running
 * job. Tests that read header events switch HeaderFooter on before opening the control. The
 * preview tests build on the same fixture and check that what the preview borrows, the bars' room
 * and the engine's margins, is given back.
 */
#include "host/file_printer.h"
#include "resources/control_ids.h"
#include "support/gdi.h"
#include "tests/control/control_fixture.h"
#include "tests/harness/mouse.h"

#include <sstream>

namespace qvrtc::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The word on a page is its number, so a sheet tells which page it is: Pages(3) gives "p1\page
// p2\page p3".
std::string Pages(int count) {
    std::string body = "p1";
    for (int page = 2; page <= count; ++page) body += "\\page p" + std::to_string(page);
    return body;
}

// The words on each sheet of the last job.
std::vector<std::string> PrintedSheets() {
    EXPECT_TRUE(RunOnHost("ps2pdf printed.ps printed.pdf && pdftotext printed.pdf printed.txt"));
    std::vector<std::string> sheets;
    std::istringstream text(FileContents("printed.txt"));
    // pdftotext ends a page with a form feed, so one read gives one sheet, and the last form feed
    // leaves no empty entry behind it. Blanks and line ends are dropped to make the result
    // independent of layout.
    for (std::string sheet; std::getline(text, sheet, '\f');) {
        std::erase_if(sheet, [](char character) { return character == '\n' || character == ' '; });
        sheets.push_back(sheet);
    }
    return sheets;
}

class Printing : public ControlTest {
public:
    Printing() {
        for (const char* side : {"MarginLeft", "MarginRight", "MarginTop", "MarginBottom"}) Set(side, 1000);
        for (const char* name : {"Ada", "Kurt", "Emmy"}) People.AddRow({name});
    }

    // The first argument of the event is the page number. Events of other kinds are cleared as
    // well, so they must be read before this call.
    std::vector<LONG> HeaderPages() {
        std::vector<LONG> pages;
        for (const EventArguments& arguments : Raised(RTCN_PRINTHEADER)) pages.push_back(arguments[0]);
        Events.clear();
        return pages;
    }

    Gridsheet People{{"name"}};
};

TEST_F(Printing, RangesAndCopiesChooseThePages) {
    Set("HeaderFooter", true);
    OpenWith(Pages(6));
    // Copies of 0 still print one set, and the open range "3-" selects all six pages. In "6 1,x,2"
    // the unreadable x ends the list, which leaves 1 and 6, printed in page order. "1,2-3 4" keeps
    // only page 1, while the comma in "2-3, 5" makes that list good. Two collated copies of "1-2"
    // come as 1, 2, 1, 2 and uncollated ones as 1, 1, 2, 2.
    const struct {
        int Copies;
        const char* Range;
        bool Collate;
        std::vector<LONG> Printed;
    } kJobs[] = {
        {0, "3-", true, {1, 2, 3, 4, 5, 6}}, {1, "6 1,x,2", true, {1, 6}},    {1, "1,2-3 4", true, {1}},
        {2, "1-2", true, {1, 2, 1, 2}},      {2, "1-2", false, {1, 1, 2, 2}}, {1, "2-3, 5", true, {2, 3, 5}},
    };
    for (const auto& job : kJobs) {
        EXPECT_EQ(Number("rtcPrint", {job.Copies, job.Range, job.Collate, false}), 1);
        EXPECT_THAT(HeaderPages(), ElementsAreArray(job.Printed)) << job.Range;
    }
    EXPECT_THAT(PrintedSheets(), ElementsAre("p2", "p3", "p5"));

    EXPECT_EQ(Tell(RTCM_PRINT), 1); // the last request again
    // The repeated job used the range "2-3, 5", so its last footer belongs to page 5 of 6.
    EXPECT_EQ(Raised(RTCN_PRINTFOOTER).back(), (EventArguments{5, 6, 0}));
}

TEST_F(Printing, EveryCopyHasEveryRowAndTheCurrentRowComesBack) {
    OpenWith(RtfField("name"));
    VmObject sheet{People.OpenWindow()};
    Call("rtcgsShareData", {&sheet});
    // Row 2 is made current before the job, which walks through all three rows twice. Reading
    // "Kurt" afterwards shows that the job put the row back.
    Call("rtcScrollToRow", {2});
    EXPECT_EQ(Number("rtcPrint", {2, "", true, true}), 1);
    EXPECT_THAT(PrintedSheets(), ElementsAre("Ada", "Kurt", "Emmy", "Ada", "Kurt", "Emmy"));
    EXPECT_EQ(Value("name"), "Kurt");
}

TEST_F(Printing, LettersForRowsDeletedMeanwhileAreLeftOut) {
    Set("HeaderFooter", true);
    OpenWith(RtfField("name"));
    VmObject sheet{People.OpenWindow()};
    Call("rtcgsShareData", {&sheet});
    On[RTCN_PRINTHEADER] = [this](const EventArguments& arguments) {
        // The rows go while the second letter is under way. Kurt's letter is still printed because
        // its data was already in place, the third is left out, and the current row falls back to
        // the only one left.
        if (arguments[0] == 2) People.Rows.resize(1);
        return 0;
    };
    EXPECT_EQ(Number("rtcPrint", {1, "", true, true}), 1);
    EXPECT_THAT(PrintedSheets(), ElementsAre("Ada", "Kurt"));
    EXPECT_EQ(Value("name"), "Ada");
}

TEST_F(Printing, CancelStopsTheJobAndASecondJobIsRefused) {
    Set("HeaderFooter", true);
    OpenWith(Pages(4));
    On[RTCN_PRINTHEADER] = [this](const EventArguments& arguments) {
        // A job asked for while another is running is refused with -1 and leaves the running one
        // alone.
        EXPECT_EQ(Number("rtcPrint", {1, "", true, false}), -1);
        EXPECT_EQ(Tell(RTCM_GETCURRENTPAGE), arguments[0]);
        if (arguments[0] != 2) return 0;
        const HWND dialog = FindWindowA("#32770", nullptr);
        EXPECT_THAT(WindowText(dialog), testing::StartsWith("Print: PostScript File on "));
        // The header event of page 2 comes before the dialog is updated, so it still names page 1.
        EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_PRINT_PROGRESS)), "Preparing page 1 of 4.  Copy 1.");
        // The cancel is posted, not sent, so it takes effect when the job next handles messages.
        // The header of page 2 has been raised by then, page 3 is never reached and the second
        // copy is not begun. The cancelled job still returns 1.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return 0;
    };
    EXPECT_EQ(Number("rtcPrint", {2, "", true, true}), 1);
    EXPECT_THAT(HeaderPages(), ElementsAre(1, 2));
    EXPECT_FALSE(FindWindowA("#32770", nullptr));

    On.clear();
    EXPECT_EQ(Number("rtcPrint", {1, "4", true, false}), 1);
    EXPECT_THAT(PrintedSheets(), ElementsAre("p4"));
}

TEST_F(Printing, AGridsheetPrintsWithItsOwnSettingsAndMaySkipAPage) {
    People.Print.Margins = {1000, 1000, 1000, 1000};
    People.Print.Parity = PageParity::Odd;
    // Three rows of two pages make six pages, which is the count the start event reports whatever
    // the parity. Odd parity leaves 1, 3 and 5, the first page of each row. The handler answers
    // non-zero for page 3 and so skips Kurt's, which leaves Ada's and Emmy's sheets.
    OpenHosted(People, RtfField("name") + Pages(2));
    Tell(GSM_RETRIEVE);
    People.OnEvent = [this](const GsEvent& event) {
        if (event.Id >= RTCN_GS_PRINTSTART) GridsheetEvents.push_back(event);
        return event == GsEvent{RTCN_GS_PRINTPAGE, {3}};
    };
    GridsheetEvents.clear();
    EXPECT_NE(Tell(GSM_PRINT, TRUE), 0);
    EXPECT_THAT(GridsheetEvents, ElementsAre(GsEvent{RTCN_GS_PRINTSTART, {6}},
                                             GsEvent{RTCN_GS_PRINTPAGE, {1}}, GsEvent{RTCN_GS_PRINTPAGE, {3}},
                                             GsEvent{RTCN_GS_PRINTPAGE, {5}}, GsEvent{RTCN_GS_PRINTEND}));
    EXPECT_THAT(PrintedSheets(), ElementsAre("Adap1", "Emmyp1"));
    EXPECT_EQ(People.PrintJobsDone, 1);
}

TEST_F(Printing, AGivenContextGetsThePagesAndStaysTheCallers) {
    const OwnedDC printer(CreateDCA(nullptr, host::kFilePrinterName, nullptr, nullptr));
    const DOCINFOA document{sizeof document, "The Gridsheet's"};
    ASSERT_GT(StartDocA(printer.Get(), &document), 0);
    // This is not a context's default mapping mode, so finding it again after the job shows that
    // the control restored the caller's state.
    SetMapMode(printer.Get(), MM_LOMETRIC);
    People.PrintTarget = printer.Get();
    People.Print.GivenContext = TRUE;
    People.Print.PageRange = "2-3";
    OpenHosted(People, RtfField("name"));
    Tell(GSM_RETRIEVE);

    EXPECT_EQ(Tell(GSM_PRINT, TRUE), ToParam(printer.Get()));
    EXPECT_EQ(GetMapMode(printer.Get()), MM_LOMETRIC);
    // Ending the document succeeds only if the control has left it open. It must also come before
    // the sheets are read, since the file is complete only then.
    EXPECT_GT(EndDoc(printer.Get()), 0);
    EXPECT_THAT(PrintedSheets(), ElementsAre("Kurt", "Emmy"));
}

TEST_F(Printing, ADocumentThatCannotStartFailsAndTheNextOnePrints) {
    Set("HeaderFooter", true);
    OpenWith(Pages(2));
    const DOCINFOA document{sizeof document, "In the way"};
    // The document is opened on the engine's own printer context, so the job's own start fails
    // there. The test never ends it: the Ctrl+P job below can only work if the failed attempt has
    // cleared the way.
    ASSERT_GT(StartDocA(Send<HDC>(Engine(), SBM_GETPRINTERDC), &document), 0);
    EXPECT_EQ(Tell(RTCM_PRINT), -1);
    EXPECT_THAT(HeaderPages(), testing::IsEmpty());
    EXPECT_FALSE(FindWindowA("#32770", nullptr));

    SetFocus(Window());
    Press('P', Ctrl);
    EXPECT_THAT(PrintedSheets(), ElementsAre("p1", "p2"));
}

TEST_F(Printing, PastTheMostPagesThatCanBeToldTheCountsStopAndTheJobFails) {
    std::string breaks;
    // A form feed ends each line's page, giving about 70000 pages. The message's count stops at
    // 65535, the most 16 bits hold, and the script's at 32767, the most a signed 16-bit int holds.
    // The job fails before its first header instead of printing a part.
    for (int page = 1; page <= 70000; ++page) breaks += "x\f\r\n";
    PutFile("pages.txt", breaks);
    Set("HeaderFooter", true);
    Open();
    ASSERT_EQ(Number("rtcInsertDocument", {"pages.txt", true}), 1);
    EXPECT_EQ(Tell(RTCM_GETPAGECOUNT), 65535);
    EXPECT_EQ(Number("rtcPageCount"), 32767);
    SetFocus(Window());
    Press(VK_END, Ctrl);
    EXPECT_EQ(Number("rtcSelectedPage"), 65535);

    EXPECT_EQ(Number("rtcPrint", {1, "", true, false}), -1);
    EXPECT_THAT(HeaderPages(), testing::IsEmpty());
}

TEST_F(Printing, EveryLineReachesTheSheetsOrTheJobFails) {
    // The file's margins leave no room; the print takes the control's own.
    PutFile("roomless.rtf", Rtf(R"(\margt8000\margb8000 )" + NumberedLines(100)));
    Open();
    ASSERT_EQ(Number("rtcInsertDocument", {"roomless.rtf", true}), 1);
    EXPECT_GT(HIWORD(Send(Engine(), SBM_GETTEXTAREA)), 0);
    EXPECT_GT(Number("rtcPageCount"), 1);
    ASSERT_EQ(Number("rtcPrint", {1, "", true, false}), 1);
    const std::vector<std::string> sheets = PrintedSheets();
    // The sheet count must match the control's own page count, and the joined sheets must read
    // line1 to line100 without a gap. A line lost or printed twice at a page break would fail the
    // comparison.
    EXPECT_EQ(std::ssize(sheets), Number("rtcPageCount"));
    std::string printed;
    for (const std::string& sheet : sheets) printed += sheet;
    EXPECT_EQ(printed, [] {
        std::string lines;
        for (int line = 1; line <= 100; ++line) lines += "line" + std::to_string(line);
        return lines;
    }());

    // Off the sheet, and past what the engine's margins can hold.
    for (const auto& [side, margin] : {std::pair{"MarginLeft", 8400}, {"MarginTop", 70000}}) {
        SCOPED_TRACE(side);
        // The engine passes margins in 16-bit halves, where 70000 would be cut to 4464 and look
        // like a usable margin. The job has to fail instead. The margin is set back to 1000
        // afterwards so that the next round has only one bad side.
        Set(side, margin);
        EXPECT_EQ(Number("rtcPrint", {1, "", true, false}), -1);
        Set(side, 1000);
    }
}

TEST_F(Printing, CtrlPOfAHostedControlTakesTheGridsheetsSettingsAndTheOpenEdit) {
    People.Print.PageRange = "1-2";
    OpenHosted(People, RtfField("name"));
    Tell(GSM_RETRIEVE);
    People.OnEvent = [](const GsEvent&) {
        // A job started this way shows no progress dialog, which is checked at each event the
        // gridsheet receives.
        EXPECT_FALSE(FindWindowA("#32770", nullptr));
        return 0;
    };
    Tell(RTCM_SETCURRENTCELL, 1, 2);
    // The edit is left open on purpose. Printing accepts it first, so the second sheet reads
    // "Grace" instead of "Kurt", and the range "1-2" leaves Emmy out.
    Type("Grace");
    // WM_KEYDOWN does not say whether Ctrl is down, so the key has to be held while the message is
    // handled.
    const HeldKeys held(Ctrl);
    Tell(WM_KEYDOWN, 'P');
    EXPECT_THAT(PrintedSheets(), ElementsAre("Ada", "Grace"));
}

TEST_F(Printing, AQuitMessageStopsTheJobAndStaysForTheHost) {
    Set("HeaderFooter", true);
    OpenWith(Pages(3));
    On[RTCN_PRINTHEADER] = [](const EventArguments&) { return PostQuitMessage(7), 0; };
    Call("rtcPrint", {1, "", true, true});
    EXPECT_THAT(HeaderPages(), ElementsAre(1));
    MSG quit{};
    // A message loop that takes WM_QUIT removes it from the queue, so the job must post it again
    // with the same exit code for the host's own loop to end.
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);
}

// The host acts on the other control while the job's abort procedure lets messages through: before the
// first sheet and after it.
TEST_F(Printing, AnotherControlsDocumentMayGoWhileAJobPrints) {
    Set("HeaderFooter", true);
    OpenWith(Pages(3));
    PutFile("other.txt", "other");
    const std::pair<const char*, std::function<void(host::ScriptControl&)>> kActions[] = {
        {"destroy",
         [](host::ScriptControl& other) { DestroyWindow(std::exchange(other.Object().Window, nullptr)); }},
        {"load",
         [](host::ScriptControl& other) {
             EXPECT_EQ(other.Call("rtcInsertDocument", {"other.txt", true}).Number(), 1);
         }},
        {"new document", [](host::ScriptControl& other) { Send(other.Window(), RTCM_NEWDOCUMENT); }},
    };
    for (const auto& [name, action] : kActions) {
        // With 0 the message is posted before the job begins, as no page has that number; with 1
        // the header handler posts it during the first page. In both cases the frame receives it
        // only when the running job lets messages through, and acted proves that this happened.
        for (const LONG postedOnPage : {0, 1}) {
            host::ScriptControl other;
            ControlCreateParams params = other.CreateParams();
            ASSERT_TRUE(other.Create(Parent, kControlId + 1, {0, 0, 200, 100}, params));
            bool acted = false;
            OnFrameMessage = [&](UINT message, WPARAM, LPARAM) {
                if (message == WM_APP) acted = (action(other), true);
            };
            On[RTCN_PRINTHEADER] = [&](const EventArguments& arguments) {
                if (arguments[0] == postedOnPage) PostMessageA(Frame, WM_APP, 0, 0);
                return 0;
            };
            DeleteFileA(kPrinterOutput); // a job that prints nothing must not pass on the last one's sheets
            if (postedOnPage == 0) PostMessageA(Frame, WM_APP, 0, 0);
            EXPECT_EQ(Number("rtcPrint", {1, "", true, true}), 1) << name << postedOnPage;
            EXPECT_TRUE(acted);
            EXPECT_THAT(PrintedSheets(), ElementsAre("p1", "p2", "p3")) << name << postedOnPage;
            EXPECT_THAT(Raised(RTCN_ERROR), testing::IsEmpty());
            // The callback refers to this round's other control and flag, so it must go before
            // they do.
            OnFrameMessage = nullptr;
            Events.clear();
        }
    }
}

TEST_F(Printing, APrintStartedByAClickLeavesNoCapture) {
    OpenWith(Pages(2));
    for (const WORD event : {RTCN_BUTTONDOWN, RTCN_SETFOCUS}) {
        // Focus is moved away first so that the click brings it back and raises the focus event.
        SetFocus(Frame);
        bool printed = false;
        On[event] = [&](const EventArguments&) {
            // Only the first event starts a job. The focus can return when the job is over and
            // raise the event again.
            if (!std::exchange(printed, true)) {
                EXPECT_EQ(Number("rtcPrint", {1, "", true, true}), 1);
            }
            return 0;
        };
        QueueClick(Engine(), {5, 5});
        EXPECT_TRUE(printed) << event;
        EXPECT_FALSE(GetCapture()) << event;
        EXPECT_THAT(PrintedSheets(), ElementsAre("p1", "p2"));
        On.clear();
    }
}

class Preview : public Printing {
public:
    // The engine's margins are set to 500 and 600, unlike the print margins of 1000, so the checks
    // can tell the editing view from the preview.
    void OpenWithBars() {
        for (const char* bar : {"ToolBar", "RulerBar", "TabBar"}) Set(bar, true);
        OpenWith(Pages(2));
        Send(Engine(), SBM_SETMARGINS, 0, MAKELONG(500, 600));
    }

    // The three bars together take 64 pixels above the engine. Both this offset and the engine's
    // former margins must be back once the preview is closed.
    void ExpectEditingView() {
        EXPECT_FALSE(Number("rtcIsPreview"));
        EXPECT_EQ(RectInParent(Engine()).top, 64);
        EXPECT_EQ(Send(Engine(), SBM_GETMARGINS), MAKELONG(500, 600));
    }
};

TEST_F(Preview, BorrowsTheBarsRoomAndThePrintMargins) {
    for (const bool headerFooter : {false, true}) {
        Set("HeaderFooter", headerFooter);
        OpenWithBars();
        EXPECT_EQ(Number("rtcPreview", {true}), 1);
        // Asking again with the preview open succeeds and changes nothing. If it saved the
        // engine's margins a second time, closing would bring back 1000 instead of 500 and 600.
        EXPECT_EQ(Number("rtcPreview", {true}), 1);
        EXPECT_TRUE(Number("rtcIsPreview"));
        EXPECT_EQ(RectInParent(Engine()).top, 0);
        EXPECT_EQ(Send(Engine(), SBM_GETMARGINS), MAKELONG(1000, 1000));
        SaveScreenshot(Frame, "control_preview");

        Send(Engine(), SBM_SETTOPMARGIN, 1500); // as the preview's panel does
        // Resizing during the preview must not upset the layout that comes back when it closes.
        MoveWindow(Window(), 0, 0, 500, 300, TRUE);
        EXPECT_EQ(Number("rtcPreview", {false}), 1);
        ExpectEditingView();
        EXPECT_FALSE(Tell(RTCM_HASACTIVEPANE));
        // A margin changed in the preview goes to the print setting, while the engine returns to
        // its editing margins. The side that was not touched keeps its 1000.
        EXPECT_EQ(Get("MarginTop").Number(), 1500);
        EXPECT_EQ(Get("MarginRight").Number(), 1000);
        DestroyWindow(std::exchange(Object().Window, nullptr));
    }
}

TEST_F(Preview, MakesWayForAPrintJobAndComesBack) {
    OpenWithBars();
    Call("rtcPreview", {true});
    EXPECT_EQ(Number("rtcPrint", {1, "", true, false}), 1);
    EXPECT_THAT(PrintedSheets(), ElementsAre("p1", "p2"));
    EXPECT_TRUE(Number("rtcIsPreview") && IsWindowVisible(Window()));
    Call("rtcPreview", {false});
    EXPECT_EQ(RectInParent(Engine()).top, 64);
}

TEST_F(Preview, GivesAllBackHoweverItIsClosed) {
    Set("HeaderFooter", true);
    OpenWithBars();
    Tell(RTCM_PREVIEW, TRUE);
    // The engine is told directly, so the control does not close the preview itself and has to
    // notice that it is gone.
    Send(Engine(), SBM_TOGGLEPREVIEW); // as Ctrl+F2 in its panel does
    PumpMessages();
    ExpectEditingView();

    Tell(RTCM_PREVIEW, TRUE);
    EXPECT_EQ(Number("rtcShowHeadFoot", {true}), 1);
    ExpectEditingView();
    Type("head");
    EXPECT_EQ(Tell(RTCM_GETACTIVEBAND), 2);
    Tell(WM_COMMAND, IDM_HEADER_FOOTER);
    EXPECT_FALSE(Tell(RTCM_HASACTIVEPANE));
}

TEST_F(Preview, WaitsForAnOpenEditToBeAccepted) {
    Set("ToolBar", true);
    People.Print.Margins = {700, 800, 900, 1000};
    People.Accepts = [](int, const std::string& text) { return text != "bad"; };
    OpenHosted(People, RtfField("name"));
    Tell(GSM_RETRIEVE);
    const LRESULT margins = Send(Engine(), SBM_GETMARGINS);
    Tell(RTCM_SETCURRENTCELL, 1, 1);
    Type("bad");
    // The gridsheet rejects the text, so preview and print both fail before anything is changed:
    // the bar and the engine's margins stay as they were.
    EXPECT_EQ(Number("rtcPreview", {true}), -1);
    EXPECT_EQ(Number("rtcPrint", {1, "", true, false}), -1);
    EXPECT_TRUE(Get("ToolBar").Number() && !People.PreviewOpen);
    EXPECT_EQ(Send(Engine(), SBM_GETMARGINS), margins);

    Type("good");
    EXPECT_EQ(Number("rtcPreview", {true}), 1);
    // These are the first and third of the gridsheet's four margins, not the control's own 1000.
    EXPECT_EQ(Send(Engine(), SBM_GETMARGINS), MAKELONG(700, 900));
}

TEST_F(Preview, OfAHostedControlCountsThePagesOfAllRows) {
    Set("HeaderFooter", true);
    People.Print.Margins = {700, 800, 900, 1000};
    People.AddCompute("row", "getrow()");
    OpenHosted(People, RtfField("row") + Pages(2));
    Tell(GSM_RETRIEVE);
    // With two pages to a row, row 2 begins on page (2 - 1) * 2 + 1 = 3, the page the preview must
    // open on. The total is 3 * 2 = 6.
    Tell(GSM_SETROW, 0, 2);
    Tell(RTCM_PREVIEW, TRUE);
    PumpMessages();
    EXPECT_THAT(GridsheetEvents, testing::Contains(GsEvent{RTCN_GS_PRINTPAGE, {3}}));
    EXPECT_TRUE(People.PreviewOpen);
    EXPECT_THAT(GridsheetEvents, testing::Contains(GsEvent{RTCN_GS_PRINTSTART, {6}}));
    Send(Engine(), SBM_SETTOPMARGIN, 1200);
    Tell(RTCM_PREVIEW, FALSE);
    EXPECT_FALSE(People.PreviewOpen);
    EXPECT_EQ(LONG{People.Print.Margins.Top}, 1200);
    EXPECT_EQ(LONG{People.Print.Margins.Left}, 700);
}

} // namespace
} // namespace qvrtc::test
