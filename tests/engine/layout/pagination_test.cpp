/*
 * Checks where pages end, in full passes, in passes up to a given page and in background steps.
 * Most tests fill a document with numbered lines, fix the lines per page, paginate and compare the
 * number of lines on each page. The engine keeps its page marks between calls, so several tests
 * edit the text and let it go on from there.
 */
#include "support/global_memory.h"
#include "tests/engine/layout/document.h"

#include <gmock/gmock.h>

#include <random>

namespace qvrtc::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

std::vector<int> PageLengths(const Document& document) {
    std::vector<int> lengths;
    for (const auto& page : document.Pages()) lengths.push_back(page.size());
    return lengths;
}

TEST(Pagination, FillsPagesAndMovesALastLineThatDoesNotFit) {
    Document document;
    document.SetNumberedLines(9);
    document.SetLinesPerPage(4);
    document.MoveTo({5, 0});
    document.StatusTexts.clear();
    EXPECT_EQ(document.Paginate(), 3);
    EXPECT_THAT(PageLengths(document), ElementsAre(4, 4, 1));
    EXPECT_EQ(LOWORD(document.Send(SBM_GETPAGEPOS)), 1);
    EXPECT_EQ(document.Send(SBM_GETCARETPAGEOFFSET), document.Send(SBM_GETCARETLINEHEIGHT));
    EXPECT_EQ(document.Count(SBN_PAGECOUNTCHANGE), 2);
    EXPECT_THAT(document.StatusTexts,
                ElementsAre("Paginate: Page 0", "Paginate: Page 1", "Paginate: Page 2", ""));

    // The end mark alone is not worth a page.
    document.Select({8, 0}, {8, 6});
    document.Send(WM_CLEAR);
    EXPECT_EQ(document.Paginate(), 2);
}

TEST(Pagination, ManualBreaksHiddenLinesAndPanesCount) {
    Document document(Editor::kUsualStyle | SBS_HEADFOOT);
    document.SetNumberedLines(12);
    document.SetLinesPerPage(5);
    document.SetPaneText(Pane::Header, "header");
    document.MoveTo({1, 0});
    document.Send(SBM_TOGGLEPAGEBREAK);
    document.MoveTo({3, 0});
    document.Send(SBM_SETLINEHIDDEN, TRUE);
    document.Paginate();
    EXPECT_THAT(PageLengths(document), ElementsAre(2, 5, 4, 1));
}

TEST(Pagination, AGroupStaysTogetherUnlessItHasAPageToItself) {
    Document document;
    document.SetNumberedLines(14);
    document.SetLinesPerPage(4);
    for (const int lineNo : {1, 3, 6}) document.MakeHeading(lineNo, 1);
    document.Paginate();
    EXPECT_THAT(PageLengths(document), ElementsAre(3, 3, 4, 4));
}

TEST(Pagination, TheParentMayAskForABreakAndChangeAFieldMeanwhile) {
    Document document;
    document.InsertField(10, "0");
    document.Type("\none\ntwo\nthree");
    document.MakeHeading(2, 1, "chapter");
    std::string asked;
    // Returning 1 asks for a break before the heading. No page height is set, so the 2 and 2 lines
    // come from this answer.
    document.On[SBN_FIELDEVALUATE] = [&] {
        asked = GlobalText(document.Send<HGLOBAL>(SBM_GETNOTIFYVALUE));
        document.Send(SBM_SETFIELDTEXT, 10, "changed");
        return 1;
    };
    document.Paginate();
    EXPECT_EQ(asked, "chapter");
    EXPECT_THAT(PageLengths(document), ElementsAre(2, 2));
}

TEST(Pagination, GoesToAPageAndNoFurtherThanItMust) {
    Document document;
    document.SetNumberedLines(30);
    document.SetLinesPerPage(4);
    document.Send(SBM_PAGINATETO, 3);
    EXPECT_EQ(document.Caret(), (TextPosition{8, 0}));
    EXPECT_FALSE(document.Engine().Pagination.Complete);
    document.Send(SBM_PAGINATETO, 99);
    EXPECT_EQ(document.Send(SBM_GETPAGEPOS), MAKELONG(7, 8));
    EXPECT_EQ(document.Caret().Line, 28);
    document.Send(SBM_PAGINATETO, 2);
    EXPECT_EQ(document.Caret().Line, 4);
}

