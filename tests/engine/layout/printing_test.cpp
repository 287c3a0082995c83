/*
 * Prints documents to a file and checks what arrives on the sheets. SBM_PRINT either runs a whole
 * job or renders a page into a DC whose job the caller runs; a last way hands out the items one at
 * a time. PrintedSheets turns the printer's output back into lines of text, which the tests
 * compare with fixed lists or with the pages that the document itself counted. Other tests
 * interfere during a job, through the notifications sent to the parent, and then check that the
 * job is over and the parent enabled. Heights are often built from the measured line height, to
 * land half a line or a line either side of a limit.
 */
#include "engine/storage/font_table.h"
#include "qvrtc/char_format.h"
#include "support/global_memory.h"
#include "tests/engine/layout/document.h"
#include "tests/harness/modal.h"
#include "tests/harness/sample_pictures.h"

#include <gmock/gmock.h>

#include <sstream>

namespace qvrtc::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Sheets = std::vector<std::vector<std::string>>;

constexpr DWORD kWithPanes = Editor::kUsualStyle | SBS_HEADFOOT;

// The lines of text on each sheet of the last job, with single spaces between their words.
Sheets PrintedSheets() {
    // Works on the files of the last job, so it must be called before another job replaces them.
    EXPECT_TRUE(RunOnHost("ps2pdf printed.ps printed.pdf && pdftotext -layout printed.pdf printed.txt"));
    Sheets sheets;
    std::istringstream text(FileContents("printed.txt"));
    // pdftotext ends each page with a form feed, so nothing follows the last one and no extra
    // sheet is added. A blank page still gives an empty entry, which lets the tests notice one.
    for (std::string sheet; std::getline(text, sheet, '\f');) {
        sheets.emplace_back();
        std::istringstream lines(sheet);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string joined;
            // Rebuilding the line word by word evens out the runs of blanks that -layout uses for
            // positions. Lines without words are dropped.
            for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
            if (!joined.empty()) sheets.back().push_back(joined);
        }
    }
    return sheets;
}

// Thirteen lines on four pages, the last of which holds one.
void FillPages(Document& document) {
    document.SetNumberedLines(13);
    document.SetLinesPerPage(7);
    document.SetPaneText(Pane::Header, "Head");
    document.SetPaneText(Pane::Footer, "Foot");
    document.MoveTo({6, 0});
    document.Send(SBM_TOGGLEPAGEBREAK);
}

// Document.Pages gives the body alone; this adds what the panes print on each sheet.
Sheets WithPanes(Sheets pages) {
    for (auto& page : pages) {
        page.insert(page.begin(), "Head");
        page.push_back("Foot");
    }
    return pages;
}

TEST(Printing, TheSheetsAreThePagesCounted) {
    Document document(kWithPanes);
    FillPages(document);
    PrintPageBlock block{.DocumentName = "Report"};
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Document, &block));
    EXPECT_THAT(FileContents(kPrinterOutput), HasSubstr("%%Title: Scribane - Report"));
    // Counted after the job, so the print has to find the pages by itself.
    EXPECT_EQ(document.Paginate(), 4);
    EXPECT_EQ(PrintedSheets(), WithPanes(document.Pages()));
    EXPECT_THAT(document.Engine().DocInfo.Texts[kDocPrinted], testing::Optional(testing::SizeIs(19)));
}

TEST(Printing, PageByPageInAnyOrderEachLineIsOnItsPage) {
    Document document(kWithPanes);
    FillPages(document);
    document.Paginate();
    const Sheets pages = WithPanes(document.Pages());
    const DOCINFOA info{sizeof info, "pages"};
    PrintPageBlock block{.Dc = document.Send<HDC>(SBM_GETPRINTERDC)};
    ASSERT_GT(StartDocA(block.Dc, &info), 0);
    Sheets expected;
    // The order repeats a page, turns back and skips, so no page may rely on the one before it
    // having just been rendered. Here the caller starts and ends the sheets, and Render only
    // draws.
    for (const std::uint16_t page : {1, 2, 2, 3, 4, 2}) {
        block.FirstPage = block.LastPage = page;
        StartPage(block.Dc);
        EXPECT_TRUE(document.Send(SBM_PRINT, PrintMode::Render, &block));
        EndPage(block.Dc);
        expected.push_back(pages[page - 1]);
    }
    EndDoc(block.Dc);
    EXPECT_EQ(PrintedSheets(), expected);
}

