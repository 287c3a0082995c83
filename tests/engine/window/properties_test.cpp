// Page layout, document information and the commands on the caret's line.
#include "engine/storage/line_text.h"
#include "qvrtc/char_format.h"
#include "qvrtc/object_blocks.h"
#include "support/global_memory.h"
#include "tests/harness/editor.h"

#include <gmock/gmock.h>

namespace qvrtc::test {
namespace {

using testing::ElementsAre;

// Long enough to take more than two lines at a width of 3000, and free of hard breaks, so extra
// lines come from wrapping.
constexpr char kSentence[] = "The quick brown fox jumps over the lazy dog, and does so more than once.";

TEST(PageLayout, UnitsRescaleThePageAndTheTabStops) {
    Editor editor;
    editor.Send(SBM_SETMARGINS, 0, MAKELONG(2540, 5080));
    editor.Send(SBM_SETTEXTAREA, 0, MAKELONG(12700, 20320));
    editor.Send(SBM_ADDTABSTOP, 7620, TabKind::Left);
    // Cut to 16 bits, 0x10000 is 0 as well. Both values are refused and the metric units stay.
    for (const WPARAM refused : {0, 0x10000}) editor.Send(SBM_SETUNITS, refused);
    EXPECT_EQ(editor.Send(SBM_GETUNITS), kUnitsMetric);

    editor.Send(SBM_SETUNITS, kUnitsInch);
    // An inch is 2540 in metric units and 1000 in inch units, so 2540 becomes 1000 and 5080
    // becomes 2000. The text area and the tab stop at 7620 shrink by the same ratio.
    EXPECT_EQ(editor.Send(SBM_GETMARGINS), MAKELONG(1000, 2000));
    EXPECT_EQ(editor.Send(SBM_GETTEXTAREA), MAKELONG(5000, 8000));
    HGLOBAL handle = nullptr;
    ASSERT_EQ(editor.Send(SBM_GETPARAFORMAT, 0, &handle), 1);
    const GlobalBlock format(handle);
    EXPECT_THAT(GlobalView<const TabList>(format)->Items(),
                testing::Contains(testing::Field(&TabItem::DocPosition, 3000)));

    editor.Send(SBM_SETRIGHTBOTTOMMARGINS, 0, MAKELONG(500, 700));
    EXPECT_EQ(editor.Send(SBM_GETRIGHTBOTTOMMARGINS), MAKELONG(500, 700));
    // A right margin of 9000 is refused, and the 500 set before stays.
    editor.Send(SBM_SETRIGHTBOTTOMMARGINS, 0, MAKELONG(9000, 700));
    EXPECT_EQ(editor.Send(SBM_GETRIGHTBOTTOMMARGINS), MAKELONG(500, 700));
}

TEST(PageLayout, TheTextWidthRewrapsAndSaturates) {
    Editor editor;
    editor.SetText(kSentence);
    editor.Send(SBM_SETTEXTWIDTH, 3000);
    EXPECT_GT(editor.Send(SBM_GETLINECOUNT), 2);
    EXPECT_EQ(editor.Screen(), editor.Repainted());

    editor.Send(SBM_SETTEXTWIDTHPIXELS, 4096);
    // At 96 pixels to the inch, 4096 pixels would be 4096 * 2540 / 96, about 108373. That is more
    // than 16 bits hold, so the answer stops at 0xFFFF instead of wrapping round to a small width.
    EXPECT_EQ(editor.Send(SBM_GETTEXTWIDTH), 0xFFFF);
    EXPECT_THAT(editor.Lines(), ElementsAre(kSentence));

    editor.Send(SBM_SETWORDWRAP, 0);
    editor.Resize({96, 300});
    // A width of 0 makes the text as wide as the window. On a screen with 96 pixels to the inch,
    // the 96 pixels set above come back as one inch, kUnitsMetric.
    editor.Send(SBM_SETTEXTWIDTH, 0);
    EXPECT_EQ(editor.Send(SBM_GETTEXTWIDTH), kUnitsMetric);
    EXPECT_EQ(editor.Send(SBM_GETLINECOUNT), 1);
    // With word wrap off the text stays on one line until this message wraps it once. The setting
    // stays off, and the breaks are soft, since the text read back is unchanged.
    editor.Send(SBM_REFORMATALL);
    EXPECT_GT(editor.Send(SBM_GETLINECOUNT), 2);
    EXPECT_EQ(editor.Send(SBM_GETWORDWRAP), 0);
    EXPECT_EQ(editor.Text(), kSentence);
}

TEST(DocumentInfo, RoundTrips) {
    Editor editor;
    // The second set leaves the subject null. It comes back as missing, not as the "subject" of
    // the first, so a set replaces the texts as a whole.
    const DocInfoTexts first{{"title", "subject"}}, second{{"other", nullptr, "", "author"}};
    EXPECT_EQ(editor.Send(SBM_SETDOCINFO, 0, &first), 1);
    EXPECT_EQ(editor.Send(SBM_SETDOCINFO, 0, &second), 1);

    DocInfoBlock block;
    ASSERT_EQ(editor.Send(SBM_GETDOCINFO, 0, &block), 1);
    std::vector<std::string> texts;
    for (const HGLOBAL text : block.Texts) texts.push_back(text ? GlobalText(GlobalBlock(text).Get()) : "-");
    // A dash stands for a null handle, which is kept apart from an empty text. The seventh text
    // was given by neither set, yet it comes back with 19 characters.
    EXPECT_THAT(texts, ElementsAre("other", "-", "", "author", "-", "-", testing::SizeIs(19), "-", "-"));
    // The unary plus hands EXPECT_EQ a temporary value instead of a reference to the field.
    EXPECT_EQ(+block.EngineVersion, 0x000400DFu);
}

TEST(ColorEntry, IsLookedUpByTheWholeIndex) {
    Editor editor;
    editor.Send(SBM_SETCHARFORMAT, kKeepStyle, RGB(255, 0, 0));
    EXPECT_EQ(editor.Send<COLORREF>(SBM_GETCOLORENTRY, 0x1FFFF), RGB(255, 0, 0));
    // Cut to 16 bits this index would be 0. The answer -1 shows that the upper bits take part in
    // the lookup.
    EXPECT_EQ(editor.Send(SBM_GETCOLORENTRY, 0x10000), -1);
}

TEST(CaretLine, CharactersAroundTheCaret) {
    Editor editor;
    editor.Type("ab\n\nc");
    editor.Press(VK_RETURN, Shift);
    // The low byte is the character before the caret and the high byte the one after it, with 0
    // where there is none. The end of a paragraph reads as '\r', and the break typed with Shift
    // and Return as '\n'. Columns 3 and 4 of the first line lie behind its two letters.
    const std::pair<TextPosition, int> cases[] = {{{0, 0}, MAKEWORD(0, 'a')},  {{0, 2}, MAKEWORD('b', '\r')},
                                                  {{0, 3}, MAKEWORD('\r', 0)}, {{0, 4}, 0},
                                                  {{1, 0}, MAKEWORD(0, '\r')}, {{2, 1}, MAKEWORD('c', '\n')}};
    for (const auto& [position, expected] : cases) {
        editor.MoveTo(position);
        EXPECT_EQ(editor.Send(SBM_GETCARETCHARS), expected) << position;
    }
}

TEST(CaretLine, IsCopiedAndMeasured) {
    Editor editor;
    editor.SetText("0123456789\nlast");
    editor.MoveTo({0, 7});
    char buffer[20];
    // The size counts the closing zero: a buffer of 5 takes four characters, and the answer is 5.
    // The whole line gives 10 + 1 = 11, and the tail "789" gives 4.
    EXPECT_EQ(editor.Send(SBM_GETCARETLINE, 5, buffer), 5);
    EXPECT_STREQ(buffer, "0123");
    EXPECT_EQ(editor.Send(SBM_GETCARETLINE, 20, buffer), 11);
    EXPECT_EQ(editor.Send(SBM_GETCARETLINETAIL, 20, buffer), 4);
    EXPECT_STREQ(buffer, "789");
    editor.Send(SBM_MOVECARET, 3, 0);
    // At the line's end the answer is 0, not 1 for the closing zero, but the buffer still gets an
    // empty string.
    EXPECT_EQ(editor.Send(SBM_GETCARETLINETAIL, 20, buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(editor.Send(SBM_LINELENGTH, 0, 0), 10);
    // A position behind the end of the text is answered with the last line, "last".
    EXPECT_EQ(editor.Send(SBM_LINELENGTH, 0, 99), 4);
}

TEST(CaretLine, TheLastLineHandsOutNoEndMark) {
    const struct {
        const char* Text;
        int Column;
        const char *Line, *Tail;
        WORD Chars;
    } cases[] = {
        {"ab", 0, "ab", "ab", MAKEWORD(0, 'a')},
        {"ab", 1, "ab", "b", MAKEWORD('a', 'b')},
        {"ab", 2, "ab", "", MAKEWORD('b', '\r')},
        {"", 0, "", "", MAKEWORD(0, '\r')},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        Editor editor;
        editor.SetText(each.Text);
        editor.MoveTo({0, each.Column});
        // The expected answer is the length with its closing zero, or 0 for an empty text.
        const auto answer = [](const char* text) {
            return *text ? static_cast<int>(std::strlen(text)) + 1 : 0;
        };
        // Filled beforehand, so that an empty result has to be written by the message and cannot
        // be there by chance.
        char buffer[20] = "untouched";
        EXPECT_EQ(editor.Send(SBM_GETCARETLINE, sizeof buffer, buffer), answer(each.Line));
        EXPECT_STREQ(buffer, each.Line);
        EXPECT_EQ(editor.Send(SBM_GETCARETLINETAIL, sizeof buffer, buffer), answer(each.Tail));
        EXPECT_STREQ(buffer, each.Tail);
        // The end mark of the last line does show up as '\r' here, though the two copies above
        // leave it out.
        EXPECT_EQ(editor.Send(SBM_GETCARETCHARS), each.Chars);
    }
}

TEST(CaretLine, OverwritingSparesObjectsAndTheLinesEnd) {
    Editor editor;
    editor.Type("abc");
    editor.Send(SBM_INSERTFIELD2, MAKEWORD(11, FieldAttrVisible), "name");
    editor.Type("de");
    editor.MoveTo({0, 1});
    // Three characters from column 1 would cover "b", "c" and the field, so nothing is written at
    // all. A control character is refused too, while two letters fit in front of the field.
    EXPECT_EQ(editor.Send(SBM_OVERWRITETEXT, 3, "XYZ"), 0);
    EXPECT_EQ(editor.Send(SBM_OVERWRITETEXT, 1, "\4"), 0);
    EXPECT_EQ(editor.Send(SBM_OVERWRITETEXT, 2, "XY"), 1);
    editor.MoveTo({0, 4});
    // Behind the field just "de" is left, so three characters would run over the line's end.
    EXPECT_EQ(editor.Send(SBM_OVERWRITETEXT, 3, "XYZ"), 0);
    EXPECT_EQ(editor.Text(), "aXY\1de");
    EXPECT_EQ(editor.Screen(), editor.Repainted());
}

TEST(CaretLine, PageBreaksAreCountedOnce) {
    Editor editor;
    editor.SetText("one\ntwo\nthree");
    editor.Send(SBM_CARETTOSTART);
    EXPECT_EQ(editor.Send(SBM_TOGGLEPAGEBREAK), 1);
    // The low word is the caret's page counted from 0, the high word the number of pages: the
    // caret has come to the second page of two.
    EXPECT_EQ(editor.Send(SBM_GETPAGEPOS), MAKELONG(1, 2));
    EXPECT_EQ(editor.Screen(), editor.Repainted());
    editor.MoveTo({0, 0});
    EXPECT_EQ(editor.Send(SBM_GETPAGEBREAK), 1);
    EXPECT_EQ(editor.Send(SBM_TOGGLEPAGEBREAK), 0);
    EXPECT_EQ(editor.Send(SBM_GETPAGEPOS), MAKELONG(0, 1));

    editor.Send(SBM_SETTEXTHEIGHT, 1000); // two lines to a page
    editor.Send(SBM_PAGINATE);
    ASSERT_EQ(editor.Send(SBM_GETPAGEPOS), MAKELONG(0, 2));
    editor.Send(SBM_TOGGLEPAGEBREAK);
    // Two lines to a page already made two pages of the three lines. The break takes the place of
    // the automatic one, so the count stays 2 instead of growing to 3.
    EXPECT_EQ(editor.Send(SBM_GETPAGEPOS), MAKELONG(1, 2));
}

TEST(CaretLine, BreaksAreAddedHardenedAndSoftened) {
    Editor editor;
    editor.SetText("one two");
    editor.Send(SBM_SETTEXTWIDTH, 800);
    editor.Send(SBM_SETALLLINEBREAKS, 1);
    // The soft break after "one " has become a hard one, which is why it now appears in the text.
    EXPECT_EQ(editor.Text(), "one \ntwo");
    editor.Send(SBM_REFITCARET);
    EXPECT_EQ(editor.Text(), "one \n\ntwo");
    // Makes the breaks soft again, the added one included, so that the wider text width can join
    // everything into one line.
    editor.Send(SBM_SETALLLINEBREAKS, 0);
    editor.Send(SBM_SETTEXTWIDTH, 8000);
    EXPECT_THAT(editor.Lines(), ElementsAre("one two"));
}

TEST(EndMark, IsAnyPrintableCharacter) {
    Editor editor;
    // The mark is one byte: a higher word does not make a control character or a delete printable.
    for (const WPARAM mark : {int{'#'}, 31, 127, 0x100, 0x17F}) editor.Send(SBM_SETPARAMARK, mark);
    // 0x100 has a low byte of 0 and 0x17F one of 127, so none of the later values may replace the
    // '#'.
    EXPECT_EQ(editor.Send(SBM_GETPARAMARK), '#');
    EXPECT_EQ(LineText(editor.Engine(), ReadLine(editor.Engine(), kLastLine)).View(), "#");
}

} // namespace
} // namespace qvrtc::test
