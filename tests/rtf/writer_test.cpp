/*
 * Drives the RTF writer through window messages and compares the exact text that comes out. Most
 * tests pass a list of messages to Written, which wraps them in a begin and an end message,
 * collects the document from memory or from a file, and strips the frame around it. The tests on
 * failing files and unfinished documents send their messages themselves, since Written expects
 * each one to succeed.
 */
#include "host/vm/diagnostics.h"
#include "support/gdi.h"
#include "support/global_memory.h"
#include "tests/harness/surroundings.h"
#include "tests/rtf/converter.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace qvrtc::test {
namespace {

// The constructor is implicit and its parameter optional, so a list can mix bare codes with pairs
// of a code and a number or pointer. A pointer is kept as a mere LPARAM, and what it points to
// must outlive the call to Written.
struct Message {
    template <class T = LPARAM>
    Message(UINT code, T parameter = {}) : Code(code), Parameter(ToParam(parameter)) {}

    UINT Code;
    LPARAM Parameter;
};

// What the messages put between the start and the end of a document.
std::string Written(const std::vector<Message>& messages, WORD mode = IXM_MODE_MEMORY) {
    std::string text;
    // In memory mode the document arrives as a handle in this notification, which has to come
    // before the end message returns, as text is examined right after it. In file mode a
    // notification of another kind fails the test.
    const Converter converter([&](UINT code, LRESULT value) {
        EXPECT_EQ(code, IXN_MEMORYDONE);
        if (code == IXN_MEMORYDONE) text = GlobalText(GlobalBlock(FromParam<HGLOBAL>(value)).Get());
        return 0;
    });
    EXPECT_EQ(Send(converter.Window(), IXM_BEGINDOC, mode, "output.rtf"), 1);
    for (const Message& message : messages)
        EXPECT_EQ(Send(converter.Window(), message.Code, mode, message.Parameter), 1) << message.Code;
    EXPECT_EQ(Send(converter.Window(), IXM_ENDDOC, mode), 1);
    if (mode != IXM_MODE_MEMORY) text = FileContents("output.rtf");

    // Every document names the code page of the process that wrote it.
    const std::string kStart = "{\\rtf1\\ansi\\ansicpg" + std::to_string(GetACP());
    // Returning the whole text with a prefix makes the caller's comparison fail and show what was
    // written.
    if (!text.starts_with(kStart) || !text.ends_with('}')) return "no frame: " + text;
    // The 1 is for the closing brace: "{\rtf1\ansi\ansicpg1252{\par}}" gives "{\par}".
    return text.substr(kStart.size(), text.size() - kStart.size() - 1);
}

// A size of 20 comes out as \fs20 and a colour of -1 leaves out \cf. The run points into the
// caller's text without owning it.
RtfRun RunOf(std::string_view text) {
    return {.Size = 20, .Color = -1, .Text = text.data(), .Length = text.size()};
}

TEST(RtfWriter, BreaksLinesOnlyInAFile) {
    const std::vector<Message> messages = {
        IXM_WRITEFONTTABLE, IXM_ENDFONTTABLE, IXM_WRITECOLORTABLE, IXM_ENDCOLORTABLE, IXM_WRITESTYLESHEET,
        IXM_ENDSTYLESHEET,  IXM_WRITEINFO,    IXM_ENDINFO,         IXM_WRITEHEADER,   IXM_ENDHEADER,
        IXM_WRITEPAR,       IXM_WRITELINE,    IXM_WRITETAB,        IXM_WRITEPAGE,     IXM_WRITETROWD,
        IXM_WRITEINTBL,     IXM_WRITECELL,    IXM_WRITEROW};
    EXPECT_EQ(
        Written(messages),
        R"({\fonttbl}{\colortbl}{\stylesheet}{\info}{\header}{\par}{\line}\tab\page\trowd\intbl\cell\row)");
    // A break goes before each of the four tables and before \par, \page, \trowd and \intbl, but
    // not before \header, \line, \tab, \cell or \row. The one for \par falls inside its group. RTF
    // readers skip such breaks.
    EXPECT_EQ(
        Written(messages, IXM_MODE_FILE),
        "\r\n{\\fonttbl}\r\n{\\colortbl}\r\n{\\stylesheet}\r\n{\\info}{\\header}{\r\n\\par}{\\line}\\tab"
        "\r\n\\page\r\n\\trowd\r\n\\intbl\\cell\\row");
}

TEST(RtfWriter, WritesNumbersInTheWidthOfTheirWord) {
    // Some words take a signed 16-bit number, so 65176 becomes 65176 - 65536 = -360, while \paperw
    // is unsigned and turns -1 into 65535. \s keeps the low word of 0x10002, which is 2, and \vern
    // keeps all of 262367.
    EXPECT_EQ(Written({{IXM_WRITELI, -360},
                       {IXM_WRITECELLX, 65176},
                       {IXM_WRITEPAPERW, -1},
                       {IXM_WRITESTYLE, 0x10002},
                       {IXM_WRITEVERN, 262367},
                       {IXM_WRITELANDSCAPE, kRtfLandscapeOff},
                       {IXM_WRITELANDSCAPE, 1}}),
              R"(\li-360\cellx-360\paperw65535\s2{\vern262367}\landscape0\landscape)");
}

TEST(RtfWriter, WritesTableEntriesAndInformation) {
    const RtfFontDef font{3, RtfFamily::Modern, 5, "A{\xE9}\\"};
    // The first colour sent has index 2, so two bare semicolons stand in for entries 0 and 1.
    // Index 3 then follows directly, which shows that the writer counts the entries within a
    // document.
    const RtfColorDef third{2, RGB(1, 2, 3)}, fourth{3, RGB(255, 0, 0)};
    // The members set to -1 leave no control word behind, whereas the font number 0 is written as
    // \f0.
    const RtfStyleDef style{1, 0,     kRtfBold | kRtfUnderline, RtfAlignment::Justify, 0, -1, -1, 2, 10, -1,
                            4, "Body"};
    // The byte E9 is escaped in a title but goes out raw in the font name above, and the tab
    // passes unchanged in the title.
    const RtfString title{5, "\xE9{\\\tx"};
    // Seconds of -1 are left out, but minutes of 0 are written.
    const RtfDate date{1999, 12, 31, 23, 0, -1};
    EXPECT_EQ(Written({{IXM_WRITEFONT, &font}}), "{\\f3\\fmodern\\fcharset0 A\\{\xE9\\}\\\\;}");
    EXPECT_EQ(Written({{IXM_WRITECOLOR, &third}, {IXM_WRITECOLOR, &fourth}}),
              R"(;;\red1\green2\blue3;\red255\green0\blue0;)");
    EXPECT_EQ(Written({{IXM_WRITESTYLEDEF, &style}}), R"({\s1\b\ul\qj\f0\snext2\li10 Body})");
    EXPECT_EQ(Written({{IXM_WRITETITLE, &title}, {IXM_WRITEPRINTIM, &date}}),
              "{\\title \\'e9\\{\\\\\tx}{\\printim\\yr1999\\mo12\\dy31\\hr23\\min0}");
}

// A reader takes a font that names none to be in the document's code page, which its text need not be in.
TEST(RtfWriter, NamesTheCharacterSetOfEveryFont) {
    // DEFAULT_CHARSET is not written as such: it is replaced by the character set of the process's
    // code page, here 0 and in the double-byte test 128.
    const RtfFontDef fonts[] = {{0, RtfFamily::Roman, 1, "D", DEFAULT_CHARSET},
                                {1, RtfFamily::Swiss, 1, "G", GREEK_CHARSET},
                                {2, RtfFamily::Roman, 1, "C", RUSSIAN_CHARSET},
                                {3, RtfFamily::Decor, 1, "S", SYMBOL_CHARSET}};
    EXPECT_EQ(Written({{IXM_WRITEFONT, &fonts[0]},
                       {IXM_WRITEFONT, &fonts[1]},
                       {IXM_WRITEFONT, &fonts[2]},
                       {IXM_WRITEFONT, &fonts[3]}}),
              R"({\f0\froman\fcharset0 D;}{\f1\fswiss\fcharset161 G;}{\f2\froman\fcharset204 C;})"
              R"({\f3\fdecor\fcharset2 S;})");
}

TEST(RtfWriter, WritesARunWithItsFormatAndEscapes) {
    // CR LF becomes \par and a lone LF becomes \line. \loch and \hich mark a change between bytes
    // below and above 7F, so E9 and E8 share a single \hich.
    RtfRun run = RunOf("a{b}\\\xE9\xE8\r\n\n~");
    EXPECT_EQ(Written({{IXM_WRITETEXT, &run}}),
              R"({\f0\fs20\up0\dn0 \loch\af0 a\{b\}\\\hich\af0 \'e9\'e8\loch\af0 \par \line ~})");

    run = RunOf("x\xE9");
    run.Flags = kRtfItalic | kRtfBold | kRtfStrike | kRtfHidden;
    run.Font = -1;
    run.Color = 4;
    run.Lower = 6;
    run.OmitCharClass = 1;
    const std::string words = R"(\b\i\strike\v\fs20\cf4\dn6 x\'e9)";
    // The same run sits differently in each message: \tab goes inside its group and \cell after
    // it, while the header and the field instruction enclose the group in one of their own.
    EXPECT_EQ(Written({{IXM_WRITETAB, &run}}), "{" + words + "\\tab}");
    EXPECT_EQ(Written({{IXM_WRITECELL, &run}}), "{" + words + "}\\cell");
    EXPECT_EQ(Written({{IXM_WRITEHEADERL, &run}}), "{\\headerl{" + words + "}}");
    EXPECT_EQ(Written({{IXM_WRITEFLDINST, &run}}), "{\\*\\fldinst{" + words + "}}");
}

// Needs a process whose code page is 932. The trail bytes 5C, 7B and 7D equal a backslash and the
// braces, and written plainly they would be read as RTF syntax, so both bytes of a pair are
// written in hex. In the run, B1 is a character by itself and the final 83 is a lead byte without
// a trail, so both fall under \hich.
TEST(RtfWriterDbcs, EscapesPairsAndNamesTheCodePage) {
    const RtfFontDef japanese{0, RtfFamily::Nil, 2, "\x95\\", SHIFTJIS_CHARSET};
    const RtfFontDef other{1, RtfFamily::Swiss, 1, "A", ANSI_CHARSET};
    const RtfFontDef unnamed{2, RtfFamily::Swiss, 1, "B", DEFAULT_CHARSET};
    const RtfRun run = RunOf("\x83\\a\xB1\x83");
    const RtfString title{4, "\x81{\x81}"};
    EXPECT_EQ(
        Written({{IXM_WRITEFONT, &japanese},
                 {IXM_WRITEFONT, &other},
                 {IXM_WRITEFONT, &unnamed},
                 {IXM_WRITETEXT, &run},
                 {IXM_WRITETITLE, &title}}),
        R"({\f0\fnil\fcharset128 \'95\'5c;}{\f1\fswiss\fcharset0 A;}{\f2\fswiss\fcharset128 B;})"
        R"({\f0\fs20\up0\dn0 \dbch\af0 \'83\'5c\loch\af0 a\hich\af0 \'b1\'83}{\title \'81\'7b\'81\'7d})");
}

TEST(RtfWriter, WritesABitmapAsAMetafile) {
    const Bitmap bitmap(CreateBitmap(16, 2, 1, 1, "\xF0\x0F\x0F\xF0"));
    // ScaleY has its word, \picscaley50, while the horizontal scale left at zero has none. The
    // comparison covers the beginning alone, not the bitmap's bits.
    const RtfPicture picture{
        .Bitmap = bitmap.Get(), .GoalWidth = 3, .GoalHeight = 4, .PicWidth = 1, .PicHeight = 2, .ScaleY = 50};
    EXPECT_THAT(Written({{IXM_WRITEPICT, &picture}}),
                testing::StartsWith(
                    R"({\pict\wmetafile8\picw1\pich2\picwgoal3\pichgoal4 \picscaley50 010009000003)"));
}

TEST(RtfWriter, IgnoresTheNumbersThatPairWithNoMessage) {
    // A message that the writer knows returns 1 in Written; these must return 0 and raise no
    // notification.
    const Converter converter([](UINT code, LRESULT) {
        ADD_FAILURE() << code;
        return 0;
    });
    for (const UINT message : {1028, 1037, 1041, 1053, 1089, 1098, 1118})
        EXPECT_EQ(Send(converter.Window(), message, IXM_MODE_MEMORY), 0);
}

TEST(RtfWriter, ReportsAFileThatCannotBeMadeOrWritten) {
    int errors = 0;
    const Converter converter([&](UINT code, LRESULT) { return errors += code == IXN_WRITEERROR; });
    const auto send = [&](UINT message, auto lParam) {
        return Send(converter.Window(), message, IXM_MODE_FILE, lParam);
    };
    EXPECT_EQ(send(IXM_BEGINDOC, "no\\such\\folder.rtf"), 0);

    // The fault is set after the first failure, which needs none, and lasts to the end of the
    // test.
    const ScopedVmFault fault(VmFault::FileWrite);
    // Beginning succeeds in spite of the fault because output is buffered. A small document meets
    // the error at its end, while 100,000 characters overflow the buffer and fail in the text
    // message already.
    EXPECT_EQ(send(IXM_BEGINDOC, "small.rtf"), 1);
    EXPECT_EQ(send(IXM_ENDDOC, 0), 0) << "the last flush";

    const std::string text(100'000, 'x');
    const RtfRun run = RunOf(text);
    EXPECT_EQ(send(IXM_BEGINDOC, "large.rtf"), 1);
    EXPECT_EQ(send(IXM_WRITETEXT, &run), 0);
    EXPECT_EQ(send(IXM_ENDDOC, 0), 0);
    // One for the bad path, one for the small file's end, and two for the large file's text and
    // end.
    EXPECT_EQ(errors, 4);
}

TEST(RtfWriter, AnUnfinishedDocumentLeavesTheEarlierFileAndNothingElse) {
    CreateDirectoryA("unfinished", nullptr);
    PutFile("unfinished\\doc.rtf", "earlier");
    {
        const Converter converter([](UINT, LRESULT) { return 0; });
        // Long enough to make the writer put data on disk before the document ends.
        const std::string text(100'000, 'x');
        const RtfRun run = RunOf(text);
        // ASSERT, because if nothing had been begun or written, the checks below would pass
        // without testing anything.
        ASSERT_EQ(Send(converter.Window(), IXM_BEGINDOC, IXM_MODE_FILE, "unfinished\\doc.rtf"), 1);
        ASSERT_EQ(Send(converter.Window(), IXM_WRITETEXT, IXM_MODE_FILE, &run), 1);
    }
    EXPECT_EQ(FileContents("unfinished\\doc.rtf"), "earlier");
    // The converter is gone by now without an end message, so a temporary file left behind would
    // show up here.
    EXPECT_THAT(FilesIn("unfinished"), testing::ElementsAre("doc.rtf"));
}

} // namespace
} // namespace qvrtc::test
