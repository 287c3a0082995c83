/*
 * Checks what an editor window paints, pixel by pixel. Each test builds a new Document, shapes it
 * by typing and by messages, then counts or compares colours in a picture of the window. Repainted
 * serves where the outcome of a full paint matters, Screen where the pixels left by an earlier
 * step are the point. Cells are found through the layout's own XOf and line height, so few pixel
 * positions are fixed in the tests.
 */
#include "engine/storage/runs.h"
#include "qvrtc/char_format.h"
#include "support/dib.h"
#include "tests/engine/layout/document.h"
#include "tests/harness/sample_pictures.h"

#include <gtest/gtest.h>

namespace qvrtc::test {
namespace {

// The result of the predicate is added as 0 or 1. Right and bottom edges are excluded, as usual
// for a RECT, so an empty area counts 0.
int CountPixels(const Picture& picture, const RECT& area, auto matches) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) count += matches(picture.At(x, y));
    return count;
}

// Everything that is not pure white is ink, a coloured background as well as a glyph.
int InkIn(const Picture& picture, const RECT& area) {
    return CountPixels(picture, area, [](COLORREF color) { return color != kWhite; });
}

// The room of one column of the first line.
RECT CellOf(const Document& document, int column) {
    // The right edge is the start of the next column. The top is fixed at 0, which holds only
    // while the first line stands at the top of the window.
    return {document.XOf({0, column}), 0, document.XOf({0, column + 1}), document.Line(0).Height()};
}

// A little of everything that a line can hold.
void Fill(Document& document) {
    document.SetFace("Times New Roman", 14);
    document.Type("Name\t12.50\tand ");
    document.InsertField(10, "a value");
    document.Type(" and ");
    document.InsertField(11, "unseen", 0, 700);
    document.InsertPicture({40, 30});
    document.Type(
        "\nx2 in a justified paragraph, long enough to wrap once or twice on its way to the end, where");
    document.Press(VK_RETURN, Shift);
    document.InsertField(12, "a field\r\nof several lines",
                         kInputField | FieldAttrMultiLine | FieldAttrOwnWidth | FieldAlignRight, 1000);
    document.Type(" follows.\n\nRight");
    document.Send(SBM_SETALIGNMENT, Alignment::Right);
    document.Select({1, 1}, {1, 2});
    document.Send(SBM_SETCHARFORMAT, kStyleSuperscript | kStyleBold, kRed);
    document.Send(SBM_SETALIGNMENT, Alignment::Justified);
    document.MoveTo({0, 0});
    document.Send(SBM_TOGGLEPAGEBREAK);
    for (const UINT option : {SBM_SETTABSVISIBLE, SBM_SETRETURNSVISIBLE, SBM_SETSPACESVISIBLE,
                              SBM_SETFIELDSVISIBLE, SBM_SETFIELDFRAMES})
        document.Send(option, TRUE);
}