TEST(Printing, ARangeShowsItsProgressAndTheParentMayPrintAPaneItself) {
    Document document(kWithPanes);
    FillPages(document);
    std::vector<std::string> progress;
    // Returning 1 tells the engine that the parent has dealt with the header, which is why "Head"
    // is missing from the sheets. The dialog is up at this moment and its owner must be disabled.
    document.On[SBN_PRINTHEADER] = [&] {
        const HWND dialog = document.Engine().Page.Job.Dialog;
        progress.push_back(ItemText(dialog, kPrintPageItem) + ItemText(dialog, kPrintDocumentItem) +
                           ItemText(dialog, kPrintDeviceItem));
        EXPECT_FALSE(IsWindowEnabled(document.Parent()));
        if (progress.size() == 1) SaveScreenshot(dialog, "print_progress");
        return 1;
    };
    PrintPageBlock block{.FirstPage = 2, .LastPage = 3, .PageNumber = 2, .DocumentName = "Report"};
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::DocumentWithDialog, &block));
    // The three items are joined without blanks between them. The numbers start from PageNumber,
    // 2, and go up with each page.
    EXPECT_THAT(progress, ElementsAre("Print Page 2 of'Report'to PostScript File ",
                                      "Print Page 3 of'Report'to PostScript File "));
    // The second page holds two lines and the footer, the third five lines and the footer.
    EXPECT_THAT(PrintedSheets(), ElementsAre(ElementsAre("Line 6", "Line 7", "Foot"), testing::SizeIs(6)));
    EXPECT_TRUE(IsWindowEnabled(document.Parent()));
}

TEST(Printing, CancelFailsTheJobButNotTheNext) {
    Document document(kWithPanes);
    FillPages(document);
    document.On[SBN_PRINTFOOTER] = [&] {
        // Posted, not sent: Cancel takes effect when the job next handles messages. By then a
        // second page may have begun, hence at most two headers.
        PostMessageA(document.Engine().Page.Job.Dialog, WM_COMMAND, IDCANCEL, 0);
        return 0;
    };
    EXPECT_FALSE(document.Send(SBM_PRINT, PrintMode::DocumentWithDialog));
    EXPECT_LE(document.Count(SBN_PRINTHEADER), 2);
    EXPECT_TRUE(IsWindowEnabled(document.Parent()));
    EXPECT_FALSE(PrnJobRunning());

    // Without the handler the next job is not cancelled, and it must not inherit the cancellation
    // of the last.
    document.On.clear();
    EXPECT_TRUE(document.Send(SBM_PRINT, PrintMode::DocumentWithDialog));
    EXPECT_EQ(PrintedSheets().size(), 4u);
}