TEST(Pagination, InTheBackgroundItYieldsToInputAndTakesUpEdits) {
    Document document;
    document.SetNumberedLines(30);
    document.SetLinesPerPage(4);
    PumpMessages();
    // Input that is already waiting makes the first step give way, so the page count stays at 1.
    PostMessageA(document.Window(), WM_KEYUP, VK_SHIFT, 0);
    document.Send(SBM_PAGINATESTEP);
    PumpMessages();
    EXPECT_EQ(document.Engine().PageCount, 1);

    document.Send(SBM_PAGINATESTEP);
    PumpMessages();
    EXPECT_EQ(document.Engine().PageCount, 8);
    EXPECT_THAT(document.StatusTexts, Contains("Zeile: 29"));

    document.MoveTo({13, 0});
    document.Type("\n\n\n");
    PumpMessages();
    document.StatusTexts.clear();
    document.Send(SBM_PAGINATESTEP);
    PumpMessages();
    EXPECT_THAT(PageLengths(document), ElementsAre(4, 4, 4, 4, 4, 4, 4, 4, 1));
    EXPECT_EQ(document.Send(SBM_GETPAGEPOS), MAKELONG(4, 9));
    EXPECT_THAT(document.StatusTexts, testing::Not(Contains("Zeile: 5")));
}

TEST(Pagination, GoingOnAfterRandomEditsGivesThePagesOfAFullPass) {
    Document document;
    document.SetColumns(14);
    document.SetLinesPerPage(4);
    std::mt19937 random(1);
    for (int step = 0; step < 200 && !HasFailure(); ++step) {
        document.MoveTo({static_cast<int>(random() % document.Engine().LineCount), 0});
        switch (random() % 8) {
        case 0: document.Send(SBM_TOGGLEPAGEBREAK); break;
        case 1: document.Press(VK_DELETE, Plain, 9); break;
        case 2: document.Press(VK_BACK); break;
        case 3: document.InsertPicture({20, 40}); break;
        default: document.Send(SBM_REPLACESEL, 0, random() % 3 ? "some more words " : "end\r\n");
        }
        // Three steps out of four paginate to one of the first five pages, so edits pile up on
        // partly finished marks. Every fourth goes to the end and is compared with a full pass,
        // which must run after the snapshot.
        document.Send(SBM_PAGINATETO, step % 4 ? 1 + random() % 5 : 999);
        if (step % 4) continue;
        const auto pages = document.Pages();
        const LRESULT position = document.Send(SBM_GETPAGEPOS);
        document.Paginate();
        EXPECT_EQ(pages, document.Pages()) << "step " << step;
        EXPECT_EQ(position, document.Send(SBM_GETPAGEPOS)) << "step " << step;
    }
}

TEST(Pagination, ReportedHeightsCountTheSpacingTwice) {
    Document document;
    EXPECT_EQ(document.Send(SBM_GETTEXTHEIGHT), 0);
    document.SetText("abc");
    const int single = document.Send(SBM_GETTEXTHEIGHT),
              doubled = 2 * PrnGetSetup(document.Engine()).Line12pt;
    document.Send(SBM_SETSPACING, Spacing::Double);
    document.Send(SBM_SETALIGNMENT, Alignment::Right);
    // The doubled height already contains the added spacing, which is then counted once more: if
    // single and Line12pt were both 100, the result would be 300.
    EXPECT_EQ(document.Send(SBM_GETTEXTHEIGHT), doubled + (doubled - single));
    EXPECT_EQ(document.Send(SBM_LAYOUTPAGE), DocToDeviceX(document.Engine(), 3 * Document::kCharWidth));
}

TEST(PaginationNoPrinter, ThereIsOnePageAndNothingToPrintOn) {
    Document document;
    document.SetNumberedLines(200);
    // With no printer there is no page height to fill, so even 200 lines stay on one page.
    EXPECT_EQ(document.Paginate(), 1);
    EXPECT_FALSE(document.Send(SBM_PRINT, PrintMode::Document));
    EXPECT_TRUE(document.Send(SBM_TOGGLEPREVIEW));
    EXPECT_EQ(GetWindow(document.Engine().PreviewWnd, GW_CHILD), nullptr);
    EXPECT_TRUE(document.Send(SBM_TOGGLEPREVIEW));
}

} // namespace
} // namespace qvrtc::test