// Black is laid over the window first, so that a pixel which none of the strips paints stays black
// and differs from the white page. Strips of 37 pixels cut through letters, fields and the
// picture, each of which must come out as in one whole paint. The last strip may reach past the
// client area, where it is clipped.
TEST(Painting, CoversEveryPixelAndIsTheSameInStrips) {
    Document document;
    Fill(document);
    document.Select({1, 20}, {2, 10});
    const Picture whole = document.Repainted();
    SaveScreenshot(document.Window(), "painting");

    const RECT client = ClientRect(document.Window());
    FillRect(WindowDC(document.Window()), &client, StockBrush(BLACK_BRUSH));
    for (int x = 0; x < client.right; x += 37) {
        const RECT strip{x, 0, x + 37, client.bottom};
        RedrawWindow(document.Window(), &strip, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    // Screen and not Repainted, because a new paint would cover whatever the strips left undone.
    EXPECT_TRUE(document.Screen() == whole);
}

TEST(Painting, MarksShowOnlyWhenAskedFor) {
    const struct {
        UINT Option;
        const char* Text;
    } cases[] = {{SBM_SETSPACESVISIBLE, "  "}, {SBM_SETTABSVISIBLE, "\t"}, {SBM_SETRETURNSVISIBLE, "\n"}};
    // Each mark gets a document of its own, so an option switched on for one case cannot show in
    // the next. The same cell is measured before and after, and must start without ink.
    for (const auto& [option, text] : cases) {
        Document document;
        document.Type(text);
        EXPECT_EQ(InkIn(document.Repainted(), CellOf(document, 0)), 0);
        document.Send(option, TRUE);
        EXPECT_GT(InkIn(document.Repainted(), CellOf(document, 0)), 0);
        // Marks are only painted: the text itself must come back unchanged.
        EXPECT_EQ(document.Text(), text);
    }
}

TEST(Painting, TextHasItsColourOrElseBlack) {
    Document document;
    document.SetFace("Arial", 36);
    document.Send(SBM_SETCHARFORMAT, 0, kRed);
    document.Type("H");
    // Repaints at each call, so it sees changes made since the last one. The match is exact, so
    // edge pixels blended with the background do not count.
    const auto pixelsOf = [&](COLORREF wanted) {
        return CountPixels(document.Repainted(), CellOf(document, 0),
                           [&](COLORREF color) { return color == wanted; });
    };
    EXPECT_GT(pixelsOf(kRed), 0);
    // The value goes straight into the run's attributes, past SBM_SETCHARFORMAT, and the letter is
    // then expected in black.
    RunLock(document.Engine(), document.Line(0).FirstRun)->Attributes.Color = 200;
    EXPECT_GT(pixelsOf(RGB(0, 0, 0)), 0);
}

TEST(Painting, FieldsHaveTheirBackgroundAndUnprintedOnesAFrame) {
    Document document;
    document.InsertField(10, "shown");
    document.InsertField(11, "unseen", 0, 700);
    document.Send(SBM_SETFIELDBKCOLOR, 0, kYellow);
    document.Send(SBM_SETFIELDSVISIBLE, TRUE);
    document.Send(SBM_SETFIELDFRAMES, FALSE);
    const Picture picture = document.Repainted();
    EXPECT_EQ(picture.At(1, 0), kYellow);
    // Each field takes one column, so column 1 is the second field. It must lack even the yellow
    // background until frames are switched on.
    EXPECT_EQ(InkIn(picture, CellOf(document, 1)), 0);
    document.Send(SBM_SETFIELDFRAMES, TRUE);
    EXPECT_GT(InkIn(document.Repainted(), CellOf(document, 1)), 0);
}

// The printer has 600 dots to the inch and the screen 96, so 150 becomes 150 * 96 / 600 = 24, 300
// becomes 48 and 75 becomes 12. The line is one pixel thick, hence the bottom at 13.
TEST(Painting, ADrawingsLinesAreInPrinterUnits) {
    Document document;
    document.PrependDrawing({60, 30}, {150, 75}, {300, 75});
    const RECT ink = document.Repainted().Ink(), expected{24, 12, 48, 13};
    EXPECT_TRUE(EqualRect(&ink, &expected));
}

TEST(Painting, TheBackgroundBitmapShowsThroughTextTabsAndFields) {
    Document document;
    document.Type("  \t");
    document.InsertField(10, "   ");
    document.Type("X");
    document.Send(SBM_SETFIELDSVISIBLE, FALSE);
    // The temporaries that own the DIB and the bitmap live until the whole statement ends, so both
    // handles are valid while the message is handled. The cells are compared with red alone and
    // must therefore lie over the red part of the picture.
    document.Send(SBM_SETBKBITMAP, DibToBitmap(DibFromBytes(AsBytes(QuarteredDib({400, 200}))).Get()).Get());
    const Picture picture = document.Repainted();
    const auto coveredIn = [&](int column) {
        return CountPixels(picture, CellOf(document, column), [](COLORREF color) { return color != kRed; });
    };
    for (const int column : {0, 1, 2, 3, 6}) EXPECT_EQ(coveredIn(column), 0) << column;
    // Column 4 is the X, after two spaces, a tab and the field. Its strokes cover the bitmap, but
    // the corner of its cell must stay red: the letter brings no background with it.
    EXPECT_GT(coveredIn(4), 0);
    EXPECT_EQ(picture.At(document.XOf({0, 4}), 0), kRed);
}

TEST(Painting, PageEndsAreDottedOrDashed) {
    Document document;
    document.Send(SBM_SETTEXTHEIGHT, 300);
    document.SetText("\n\n\nx");
    document.MoveTo({0, 0});
    document.Send(SBM_TOGGLEPAGEBREAK);
    document.Paginate();
    const Picture picture = document.Repainted();
    // Samples eight pixels of a row to the right of the text. 100 is a multiple of 4, so a pattern
    // of period 2 or 4 counted from the left edge starts afresh there.
    const auto patternAt = [&](int y) {
        std::string pattern;
        for (int x = 100; x < 108; ++x) pattern += picture.At(x, y) == kWhite ? '.' : '#';
        return pattern;
    };
    const int firstBottom = document.Line(0).Height() - 1;
    EXPECT_EQ(patternAt(firstBottom), "#.#.#.#.");
    EXPECT_EQ(patternAt(firstBottom + document.Line(1).Height()), "##..##..");
}

TEST(Painting, TheEndOfAVeryLongLineShows) {
    Document document;
    document.Send(SBM_SETWORDWRAP, FALSE);
    document.SetText(std::string(7999, ' ') + "X");
    ASSERT_EQ(document.Engine().LineCount, 1);
    document.Press(VK_END);
    const RECT ink = document.Repainted().Ink();
    EXPECT_GE(ink.left, document.XOf({0, 7999}));
    EXPECT_LE(ink.right, document.XOf({0, 8000}));
    EXPECT_FALSE(IsRectEmpty(&ink));
}

TEST(Painting, TheDragBarLeavesNoTrace) {
    Document document;
    document.Type("under the bar");
    const Picture before = document.Repainted();
    // The second bar is sent while the first is up, so the first must be taken away as the second
    // is drawn. The last message has no rectangle and removes the bar. Screen is read throughout,
    // since a repaint would wipe out any leftover.
    for (const RECT bar : {RECT{5, 2, 90, 4}, RECT{30, 6, 31, 80}}) document.Send(SBM_DRAGRECT, 0, &bar);
    EXPECT_FALSE(document.Screen() == before);
    document.Send(SBM_DRAGRECT);
    EXPECT_TRUE(document.Screen() == before);
}

} // namespace
} // namespace qvrtc::test