TEST(Printing, AHostsOwnJobStaysCancelledFromPageToPage) {
    Document document;
    document.SetNumberedLines(3);
    const OwnedWindow label(
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    // The abort procedure is a plain function pointer and cannot capture, so its counter is
    // static. It is set to 0 separately because a static keeps its value if the test is run again.
    static int polls;
    polls = 0;
    // The procedure says stop at its second call only and would let everything after that go on.
    const PrintJobBlock job{.ProgressItem = label.Get(),
                            .ProgressFormat = "sheet %u",
                            .AbortProc = [](HDC, int) CALLBACK -> BOOL { return ++polls != 2; }};
    document.Send(SBM_PRINTJOB, 0, &job);
    document.Send(SBM_SETPRINTPAGE, 7);
    EXPECT_EQ(WindowText(label.Get()), "sheet 7");

    const Canvas canvas({10, 10});
    PrintPageBlock block{.Dc = canvas};
    EXPECT_FALSE(document.Send(SBM_PRINT, PrintMode::Render, &block));
    // This must fail too, although the procedure no longer objects: the job itself remembers that
    // it was cancelled. SBM_PRINTJOB without a block ends the job, and the same render then
    // succeeds.
    EXPECT_FALSE(document.Send(SBM_PRINT, PrintMode::Render, &block));
    document.Send(SBM_PRINTJOB);
    EXPECT_TRUE(IsWindowEnabled(document.Parent()));
    EXPECT_TRUE(document.Send(SBM_PRINT, PrintMode::Render, &block));
}

// Each deed is done from the footer notification, in the middle of a page, and again at each
// further page that the job reaches. A change of printer, an attempt to end the job or a shorter
// text must let it finish; a new document or a destroyed window makes it fail. In each case no job
// may be left and the parent must be enabled again.
TEST(Printing, AJobOutlivesWhatTheParentDoesMeanwhile) {
    const struct {
        std::function<void(Document&)> Deed;
        bool Finishes; // not when the document that was being printed is gone
    } cases[] = {
        {[](Document& document) { document.Send(SBM_SETPRINTER); }, true},
        {[](Document& document) { EXPECT_FALSE(document.Send(SBM_PRINT, PrintMode::End)); }, true},
        {[](Document& document) { document.SetText("short"); }, true},
        {[](Document& document) { document.Send(SBM_NEWDOCUMENT); }, false},
        {[](Document& document) { DestroyWindow(document.Window()); }, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        Document document(kWithPanes);
        FillPages(document);
        document.On[SBN_PRINTFOOTER] = [&] { return test.Deed(document), 0; };
        // The document may have lost its window when this returns; the parent belongs to the
        // harness and is still there to be checked.
        const bool printed = document.Send(SBM_PRINT, PrintMode::DocumentWithDialog);
        EXPECT_EQ(printed, test.Finishes);
        EXPECT_FALSE(PrnJobRunning());
        EXPECT_TRUE(IsWindowEnabled(document.Parent()));
    }
}

// Three lines are far less than 100 pixels, so each picture is taller than the page it opens. It
// must stay there: moving it on would only leave a blank sheet. The text ends with a line break,
// and the empty last line opens no third page.
TEST(Printing, PicturesTallerThanAPageGetOneEachAndNoBlankSheet) {
    Document document;
    document.SetLinesPerPage(3);
    document.InsertPicture({30, 100});
    document.Type("one\n");
    document.InsertPicture({30, 100});
    document.Type("two\n");
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Document));
    EXPECT_THAT(PrintedSheets(), ElementsAre(ElementsAre("one"), ElementsAre("two")));
    EXPECT_EQ(document.Paginate(), 2);
}

TEST(Printing, ALineTallerThanTheRoomLeftGoesToTheNextPageThoughItIsTallerThanAPage) {
    // Taller than the text area, but not than the sheet, which it would run off below two lines.
    Document document;
    document.SetNumberedLines(4);
    document.SetLinesPerPage(4);
    // The room from the top of the text area down to the end of the printable area, in document
    // units: border plus printable height, less the top margin.
    const int sheet = HIWORD(document.Send(SBM_GETPRINTOFFSET)) +
                      HIWORD(document.Send(SBM_GETPRINTABLESIZE)) - HIWORD(document.Send(SBM_GETMARGINS));
    const int line = DeviceToDocY(document.Engine(), document.Send(SBM_GETCARETLINEHEIGHT));
    document.MoveTo({2, 0});
    document.InsertPicture({30, document.Pixels(sheet - line)});
    EXPECT_EQ(document.Paginate(), 3);
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Document));
    EXPECT_THAT(PrintedSheets(),
                ElementsAre(ElementsAre("Line 1", "Line 2"), ElementsAre("Line 3"), ElementsAre("Line 4")));
}

