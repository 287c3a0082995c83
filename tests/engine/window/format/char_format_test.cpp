/*
 * Sets fonts, styles and colours through messages and checks what the characters, the font table
 * and the parent see of them. FontBefore reads a format by moving the caret behind a character,
 * and TypeTwoRuns supplies the text onetwo in two fonts for the tests that need a boundary between
 * runs. Font sizes are in quarter points, so 40 is 10 points.
 */
#include "engine/storage/font_table.h"
#include "tests/harness/editor.h"

#include <gmock/gmock.h>

namespace qvrtc::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

CharFormat Format(const char* face, int size, std::uint8_t style = 0) {
    CharFormat format{.Size = static_cast<std::uint16_t>(size)};
    MbCopy(format.LogFont.lfFaceName, face);
    FontSetStyle(format.LogFont, style);
    return format;
}

// The assertion needs a function that returns void; a failure leaves only this helper, not the
// test that called it.
void SetFont(Editor& editor, std::uint32_t mask, const CharFormat& format) {
    ASSERT_TRUE(editor.Send(SBM_SETFONT, mask, &format));
}

// Face, size and style of the character before a column.
std::tuple<std::string, int, int> FontBefore(Editor& editor, int column) {
    editor.MoveTo({0, column});
    const FontEntry& font = FontGetEntry(editor.Engine(), editor.Send(SBM_GETFONTINDEX));
    EXPECT_EQ(font.Style, editor.Send(SBM_GETCHARSTYLE));
    return {font.Face, font.Size, font.Style};
}

void TypeTwoRuns(Editor& editor) {
    SetFont(editor, kChangeAll, Format("Arial", 40, kStyleItalic));
    editor.Type("one");
    SetFont(editor, kChangeAll, Format("Courier New", 56));
    editor.Type("two");
}

TEST(CharFormatTest, AMaskChangesOnlyWhatItNames) {
    using Font = std::tuple<std::string, int, int>;
    const std::tuple<std::uint32_t, Font, Font> cases[] = {
        {kChangeSize, {"Arial", 80, kStyleItalic}, {"Courier New", 80, 0}},
        {kChangeFace, {"Times New Roman", 40, kStyleItalic}, {"Times New Roman", 56, 0}},
        {kChangeStyle, {"Arial", 40, kStyleBold}, {"Courier New", 56, kStyleBold}},
        {kChangeStyle | kChangeSize, {"Arial", 80, kStyleBold}, {"Courier New", 80, kStyleBold}},
        {kChangeAll & ~kChangeColor,
         {"Times New Roman", 80, kStyleBold},
         {"Times New Roman", 80, kStyleBold}},
    };
    for (const auto& [mask, first, second] : cases) {
        Editor editor;
        TypeTwoRuns(editor);
        // The selection is netw, two characters from the end of the first run and two from the
        // start of the second. Columns 1 and 6 below look at the untouched characters on either
        // side.
        editor.Select({0, 1}, {0, 5});
        SetFont(editor, mask, Format("Times New Roman", 80, kStyleBold));
        const std::size_t fonts = editor.Engine().Store.Fonts.size();
        // The same face in capitals must find the existing entry and not add a font to the table.
        SetFont(editor, mask, Format("TIMES NEW ROMAN", 80, kStyleBold));
        EXPECT_EQ(editor.Engine().Store.Fonts.size(), fonts);

        EXPECT_EQ(FontBefore(editor, 1), Font("Arial", 40, kStyleItalic));
        EXPECT_EQ(FontBefore(editor, 2), first) << mask;
        EXPECT_EQ(FontBefore(editor, 5), second) << mask;
        EXPECT_EQ(FontBefore(editor, 6), Font("Courier New", 56, 0));
    }
}

TEST(CharFormatTest, AColourOutsideTheTableIsTheFirst) {
    Editor editor;
    editor.Send(SBM_SETCHARFORMAT, kKeepStyle, RGB(255, 0, 0));
    EXPECT_EQ(editor.Send<COLORREF>(SBM_GETCOLORENTRY, kCurrentFont), RGB(255, 0, 0));
    // This colour is not in the table, so the text gets index 0 and not the nearest match.
    editor.Send(SBM_SETCHARFORMAT, kKeepStyle, RGB(12, 34, 56));
    EXPECT_EQ(editor.Send(SBM_GETTEXTCOLOR), 0);
}

TEST(CharFormatTest, TheParentHearsOfEachRealChangeOnce) {
    Editor editor;
    TypeTwoRuns(editor);
    SetFont(editor, kChangeSize, Format("", 100));
    editor.Type("big\n");
    editor.Send(SBM_SETALIGNMENT, Alignment::Center);
    editor.Type("centred");
    const auto changesOnMovingTo = [&](TextPosition position) {
        editor.TakeNotifications();
        editor.MoveTo(position);
        // Every move also reports the position, which would hide the format changes looked for
        // here.
        std::erase_if(editor.Notifications,
                      [](WORD code) { return code == SBN_POSITION || code == SBN_POSITIONEND; });
        return editor.Notifications;
    };
    EXPECT_THAT(changesOnMovingTo({0, 8}), ElementsAre(SBN_ALIGNCHANGE));
    EXPECT_THAT(changesOnMovingTo({0, 5}), ElementsAre(SBN_FONTSIZECHANGE));
    EXPECT_THAT(changesOnMovingTo({0, 4}), IsEmpty());
    // The size changes here too, from 56 to 40, but a change of face is reported without a
    // separate one for the size.
    EXPECT_THAT(changesOnMovingTo({0, 3}), ElementsAre(SBN_FONTFACECHANGE, SBN_CHARSTYLECHANGE));
}

TEST(CharFormatTest, TheDefaultFontRestylesTheTextThatUsesIt) {
    Editor editor;
    editor.Type("text");
    const LRESULT height = editor.Send(SBM_GETTEXTHEIGHT);
    LOGFONTA large = Format("Courier New", 0).LogFont;
    large.lfHeight = -41; // 30.75 points, which round up
    editor.Send(WM_SETFONT, Font(CreateFontIndirectA(&large)).Get(), TRUE);

    // A size of 30.75 points would be 123 quarters; rounded up to 31 whole points it is 124.
    EXPECT_EQ(FontBefore(editor, 2), std::tuple("Courier New", 31 * 4, 0));
    EXPECT_GT(editor.Send(SBM_GETTEXTHEIGHT), 2 * height);
    CharFormat format{};
    // Indexes start at 0, so the number of fonts is the first index that is out of range.
    EXPECT_FALSE(editor.Send(SBM_GETFONTENTRY, editor.Engine().Store.Fonts.size(), &format));
    EXPECT_FALSE(editor.Send(SBM_GETFONT, 999));
}

TEST(CharFormatTest, LowResourcesAreReportedOnceForEachNewLow) {
    Editor editor;
    std::vector<LRESULT> reported;
    editor.On[SBN_LOWRESOURCES] = [&] { return reported.emplace_back(editor.Send(SBM_GETNOTIFYWPARAM)); };
    // 25 is not low enough to report. 20 is, 22 is no new low after it, and 18 is. 30 ends the low
    // spell, so 22 is reported the second time.
    for (const int percent : {25, 20, 22, 18, 30, 22}) FontReportResources(editor.Engine(), percent);
    EXPECT_THAT(reported, ElementsAre(20, 18, 22));
}

} // namespace
} // namespace qvrtc::test
