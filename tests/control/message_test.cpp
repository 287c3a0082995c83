/*
 * Sends the control standard edit messages and its own RTCM messages and checks answers,
 * selections and buffer contents. Tests put the caret somewhere first, because many messages work
 * on the caret or its line and take no position. Messages that fill a buffer are tried with
 * several sizes, with filler bytes showing where writing stopped. The last test sweeps whole
 * ranges of messages with nothing passed.
 */
#include "qvrtc/char_format.h"
#include "tests/control/control_fixture.h"

#include <cstring>
#include <vector>

namespace qvrtc::test {
namespace {

using Messages = ControlTest;

TEST_F(Messages, EditMessagesWorkOnTheSelectionAndTheCaretLine) {
    OpenWith(R"(first\par second line)");
    // Column comes first, then line, both from 0: the caret goes before the "e" of "second".
    Tell(RTCM_SETCARETPOS, 1, 1);
    Tell(EM_SETSEL, 0, MAKELONG(0, 5));
    EXPECT_EQ(Tell(EM_GETSEL), MAKELONG(0, 5));
    EXPECT_EQ(Tell(EM_LINEFROMCHAR, 0), 1);
    EXPECT_EQ(Tell(EM_LINELENGTH, 0), 11);
    // This message counts lines from 1, so 1 is "first", while EM_LINEFROMCHAR above counts from 0
    // and answers 1 for the second line.
    EXPECT_EQ(Tell(RTCM_LINELENGTH, 0, 1), 5);
    EXPECT_EQ(Tell(EM_GETLINECOUNT), 2);

    char buffer[16] = "untouched";
    EXPECT_EQ(Tell(WM_GETTEXT, 0, buffer), 0);
    EXPECT_STREQ(buffer, "untouched");
    // The size includes the terminator, so 4 leaves room for three characters, and they start at
    // the caret, not at the line's beginning.
    EXPECT_EQ(Tell(WM_GETTEXT, 4, buffer), 3);
    EXPECT_STREQ(buffer, "eco");
    // The buffer still begins with "ec", which read as a size word is 25445, so the line is
    // written whole.
    EXPECT_EQ(Tell(EM_GETLINE, 0, buffer), 11);
    EXPECT_STREQ(buffer, "second line");

    LONG line = 0, column = 0;
    const PositionQuery query{&line, &column, nullptr, nullptr, 2};
    Tell(RTCM_GETPOSITION, 0, &query);
    EXPECT_EQ(std::pair(line, column), std::pair(2L, 2L));

    Tell(RTCM_CLEARSELECTION);
    EXPECT_EQ(Tell(RTCM_GETUNDOTYPE), 0);
    // With the selection cleared first, this inserts at the caret and replaces nothing.
    Tell(EM_REPLACESEL, 0, "X");
    EXPECT_EQ(Text(), "first\nsXecond line");
    EXPECT_GT(Tell(RTCM_GETUNDOTYPE), 0);
    Tell(EM_UNDO);
    EXPECT_EQ(Text(), "first\nsecond line");
}

TEST_F(Messages, TheCaretLineIsTheUsersTextAlone) {
    OpenWith(R"(first\par last)");
    const std::pair<int, std::string> kCases[] = {{0, "first"}, {1, "last"}};
    for (const auto& [line, expected] : kCases) {
        Tell(RTCM_SETCARETPOS, 2, line);
        char buffer[16] = "untouched";
        // The answer counts the terminator: 6 for "first" and 5 for "last". The line that ends in
        // a paragraph break and the one that ends the document must come back in the same form.
        EXPECT_EQ(Tell(RTCM_GETCARETLINE, sizeof buffer, buffer), std::ssize(expected) + 1);
        EXPECT_EQ(buffer, expected);
    }
}

// An edit field's caller writes the buffer's size into its first word, and nothing goes past it; the line is
// terminated only where there is room. A caller that sized the buffer from the line's length leaves a 0 there
// and gets the whole line, terminated.
TEST_F(Messages, EmGetLineServesBothKindsOfCaller) {
    OpenWith(R"(first line is longer)");
    // Answer counts characters without the terminator. The line has 20, so size 20 is filled
    // exactly and left unterminated, and 21 has room for the zero. At size 1, "f" and a zero cover
    // the two bytes the size word itself took up. The explicit lengths keep the embedded zero in
    // the string.
    const struct {
        WORD Size;
        std::string Written;
        int Answer;
    } kCases[] = {
        {0, {"first line is longer\0", 21}, 20},
        {1, {"f\0", 2}, 1},
        {4, "firs", 4},
        {20, "first line is longer", 20},
        {21, {"first line is longer\0", 21}, 20},
    };
    for (const auto& each : kCases) {
        std::string buffer(32, '#');
        std::memcpy(buffer.data(), &each.Size, sizeof each.Size);
        EXPECT_EQ(Tell(EM_GETLINE, 0, buffer.data()), each.Answer) << each.Size;
        // Comparing all 32 bytes catches a single byte written too far, as the rest must still be
        // filler.
        EXPECT_EQ(buffer, each.Written + std::string(32 - each.Written.size(), '#')) << each.Size;
    }

    // A vector of char starts zeroed, so its first word is the 0 that asks for the whole line.
    std::vector<char> sized(Tell(EM_LINELENGTH) + 1);
    EXPECT_EQ(Tell(EM_GETLINE, 0, sized.data()), 20);
    EXPECT_STREQ(sized.data(), "first line is longer");
}

TEST_F(Messages, SelectionCommandsMarkTheirStretch) {
    OpenWith(R"(one two\par three four)");
    const struct {
        UINT Message;
        int Column, Line;
        const char* Selected;
    } kCases[] = {
        {RTCM_SELECTALL, 0, 0, "one two\r\nthree four"},
        {RTCM_SELECTLINE, 0, 0, "three four"},
        {RTCM_SELECTWORD, 0, 0, "four"},
        {RTCM_SELECTFROMSTART, 2, 1, "one two\r\nth"},
        {RTCM_SELECTTOEND, 4, 0, "two\r\nthree four"},
        {RTCM_SELECTTOEND, 2, 1, "ree four"},
        {RTCM_SELECTTOLINEEND, 7, 0, "our"},
        {RTCM_SELECTLINEHEAD, 3, 0, "one"},
    };
    for (const auto& each : kCases) {
        Tell(RTCM_SETCARETPOS, 7, 1);
        Tell(each.Message, each.Column, each.Line);
        EXPECT_EQ(String("rtcSelectedText"), each.Selected) << each.Message;
    }
}

TEST_F(Messages, RtfCopiesStayInsideTheirBuffers) {
    Open();
    EXPECT_EQ(Tell(RTCM_GETDOCUMENTRTFSIZE), 0);
    EXPECT_EQ(Tell(RTCM_GETSELRTFSIZE), 0);
    EXPECT_EQ(Tell(RTCM_PASTERTF, 0, Rtf("some text").c_str()), 9);

    // One byte more than the reported size is allocated. It must keep its filler, so the size has
    // to cover everything the copy writes.
    std::string whole(Tell(RTCM_GETDOCUMENTRTFSIZE) + 1, '#');
    Tell(RTCM_COPYDOCUMENTRTF, 0, whole.data());
    EXPECT_THAT(whole.c_str(), testing::HasSubstr("some text"));
    EXPECT_EQ(whole.back(), '#');

    Tell(RTCM_SELECTALL);
    std::string part = "########";
    // Size 0 leaves the buffer alone. Size 6 gives five characters and a terminator, and the two
    // bytes behind them stay as they were.
    for (const auto& [size, expected] : {std::pair<DWORD, std::string>{0, part}, {6, {"{\\rtf\0##", 8}}}) {
        const TextBuffer buffer{part.data(), size};
        Tell(RTCM_COPYRTF, 0, &buffer);
        EXPECT_EQ(part, expected);
    }
}

TEST_F(Messages, AFontSetInPointsReadsBack) {
    OpenWith("text");
    Tell(RTCM_SELECTALL);
    const LOGFONTA font{.lfHeight = -20, .lfFaceName = "Liberation Mono"};
    Tell(RTCM_SETLOGFONT, 0, &font);
    Tell(RTCM_SETCHARFORMAT, kStyleItalic, RGB(0, 0, 255));

    // Size has to be filled in before the call; one byte short is refused with -1.
    ControlCharFormat format{.Size = sizeof format - 1};
    EXPECT_EQ(Tell(RTCM_GETCHARFORMAT, 0, &format), -1);
    format.Size = sizeof format;
    EXPECT_EQ(Tell(RTCM_GETCHARFORMAT, 0, &format), 1);
    EXPECT_STREQ(format.FaceName, "Liberation Mono");
    EXPECT_EQ(DWORD{format.Style}, kStyleItalic);
    EXPECT_EQ(COLORREF{format.Color}, RGB(0, 0, 255));
    // RTF states font sizes in half points, so 20 points must appear as 40.
    EXPECT_THAT(String("rtcCopyRTF"), testing::HasSubstr("\\fs40"));
}

TEST_F(Messages, EveryMessageSurvivesEmptyParameters) {
    OpenWith(RtfField("a") + " text");
    // These would open a dialog and wait for input, which would hang the loop below. A new message
    // of that kind inside either range belongs here too.
    const std::vector<UINT> modal{
        RTCM_FIND,          RTCM_REPLACE, RTCM_PROPERTIES, RTCM_GENERALPROPERTIES, RTCM_NEWCOMPUTEFIELD,
        RTCM_INSERTDOCUMENT};
    for (const auto& [first, last] :
         {std::pair<UINT, UINT>{RTCM_INSERTDOCUMENT, RTCM_REPLACE}, {GSM_PRINT, GSM_TESTCOLUMNS}})
        for (UINT message = first; message <= last; ++message)
            if (std::ranges::find(modal, message) == modal.end()) Tell(message);
    Tell(WM_GETMINMAXINFO);
    Tell(RTCM_NEWDOCUMENT);
    // Typing into a new document shows that the control still works after the sweep.
    Type("alive");
    EXPECT_EQ(Text(), "alive");
}

} // namespace
} // namespace qvrtc::test