TEST(Printing, AHeadingStaysWithAPictureTallerThanThePageThatFitsTheSheetBelowIt) {
    Document document;
    document.SetNumberedLines(6);
    document.SetLinesPerPage(4);
    const int sheet = HIWORD(document.Send(SBM_GETPRINTOFFSET)) +
                      HIWORD(document.Send(SBM_GETPRINTABLESIZE)) - HIWORD(document.Send(SBM_GETMARGINS));
    const int line = DeviceToDocY(document.Engine(), document.Send(SBM_GETCARETLINEHEIGHT));
    // Heading and picture together are a line shorter than the sheet, but do not fit below the first two
    // lines.
    document.MoveTo({3, 0});
    // Two lines, the heading and the picture add up to 2 + 1 - 2 = 1 line more than the sheet.
    // From the top of a page, heading and picture end one line above its end.
    document.InsertPicture({30, document.Pixels(sheet - 2 * line)});
    document.MakeHeading(2, 1);
    EXPECT_EQ(document.Paginate(), 3);
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Document));
    EXPECT_THAT(PrintedSheets(), ElementsAre(ElementsAre("Line 1", "Line 2"), ElementsAre("Line 3", "Line 4"),
                                             ElementsAre("Line 5", "Line 6")));
}

TEST(Printing, APictureTallerThanTheBodyMayRunOverTheFooterAsFarAsTheSheet) {
    // Below the first three lines heading and picture would run off the sheet; below the header they run
    // over the footer, and end half a line above the end of the sheet.
    Document document(kWithPanes);
    document.SetNumberedLines(6);
    document.SetLinesPerPage(6);
    document.SetPaneText(Pane::Header, "Head");
    document.SetPaneText(Pane::Footer, "Foot");
    const int sheet = HIWORD(document.Send(SBM_GETPRINTOFFSET)) +
                      HIWORD(document.Send(SBM_GETPRINTABLESIZE)) - HIWORD(document.Send(SBM_GETMARGINS));
    const int line = DeviceToDocY(document.Engine(), document.Send(SBM_GETCARETLINEHEIGHT));
    document.MoveTo({4, 0});
    // In line heights, header, heading and picture come to 1 + 1 - 2.5, half a line less than the
    // sheet. With three more lines above them they would be 2.5 lines too long.
    document.InsertPicture({30, document.Pixels(sheet - 2 * line - line / 2)});
    document.MakeHeading(3, 1);
    EXPECT_EQ(document.Paginate(), 3);
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Document));
    const Sheets sheets = PrintedSheets();
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_THAT(sheets[0], ElementsAre("Head", "Line 1", "Line 2", "Line 3", "Foot"));
    // The text beside the picture stands at its foot, below the footer, so the order in which the
    // lines are extracted is not that of the document.
    EXPECT_THAT(sheets[1], testing::UnorderedElementsAre("Head", "Line 4", "Line 5", "Foot"));
    EXPECT_THAT(sheets[2], ElementsAre("Head", "Line 6", "Foot"));
}

TEST(Printing, APageByPageReprintAfterTheHeaderGrowsAsTheFooterShrinksPrintsTheTallLineOnItsNewPage) {
    // The body keeps its height, but the sheet below the body's top loses a line, and with it the room that
    // kept the picture below the first two lines.
    Document document(kWithPanes);
    document.SetNumberedLines(6);
    document.SetLinesPerPage(6);
    document.SetPaneText(Pane::Header, "Head");
    document.SetPaneText(Pane::Footer, "Foot\r\nFoot");
    const int sheet = HIWORD(document.Send(SBM_GETPRINTOFFSET)) +
                      HIWORD(document.Send(SBM_GETPRINTABLESIZE)) - HIWORD(document.Send(SBM_GETMARGINS));
    const int line = DeviceToDocY(document.Engine(), document.Send(SBM_GETCARETLINEHEIGHT));
    document.MoveTo({2, 0});
    document.InsertPicture({30, document.Pixels(sheet - 3 * line - line / 2)});
    ASSERT_EQ(document.Paginate(), 2);

    const DOCINFOA info{sizeof info, "pages"};
    PrintPageBlock block{.Dc = document.Send<HDC>(SBM_GETPRINTERDC)};
    ASSERT_GT(StartDocA(block.Dc, &info), 0);
    const auto printPage = [&](std::uint16_t page) {
        block.FirstPage = block.LastPage = page;
        StartPage(block.Dc);
        EXPECT_TRUE(document.Send(SBM_PRINT, PrintMode::Render, &block));
        EndPage(block.Dc);
    };
    // Rendered once before the panes change, so that the page ends are already known when they
    // become outdated.
    printPage(2);
    // Header and footer still take three of the six lines together. But the picture now starts a
    // line lower and would end half a line past the sheet, so it moves to page 2. No Paginate is
    // called in between: Render has to notice this by itself.
    document.SetPaneText(Pane::Header, "Head\r\nHead");
    document.SetPaneText(Pane::Footer, "Foot");
    printPage(2);
    EndDoc(block.Dc);
    const Sheets sheets = PrintedSheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_THAT(sheets[0], ElementsAre("Head", "Line 4", "Line 5", "Line 6", "Foot", "Foot"));
    // The picture runs on over the footer, and its line below it.
    EXPECT_THAT(sheets[1], testing::UnorderedElementsAre("Head", "Head", "Line 3", "Foot"));
    EXPECT_EQ(document.Paginate(), 3);
}

TEST(Printing, EveryLineReachesASheetWhereverTheTextAreaEnds) {
    const struct {
        int Height; // none, below the sheet, less than a line high, or 0 for the printable area's
        Spacing LineSpacing;
    } cases[] = {
        {1, Spacing::Single}, {30000, Spacing::Single}, {100, Spacing::Single}, {0, Spacing::Double}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Height);
        Document document;
        document.SetNumberedLines(100);
        if (test.Height) document.Send(SBM_SETTEXTHEIGHT, test.Height);
        // From the third line on the spacing changes, so in the double-spaced case lines of
        // different heights share the first page.
        document.Select({2, 0}, {99, 0});
        document.Send(SBM_SETSPACING, test.LineSpacing);
        const int pages = document.Paginate();
        ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Document));
        const Sheets sheets = PrintedSheets();
        EXPECT_EQ(sheets, document.Pages());
        EXPECT_EQ(std::ssize(sheets), pages);
        std::size_t lines = 0;
        for (const auto& sheet : sheets) lines += sheet.size();
        // The sheets could match the counted pages even if both had lost a line, so the lines are
        // counted as well.
        EXPECT_EQ(lines, 100u);
    }
}

TEST(Printing, WhatCannotBeOnTheSheetFailsThePrint) {
    // In turn: a top margin as high as the paper, a left margin of 8400 that starts inside the
    // right border, which begins at 8250, and an unbreakable line running past the right edge of
    // the sheet. The last is a picture of 1100 pixels, or 1100 * 1000 / 96 = 11458 units, on paper
    // 11000 high.
    const std::function<void(Document&)> cases[] = {
        [](Document& document) { document.Send(SBM_SETTOPMARGIN, 11000); },
        [](Document& document) { document.Send(SBM_SETLEFTMARGIN, 8400); },
        [](Document& document) {
            document.Send(SBM_SETTEXTWIDTH, 20000);
            document.SetText(std::string(120, 'x'));
        },
        [](Document& document) {
            document.InsertPicture({30, 1100});
        },
    };
    for (const auto& deed : cases) {
        SCOPED_TRACE(&deed - cases);
        Document document;
        document.SetNumberedLines(3);
        deed(document);
        EXPECT_FALSE(document.Send(SBM_PRINT, PrintMode::Document));
        // A refused print must also close the job it had begun.
        EXPECT_FALSE(PrnJobRunning());
    }

    // Margins in the unprintable border count from its edge.
    Document inBorder;
    inBorder.SetNumberedLines(3);
    inBorder.Send(SBM_SETMARGINS, 0, MAKELONG(0, 0));
    ASSERT_TRUE(inBorder.Send(SBM_PRINT, PrintMode::Document));
    EXPECT_THAT(PrintedSheets(), ElementsAre(ElementsAre("Line 1", "Line 2", "Line 3")));

    // Blanks past the edge lose nothing.
    Document document;
    document.Send(SBM_SETTEXTWIDTH, 20000);
    document.SetText("short" + std::string(200, ' ') + "\nend");
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Document));
    EXPECT_THAT(PrintedSheets(), ElementsAre(ElementsAre("short", "end")));
}

TEST(Printing, ARightMarginInTheBorderCountsFromItsEdgeAsALeftOneDoes) {
    Document document;
    std::string words;
    for (int word = 0; word < 150; ++word) words += "word ";
    document.SetText(words);
    document.Send(SBM_SETMARGINS, 0, MAKELONG(1000, 1000));
    document.Send(SBM_SETRIGHTBOTTOMMARGINS, 0, MAKELONG(0, 0));
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Document));
    std::size_t printed = 0;
    for (const auto& sheet : PrintedSheets())
        for (const std::string& line : sheet) printed += std::ranges::count(line, 'w');
    EXPECT_EQ(printed, 150u);
}

TEST(Printing, AHeaderThatWouldFallOffTheSheetFailsThePrintAsTheBodyDoes) {
    Document document(kWithPanes);
    document.SetNumberedLines(3);
    document.SetPaneText(Pane::Header, std::string(120, 'x').c_str());
    // The pane is a window with a text width of its own. At 20000 the 120 letters stay on one line
    // and run off the sheet.
    Send(document.Panes().Header, SBM_SETTEXTWIDTH, 20000);
    EXPECT_FALSE(document.Send(SBM_PRINT, PrintMode::Document));
}

TEST(Printing, APaneGivenNoTextWidthWrapsAndPrintsAsWideAsTheBody) {
    // Panes that are not shown have no window to take a width from.
    Document document(kWithPanes);
    document.SetNumberedLines(2);
    std::string words;
    for (int word = 0; word < 60; ++word) words += "head ";
    document.SetPaneText(Pane::Header, words.c_str());
    document.SetPaneText(Pane::Footer, "Foot");
    // Both ways of giving no width are tried, the width message on the header and the area message
    // on the footer.
    Send(document.Panes().Header, SBM_SETTEXTWIDTH, 0);
    Send(document.Panes().Footer, SBM_SETTEXTAREA, 0, MAKELONG(0, 0));
    for (const HWND pane : {document.Panes().Header, document.Panes().Footer})
        EXPECT_EQ(LOWORD(Send(pane, SBM_GETTEXTAREA)), LOWORD(document.Send(SBM_GETTEXTAREA)));
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Document));
    const Sheets sheets = PrintedSheets();
    ASSERT_EQ(sheets.size(), 1u);
    const std::vector<std::string>& sheet = sheets[0];
    // Two body lines and the footer make three, so more than four means that the header wrapped
    // onto at least two.
    ASSERT_GT(sheet.size(), 4u);
    EXPECT_THAT(std::vector(sheet.end() - 3, sheet.end()), ElementsAre("Line 1", "Line 2", "Foot"));
    std::string header;
    // The blank at each wrap was lost in PrintedSheets. Adding one after each line restores the
    // words exactly, with their final blank.
    for (auto line = sheet.begin(); line != sheet.end() - 3; ++line) header += *line + " ";
    EXPECT_EQ(header, words);
}

TEST(Printing, AFontOfNoHeightPrintsAtTheSizeThatTheScreenShows) {
    Document document;
    // lfHeight stays 0, which leaves the choice of a height to the system.
    LOGFONTA logFont{.lfCharSet = DEFAULT_CHARSET};
    MbCopy(logFont.lfFaceName, "Liberation Sans");
    const Font font(CreateFontIndirectA(&logFont));
    int shown = 0;
    {
        const WindowDC screen(document.Window());
        const SelectedObject selected(screen, font.Get());
        TEXTMETRICA metrics{};
        GetTextMetricsA(screen, &metrics);
        // The character height without the internal leading, which is what a negative lfHeight
        // stands for; hence the minus signs below.
        shown = metrics.tmHeight - metrics.tmInternalLeading;
    }
    document.Send(WM_SETFONT, font.Get(), TRUE);
    document.SetText("small print");

    const EngineRecord& engine = document.Engine();
    const FontCache& cache = *FontGetEntry(engine, 0).Cache;
    EXPECT_EQ(-cache.Screen.LogFont.lfHeight, shown);
    // Printer dots are 600 / 96 = 6.25 times finer, so 13 pixels would be about 81 dots. The
    // tolerance of 6 is roughly one screen pixel.
    EXPECT_NEAR(-cache.Printer.LogFont.lfHeight, shown * 600 / 96, 600 / 96);
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Document));
    EXPECT_THAT(PrintedSheets(), ElementsAre(ElementsAre("small print")));
}

TEST(Printing, AMetafileIsNoSheetThatTextCouldFallOff) {
    Document document;
    document.SetNumberedLines(3);
    const HDC recorder = CreateMetaFileA(nullptr);
    PrintPageBlock block{.Dc = recorder, .FirstPage = 1, .LastPage = 1};
    EXPECT_TRUE(document.Send(SBM_PRINT, PrintMode::Render, &block));
    // Closing ends the recording DC and yields the metafile, which the object then owns. It has to
    // come after the render, since the DC is gone from here on.
    const Metafile recorded(CloseMetaFile(recorder));
    ASSERT_TRUE(recorded);
}

TEST(Printing, FieldsPrintTheirValuesAndPicturesTheirColours) {
    Document document;
    document.Type("a ");
    document.InsertField(10, "one two\r\nthree", kInputField | FieldAttrMultiLine | FieldAttrOwnWidth, 550);
    document.Type("\n");
    document.InsertField(11, "unseen", 0, 700);
    document.InsertField(12, "seen\r\nunseen");
    document.Type("\n");
    document.InsertPicture({96, 96});
    document.InsertMetafile({96, 96});
    document.Send(SBM_SETFIELDNAMESVISIBLE, TRUE);
    document.Send(SBM_SETSPACESVISIBLE, TRUE);
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Document));
    // At a width of 550 the first field breaks after "one", and its own line break adds a third
    // line. The field with no flags is left out, the one without FieldAttrMultiLine prints just
    // its first line, and neither names nor space marks appear.
    EXPECT_THAT(PrintedSheets(), ElementsAre(ElementsAre("a one", "two", "three", "seen")));

    // Forty dots to the inch, from the corner of the text area.
    ASSERT_TRUE(RunOnHost("pdftoppm -r 40 -x 10 -y 10 -W 80 -H 80 -singlefile printed.pdf sheet"));
    const std::string image = FileContents("sheet.ppm");
    const auto colorAt = [&](int x, int y) {
        // Counted back from the end of the file, which spares reading the image's header. Dot (0,
        // 0) is 3 * 80 * 80 = 19200 bytes before the end, and each step right is 3 bytes nearer to
        // it.
        const char* dot = &image[image.size() - 3 * (80 * (80 - y) - x)];
        return RGB(dot[0], dot[1], dot[2]);
    };
    // Thousandths of an inch become dots, so 500 would be 20. A picture of 96 pixels is one inch
    // or 40 dots wide, so the second starts at 40; dots 4 and 36 lie well inside its quarters.
    const int top = DeviceToDocY(document.Engine(), document.Send(SBM_GETCARETPAGEOFFSET)) * 40 / 1000;
    for (const int left : {0, 40}) {
        EXPECT_EQ((Quarters{colorAt(left + 4, top + 4), colorAt(left + 36, top + 4),
                            colorAt(left + 4, top + 36), colorAt(left + 36, top + 36)}),
                  kQuarters);
    }
}

TEST(Printing, TheParentHearsOfHeadingsAndOfWhatOpensEachPage) {
    Document document;
    document.SetText("a\nb\nc\nd\ne\n\tf\ng\n");
    document.MoveTo({7, 0});
    document.InsertField(10, "field", FieldAttrVisible, 700);
    document.Type("\nh");
    document.SetLinesPerPage(2);
    document.MakeHeading(1, 1, "first");
    // "b" and "d" are headings and stay with the line after them, which leaves "a" alone on the
    // first page. The fourth page then opens with the tab and the fifth with the field.
    document.MakeHeading(3, 1, "second");
    std::vector<std::string> heard;
    const auto hear = [&](std::string what) {
        const auto text = document.Send<HGLOBAL>(SBM_GETNOTIFYVALUE);
        // A notification without a value has no handle, so the text is left out, which gives the
        // two blanks in "3  0".
        heard.push_back(what + " " + (text ? GlobalText(text) : "") + " " +
                        std::to_string(document.Send(SBM_GETNOTIFYTEXTLENGTH)));
        return 0;
    };
    document.On[SBN_FIELDPRINT] = [&] { return hear("print"); };
    document.On[SBN_FIELDQUERY] = [&] { return hear(std::to_string(document.Send(SBM_GETFIELDQUERYDATA))); };
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Document));
    // Each heading is queried, with 13, before it is printed. The page opened by the tab reports 3
    // and has no text; the one opened by the field reports 6. The lengths include the final null,
    // so "first" has 6.
    EXPECT_THAT(heard, ElementsAre("13 first 6", "print first 6", "13 second 7", "print second 7", "3  0",
                                   "6 field 6"));
    document.Paginate();
    EXPECT_THAT(PrintedSheets(), ElementsAre(ElementsAre("a"), ElementsAre("b", "c"), ElementsAre("d", "e"),
                                             ElementsAre("f", "g"), ElementsAre("field", "h")));
    EXPECT_EQ(document.Pages().size(), 5u);
}

TEST(Printing, ADrawingIsDrawnInItsBoxAndNoFurther) {
    Document document;
    document.PrependDrawing({16, 32}, {10, 20}, {150, 20});
    const Canvas canvas({200, 100});
    PrintPageBlock block{.Dc = canvas, .Rect = {5, 7, 3000, 3000}};
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Render, &block));
    // The box starts at (5, 7), so the line starts at 5 + 10 = 15 and 7 + 20 = 27. The box is 16
    // pixels or 16 * 600 / 96 = 100 dots wide, so the line, meant to run to 150, is cut at 5 + 100
    // = 105.
    const RECT ink = PictureOf(canvas, {200, 100}).Ink(), expected{15, 27, 105, 28};
    EXPECT_TRUE(EqualRect(&ink, &expected));
}

TEST(Printing, TheHostCanTakeOneItemAtATime) {
    Document document;
    document.SetText("ab\tc\nd\ne");
    document.SetLinesPerPage(2);
    // There is no item to be had before Begin.
    EXPECT_FALSE(document.Send(SBM_FORMATPAGES));
    const Canvas canvas({10, 10});
    PrintPageBlock block{.Dc = canvas};
    ASSERT_TRUE(document.Send(SBM_PRINT, PrintMode::Begin, &block));
    // The printer's DC cannot be released while the job is on; after End it can.
    EXPECT_FALSE(document.Send(SBM_RELEASEPRINTERDC));

    std::string items;
    while (const auto* item = document.Send<const PrintJobRecord*>(SBM_FORMATPAGES)) {
        items += std::to_string(static_cast<int>(item->Kind))
                     .append(reinterpret_cast<const char*>(item + 1), item->Count) +
                 " ";
        document.Send(SBM_DRAWPAGE);
        if (items.ends_with("0d ")) {
            // Leaving the job and resuming it in the middle must neither repeat nor lose an item.
            document.Send(SBM_PRINT, PrintMode::End);
            document.Send(SBM_PRINT, PrintMode::Resume);
        }
    }
    // Kind 0 is text, 3 the tab, 2 the end of a line and 1 the end of a page, which comes after
    // the second line.
    EXPECT_EQ(items, "0ab 3 0c 2 0d 2 1 0e ");
    EXPECT_TRUE(document.Send(SBM_PRINT, PrintMode::End));
    EXPECT_TRUE(document.Send(SBM_RELEASEPRINTERDC));
    EXPECT_FALSE(document.Send(SBM_PRINT, 8));
}

} // namespace
} // namespace qvrtc::test
