/*
 * Feeds small RTF documents to a converter window and compares the notifications it sends back
 * with the expected text, tables, formats and pictures. Read delivers a document by file or from
 * memory and returns the window's answer; the listener given to it runs while that message is
 * being handled. Notes, PlainText and Runs wrap Read with listeners that each gather one view of
 * the notifications, and Describe and TextOf turn the data behind a notification into strings
 * while it still exists. The RtfReader tests expect text as in code page 1252, the RtfReaderDbcs
 * tests double-byte text as in 932.
 */
#include "host/vm/diagnostics.h"
#include "support/gdi.h"
#include "support/global_memory.h"
#include "support/metafile.h"
#include "tests/harness/surroundings.h"
#include "tests/rtf/converter.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

namespace qvrtc::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using Transcript = std::vector<std::string>;

enum class Source { File, Memory };

// Each call makes its own converter, so no state passes from one document to the next. The memory
// message gets just a pointer and no length, so a document for it must not contain a null byte.
LRESULT Read(const std::string& rtf, Source source, Converter::Listener listener) {
    const Converter converter(std::move(listener));
    if (source == Source::Memory) return Send(converter.Window(), IXM_READMEMORY, 0, rtf.c_str());
    PutFile("input.rtf", rtf);
    return Send(converter.Window(), IXM_READFILE, 0, "input.rtf");
}

// An empty run may carry a null Text, and building a std::string from a null pointer is undefined,
// so "" stands in for it.
std::string TextOf(const RtfRun& run) {
    return {run.Text ? run.Text : "", run.Length};
}

// The comma goes in front of each number but the first, so {1, 255} gives "1,255". The 64-bit
// element type takes signed and unsigned 32-bit fields alike without a narrowing error in the
// braces.
std::string Numbers(std::initializer_list<std::int64_t> numbers) {
    std::string text;
    for (const std::int64_t number : numbers) text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

// A notification as one string: its code, and its value in the form that the code has.
std::string Note(UINT code, const std::string& value = "") {
    return std::to_string(code) + ":" + value;
}

// The code decides whether value is a pointer to a struct or the number itself, so a code under
// the wrong case would read through a bad pointer. Call it from inside the listener, while the
// struct is still there. Codes without a case give "", which Note shows as the bare code and a
// colon.
std::string Describe(UINT code, LRESULT value) {
    switch (code) {
    case IXN_TEXT:
    case IXN_ENDHEADERL: return TextOf(*FromParam<const RtfRun*>(value));
    case IXN_FONT: {
        const auto& font = *FromParam<const RtfFontDef*>(value);
        return Numbers({font.Number, int(font.Family), font.CharSet}) + " " +
               std::string(font.Name, font.NameLength);
    }
    case IXN_COLOR:
        return Numbers(
            {FromParam<const RtfColorDef*>(value)->Index, FromParam<const RtfColorDef*>(value)->Color});
    case IXN_STYLEDEF: {
        const auto& style = *FromParam<const RtfStyleDef*>(value);
        return Numbers({style.Number, style.Flags, int(style.Alignment), style.Size, style.BasedOn,
                        style.RightIndent}) +
               " " + std::string(style.Name, style.NameLength);
    }
    case IXN_TITLE:
        return {FromParam<const RtfString*>(value)->Text, FromParam<const RtfString*>(value)->Length};
    case IXN_CREATIM:
    case IXN_REVTIM: {
        const auto& date = *FromParam<const RtfDate*>(value);
        return Numbers({date.Year, date.Month, date.Day, date.Hour, date.Minute, date.Second});
    }
    case IXN_LI:
    case IXN_RI:
    case IXN_SL:
    case IXN_PAPERW:
    case IXN_LANDSCAPE:
    case IXN_VERN:
    case IXN_TQR: return std::to_string(value);
    default: return "";
    }
}

// The notifications of a document with this content, but for those of progress.
Transcript Notes(const std::string& content) {
    Transcript notes;
    // The content follows \rtf1 directly, so it has to begin with a backslash, a brace or a space;
    // a letter or digit would become part of that control word. The same holds for Runs.
    Read("{\\rtf1" + content + "}", Source::File, [&](UINT code, LRESULT value) {
        if (code != IXN_PROGRESS) notes.push_back(Note(code, Describe(code, value)));
        return 0;
    });
    return notes;
}

std::string PlainText(const std::string& rtf, Source source) {
    std::string text;
    // The listener answers 0 throughout, so a result other than 0 means that the read itself
    // failed.
    EXPECT_EQ(0, Read(rtf, source, [&](UINT code, LRESULT value) {
                  if (code == IXN_TEXT) text += TextOf(*FromParam<const RtfRun*>(value));
                  if (code == IXN_PAR) text += '\n';
                  if (code == IXN_TAB) text += '\t';
                  // With an answer of 0, a refused document would otherwise look just like an
                  // empty one.
                  if (code == IXN_NOTRTF) text += "not RTF";
                  return 0;
              }));
    return text;
}

// The runs that have text; the text itself is gone by then.
std::vector<RtfRun> Runs(const std::string& content, Source source = Source::File) {
    std::vector<RtfRun> runs;
    Read("{\\rtf1" + content + "}", source, [&](UINT code, LRESULT value) {
        // The struct is copied, but its Text pointer is stale once the listener returns; tests may
        // look at the format fields and not at the text. Empty runs, such as the one between two
        // \par words, are left out so that the indexes match the visible pieces of text.
        if (code == IXN_TEXT && FromParam<const RtfRun*>(value)->Length)
            runs.push_back(*FromParam<const RtfRun*>(value));
        return 0;
    });
    return runs;
}

TEST(RtfReader, FindsTheSameTextInAFileAndInMemory) {
    // Some cases hinge on exact byte counts. After "\bin4 " the four bytes "}}{\" are skipped,
    // which leaves "b}" and so the text "ab"; a count past the end of the data just ends the text.
    // In "\zz-12  x" the first space ends the word and the second is text. "\li-y" has no digits
    // after the minus, so "-y" is text.
    const std::pair<std::string, std::string> cases[] = {
        {R"({\rtf1 Hello})", "Hello"},
        {"\r\n{\\rtf1\\f1\\'e9t\\'E9}", "\xE9t\xE9"},
        {"{\\rtf1 a\\par\nHello\r\n wor\rld}", "a\nHello world"},
        {"{\\rtf1 a\tb\t c\\tab d}", "a\tb\t c\td"},
        {"{\\rtf1 one\\\ntwo}", "one\ntwo"},
        {R"({\rtf1{\b a}; rest})", "a; rest"},
        {R"({\rtf1{\b one} {\i two}{x}})", "one twox"},
        {R"({\rtf1 \{\}\\\~a\-b\_ c})", "{}\\ ab c"},
        {R"({\rtf1\u8364?\u233\'e9\zz-12  x\li-y})", "\x80\xE9 x-y"},
        {R"({\rtf1\s1 a\deff0 b\row c\cellx9 d{\header e}{\pntext f}})", "abcdef"},
        {R"({\rtf1 a\bin4 }}{\b})", "ab"},
        {R"({\rtf1 a\bin2000000000 b})", "a"},
        {R"({\rtf1 a\'zz b\'e)", "azz b"},
        {R"({\rtf1 {\bkmkstart mark}a{\headerl b{c}}{\info d{e}}{\pict 00{01}}})", "a"},
        {R"({\rtf1{\caps abc}{\scaps Def}})", "ABCDEF"},
        {R"({\rtf1 a}b})", "a"},
        {R"({\rtf1 {cut off\)", "cut off"},
    };
    for (const auto& [rtf, text] : cases) {
        EXPECT_EQ(PlainText(rtf, Source::File), text) << rtf;
        EXPECT_EQ(PlainText(rtf, Source::Memory), text) << rtf;
    }
}

TEST(RtfReader, LosesNothingAtTheSeamsOfItsFileBuffer) {
    // An odd length, so that each kind of token comes to lie across a seam.
    const std::string piece = R"(\'e9\li-12 a\\\par )";
    std::string rtf = "{\\rtf1 ", expected;
    // The piece is 19 bytes long and is repeated 65536 times. As 19 shares no factor with a power
    // of two, a buffer of such a size up to 64 KiB has its seams at all 19 offsets within the
    // piece. The outer group stays open, and the read must still answer 0.
    while (rtf.size() < piece.size() * 0x10000) {
        rtf += piece;
        expected += "\xE9"
                    "a\\\n";
    }
    // A plain comparison keeps a mismatch from printing two strings of 262144 bytes each.
    EXPECT_TRUE(PlainText(rtf, Source::File) == expected);
}

TEST(RtfReader, ReportsTheTables) {
    EXPECT_THAT(Notes(R"({\fonttbl{\f0\froman Times;}}Hello\par)"),
                ElementsAre(Note(IXN_FONTTABLE), Note(IXN_FONT, "0,3,0 Times;"), Note(IXN_ENDFONTTABLE),
                            Note(IXN_TEXT, "Hello"), Note(IXN_PAR)));
    // Family and character set start afresh for each font: after "1,1,128" font 2 gets "2,0,0".
    // The \falt name stays out of the font's own name, and the last font is reported at the end of
    // its group though it has no semicolon.
    EXPECT_THAT(Notes(R"({\fonttbl\f1\fswiss\fcharset128 A;\f2 B;{\f3\ftech{\*\panose 02}C D{\falt E};})"
                      "\n\t{\\f4 F}}"),
                ElementsAre(Note(IXN_FONTTABLE), Note(IXN_FONT, "1,1,128 A;"), Note(IXN_FONT, "2,0,0 B;"),
                            Note(IXN_IGNORABLE), Note(IXN_ENDIGNORABLE), Note(IXN_FONT, "3,6,0 C D;"),
                            Note(IXN_FONT, "4,0,0 F"), Note(IXN_ENDFONTTABLE)));
    // Empty entries are not reported but still take an index: the leading semicolon is 0 and the
    // doubled one is 2, so the colours are 1 and 3. Red is the low byte: 1 + 2 * 256 + 3 * 65536 =
    // 197121.
    EXPECT_THAT(Notes(R"({\colortbl ;\red255\green0\blue0 ;;\red1\green2\blue3;})"),
                ElementsAre(Note(IXN_COLORTABLE), Note(IXN_COLOR, "1,255"), Note(IXN_COLOR, "3,197121"),
                            Note(IXN_ENDCOLORTABLE)));
    // The fields are number, flags, alignment, size, base style and right indent. A missing
    // \sbasedon gives -1, since 0 could be a style, and \ri-5 arrives as 5 with its sign turned.
    // Unlike a font name, a style name loses its semicolon.
    EXPECT_THAT(Notes(R"({\stylesheet{\s2\b\qc\fs30\ri-5\sbasedon1 Head line;}{\s3 Body;}})"),
                ElementsAre(Note(IXN_STYLESHEET), Note(IXN_STYLEDEF, "2,2,3,30,1,5 Head line"),
                            Note(IXN_STYLEDEF, "3,0,0,0,-1,0 Body"), Note(IXN_ENDSTYLESHEET)));
}

TEST(RtfReader, ReportsInformationAndNumbers) {
    // The semicolon in a title is text, and date parts that are not given are 0. The version 70000
    // does not fit in 16 bits and must come through whole.
    EXPECT_THAT(
        Notes(
            R"({\info{\title Caf\u233\'e9; x}{\creatim\yr1999\mo2\dy3\hr4\min5\sec6}{\revtim\yr2000}{\vern70000}})"),
        ElementsAre(Note(IXN_INFO), Note(IXN_TITLE, "Caf\xE9; x"), Note(IXN_CREATIM, "1999,2,3,4,5,6"),
                    Note(IXN_REVTIM, "2000,0,0,0,0,0"), Note(IXN_VERN, "70000"), Note(IXN_ENDINFO)));

    // \tqr has no value, so the slot still holds that of \ri.
    EXPECT_THAT(Notes(R"(\landscape\paperw65176\li65176\ri-720\tqr\pard)"),
                ElementsAre(Note(IXN_LANDSCAPE, "0"), Note(IXN_PAPERW, "65176"), Note(IXN_LI, "-360"),
                            Note(IXN_RI, "720"), Note(IXN_TQR, "720"), Note(IXN_SL, "0"), Note(IXN_QL),
                            Note(IXN_PARD)));
}

TEST(RtfReader, EndsEachDestinationWithItsOwnGroup) {
    // Text in an ignorable group is still reported, between the two marks of that group. The text
    // of \headerl comes with its end notification instead of as IXN_TEXT.
    EXPECT_THAT(Notes(R"({\b a{\*\x b}c}{\headerl left})"),
                ElementsAre(Note(IXN_TEXT, "a"), Note(IXN_IGNORABLE), Note(IXN_TEXT, "b"),
                            Note(IXN_ENDIGNORABLE), Note(IXN_TEXT, "c"), Note(IXN_HEADERL),
                            Note(IXN_ENDHEADERL, "left")));
    // "caf" and \'e9 arrive as one text, as the words between them change nothing in the format.
    // The inner \* mark ends before \fldinst does, and a \par straight after another is preceded
    // by an empty text.
    EXPECT_THAT(Notes(R"({\footer{\field{\*\fldinst{\loch\af0 caf\hich\af0 \'e9}}{\fldrslt a\par\par b}}})"),
                ElementsAre(Note(IXN_FOOTER), Note(IXN_FIELD), Note(IXN_IGNORABLE), Note(IXN_FLDINST),
                            Note(IXN_TEXT, "caf\xE9"), Note(IXN_ENDIGNORABLE), Note(IXN_ENDFLDINST),
                            Note(IXN_FLDRSLT), Note(IXN_TEXT, "a"), Note(IXN_PAR), Note(IXN_TEXT),
                            Note(IXN_PAR), Note(IXN_TEXT, "b"), Note(IXN_ENDFLDRSLT), Note(IXN_ENDFIELD),
                            Note(IXN_ENDFOOTER)));
}

TEST(RtfReader, KeepsTheCharacterFormatOfEveryOpenGroup) {
    // Each letter follows a closing brace, except "a", so it shows whether the format of the outer
    // group came back. "a" has all but bold, "b" has bold again, and "f" has no flags left.
    const auto runs = Runs(R"({\b{\i{\ul{\strike{\b0 a}b}c}d}e}f)");
    const std::uint32_t three = kRtfBold | kRtfItalic | kRtfUnderline;
    const std::uint32_t expected[] = {
        (three | kRtfStrike) & ~kRtfBold, three | kRtfStrike, three, kRtfBold | kRtfItalic, kRtfBold, 0};
    ASSERT_EQ(runs.size(), std::size(expected));
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(+runs[i].Flags, expected[i]) << i;
}

TEST(RtfReader, FollowsTheCharacterWords) {
    const std::pair<std::string, std::string> cases[] = {
        // Font, size, colour, raise, lowering.
        {" ", "-1,24,0,0,0"},
        {R"(\deff2\fs30\cf3\dn4\super )", "2,30,3,10,0"},
        {R"(\up6\sub\f1\af5 )", "5,24,0,0,8"},
        {R"(\f1\fs9\cf2\up3\plain )", "1,24,0,0,0"},
        {R"(\f1\dbch\af5 )", "5,24,0,0,0"},
        {R"(\f1\dbch\af5\loch )", "1,24,0,0,0"},
        {R"(\up6\nosupersub\dn4\nosupersub )", "-1,24,0,0,0"},
    };
    for (const auto& [words, format] : cases) {
        // The space that ends each set of words keeps the "x" from joining the last one.
        const RtfRun run = Runs(words + "x").at(0);
        EXPECT_EQ(Numbers({run.Font, run.Size, run.Color, run.Raise, run.Lower}), format) << words;
    }
    // A document from memory that names no size reports 0, where one from a file reports 24.
    EXPECT_EQ(+Runs(" x", Source::Memory).at(0).Size, 0);
}

TEST(RtfReader, HandsOverAMetafileWithoutItsPlaceableHeader) {
    // These 22 bytes hold the bounding box in little-endian words: 6400 is 100 and 3200 is 50, the
    // Width and Height expected below.
    const std::string placeable = "d7cdc69a 0000 0000 0000 6400 3200 6000 00000000 0000";
    // These 34 bytes agree with the size in their own header, 0x11 = 17 words. With the placeable
    // header that makes the expected DataLength, 22 + 34 = 56. The line break within the digits is
    // skipped, and the lone "7" appended at the end makes no byte.
    const std::string bits =
        "0100 0900 0003 11000000 0000 05000000 0000\r\n05000000 0c02 3200 6400 03000000 0000";
    int pictures = 0;
    Read(R"({\rtf1{\pict\picwgoal300\picscaley50{\*\blipuid ffff}\wmetafile8 )" + placeable + bits + "7}}",
         Source::Memory, [&](UINT code, LRESULT value) {
             if (code != IXN_METAFILE) return 0;
             const auto& picture = *FromParam<const RtfPicture*>(value);
             const GlobalBlock block(picture.MetafileBits);
             EXPECT_EQ(Numbers({picture.GoalWidth, picture.ScaleY, picture.Width, picture.Height,
                                picture.DataLength}),
                       "300,50,100,50,56");
             EXPECT_EQ(picture.Placeable[0], 0xD7);
             EXPECT_TRUE(MetafileFromBits(GlobalView<const std::byte>(block)));
             return ++pictures;
         });
    // The checks above sit in the listener and would pass unseen if no picture came, so the count
    // has to be tested too.
    EXPECT_EQ(pictures, 1);
}

TEST(RtfReader, MakesABitmapOnlyOfDataThatFillsIt) {
    std::vector<std::string> bitmaps;
    // The first picture has 4 bytes in each row, but 8 pixels of one bit need just 2 with word
    // alignment. GetBitmapBits therefore gives F0 00 and 0F 00, without the 1111 and 2222. The
    // second would need 30000 * 30000 * 4 = 3600000000 bytes, more than a signed 32-bit number
    // holds, and brings one. The PNG data must yield neither a bitmap nor a metafile.
    Read(R"({\rtf1{\pict\wbitmap0\picw8\pich2\wbmbitspixel1\wbmplanes1\wbmwidthbytes4 f0001111 0f002222})"
         R"({\pict\wbitmap0\picw30000\pich30000\wbmbitspixel32 00}{\pict\pngblip 8950}})",
         Source::Memory, [&](UINT code, LRESULT value) {
             if (code == IXN_BITMAP)
                 GetBitmapBits(FromParam<const RtfPicture*>(value)->Bitmap, 4,
                               bitmaps.emplace_back(4, '?').data());
             EXPECT_NE(code, IXN_METAFILE);
             return 0;
         });
    // The s suffix keeps the zero bytes, at which a plain literal would end.
    EXPECT_THAT(bitmaps, ElementsAre("\xF0\0\x0F\0"s));
}

TEST(RtfReader, CountsProgressInTwentieths) {
    std::string rtf = "{\\rtf1 ";
    while (rtf.size() < 100'000) rtf += "some text\\par ";
    std::vector<LRESULT> percents;
    Read(rtf + "}", Source::File, [&](UINT code, LRESULT value) {
        if (code == IXN_PROGRESS) percents.push_back(value);
        return 0;
    });
    // Nineteen steps reach 95; whether 100 is reported as well is left open. The loop then demands
    // 5, 10, 15 and so on, with no step missed or repeated.
    ASSERT_GE(percents.size(), 19u);
    for (std::size_t i = 0; i < percents.size(); ++i) EXPECT_EQ(percents[i], LRESULT(5 * (i + 1)));
}

TEST(RtfReader, AnswersWithWhatTheParentSaysToAFailure) {
    // Answering with the code itself makes the result of the read show which failure was reported.
    const auto echo = [](UINT code, LRESULT) { return code; };
    EXPECT_EQ(Read("", Source::File, echo), LRESULT{IXN_NOTRTF});
    EXPECT_EQ(Read("{\\pard text}", Source::File, echo), LRESULT{IXN_NOTRTF});
    // From memory, text without an RTF header is no failure: the answer is 0 and not the code that
    // echo would have given.
    EXPECT_EQ(Read("text", Source::Memory, echo), 0);
    // The temporary converter lives until the end of the full expression, so its window is still
    // there while the message is handled.
    EXPECT_EQ(Send(Converter(echo).Window(), IXM_READFILE, 0, "missing.rtf"), LRESULT{IXN_OPENFAILED});

    // Made after the reads above so that they run without the fault. A read that breaks off yields
    // kRtfReadAborted and not an answer from echo.
    const ScopedVmFault fault(VmFault::FileRead);
    EXPECT_EQ(Read("{\\rtf1 text}", Source::File, echo), kRtfReadAborted);
}

TEST(RtfReader, StopsWhenTheParentGivesUpOrDestroysIt) {
    int heard = 0;
    const auto giveUp = [&](UINT, LRESULT) {
        ++heard;
        return kRtfReadAborted;
    };
    EXPECT_EQ(Read("{\\rtf1 a{b}{c}}", Source::Memory, giveUp), kRtfReadAborted);

    // The lambda refers to converter within its own initializer, which works because it first runs
    // during the Send below, when the window exists.
    const Converter converter([&](UINT, LRESULT) {
        ++heard;
        return DestroyWindow(converter.Window());
    });
    EXPECT_EQ(Send(converter.Window(), IXM_READMEMORY, 0, "{\\rtf1 a{b}{c}}"), kRtfReadAborted);
    // One notification from each of the two reads: nothing more may be sent after the parent has
    // given up or the window is gone.
    EXPECT_EQ(heard, 2);
}

TEST(RtfReader, NeedsNoStackForDeepGroups) {
    // One nested call for each group would mean 100000 stack frames here. The space after the last
    // inner brace is text, as it ends no control word.
    EXPECT_EQ(PlainText("{\\rtf1" + std::string(100'000, '{') + "deep" + std::string(100'000, '}') + " out}",
                        Source::File),
              "deep out");
}

// A character that the code page holds takes the place of its fallback, of \uc bytes as the group says.
TEST(RtfReader, TakesTheUnicodeCharactersThatTheCodePageHolds) {
    const std::pair<std::string, std::string> cases[] = {
        {R"({\rtf1\u8226\'3f \u160\'3fx\u-3913 ?\u26085\'3f})", "\x95 \xA0x??"},
        {R"({\rtf1\uc2\u233\'3f\'3fa{\uc0\u233 b}\u233\'e9\'3fc\u233})", "\xE9"
                                                                         "a\xE9"
                                                                         "b\xE9"
                                                                         "c\xE9"},
        {R"({\rtf1\u9\'3f\u13\'3fb})", "??b"},
        {R"({\rtf1\u232\'e8{\u233\'e9}\u234\tab})", "\xE8\xE9\xEA\t"},
        // The system would show a look-alike: \u2264 as "=", \u221e as "8", \u0142 as "l", \uff21 as "A".
        {R"({\rtf1 x \u8804?5 \u8734?\u322?\u65313?\u233?})", "x ?5 ???\xE9"},
    };
    for (const auto& [rtf, text] : cases) EXPECT_EQ(PlainText(rtf, Source::Memory), text) << rtf;
}

TEST(RtfReader, LeavesTheBytesAloneInASingleByteCodePage) {
    EXPECT_EQ(PlainText(R"({\rtf1\ansicpg932{\fonttbl{\f1\fcharset128 G;}}\f1\'93\'fa\f0\ansicpg1251\'cf})",
                        Source::Memory),
              "\x93\xFA\xCF");
    // Though a pair's second byte is no brace there.
    EXPECT_EQ(PlainText("{\\rtf1\\ansicpg932{\\info{\\title \x81\x7B}}body}", Source::File), "body");
}

// Nor does a symbol's byte take the brace after it in the document information.
TEST(RtfReader, TakesNoBraceAfterASymbolInTheInformation) {
    for (const Source source : {Source::File, Source::Memory}) {
        // 0xFC is a lead byte in code page 932, but font 2 has the symbol character set. Were the
        // byte to take the brace after it, \info would stay open and swallow "body".
        EXPECT_EQ(PlainText("{\\rtf1\\ansicpg932{\\fonttbl{\\f2\\fcharset2 Wingdings;}}"
                            "{\\info{\\title{\\f2 \xFC}}}body}",
                            source),
                  "body");
    }
}

// The file's \ansicpg, or a font's \fcharset, says in which code page the bytes of the text are.
TEST(RtfReaderDbcs, TakesTextInTheCodePageThatTheFileNames) {
    // Fonts 2 and 3 name no character set of their own, as \fcharset1 is the default one, so their
    // text follows the file's \ansicpg.
    const std::string fonts =
        R"({\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fcharset128 G;}{\f2 P;}{\f3\fcharset1 D;}})";
    const std::pair<std::string, std::string> cases[] = {
        {R"(\ansicpg1252)" + fonts + R"(\f0 Cr\'e8me caf\'e9 \'93quoted\'94 end\par)",
         "Creme cafe \x81\x67quoted\x81\x68 end\n"},
        {"\\ansicpg1252 caf\xE9{\\b x}\xE9\\\\", "cafexe\\"},
        {R"(\ansicpg932)" + fonts + R"(\f0 caf\'e9 \f1\'93\'fa\f3\'96\'7b\f2\'93\'fa)",
         "cafe \x93\xFA\x96{\x93\xFA"},
        {R"(\ansicpg1252)" + fonts + R"(\f1\'93\'fa\f3 caf\'e9 \f2\'e9)", "\x93\xFA"
                                                                          "cafe e"},
        {R"(\ansicpg1252\u26085\'3f\u26412\'3f \u233\'3f)", "\x93\xFA\x96{ ?"},
        // A file that names no code page, or the process's, is read as it stands, but for half a character.
        {R"({\fonttbl{\f0 Arial;}}\'93\'fa \'e9t\'e9)", "\x93\xFA \xE9t?"},
        {"\\ansicpg932 \\'95\\'5c\x96{", "\x95\\\x96{"},
    };
    for (const auto& [content, text] : cases) {
        EXPECT_EQ(PlainText("{\\rtf1" + content + "}", Source::File), text) << content;
        EXPECT_EQ(PlainText("{\\rtf1" + content + "}", Source::Memory), text) << content;
    }
}

// What a text belongs to says which code page it is in: a text in no font is in the file's, and the text of a
// font in that font's. A font that is only associated does not count, but for the double-byte text that it
// is named for.
TEST(RtfReaderDbcs, TakesEachTextInTheCodePageOfWhatItBelongsTo) {
    const std::string header = R"({\rtf1\ansi\ansicpg932\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;})"
                               R"({\f1\fnil\fcharset128 MS Gothic;}{\f2\fnil\fcharset2 Wingdings;}})";
    // In \f1\loch\af0 the associated font 0 must not draw the text into its own code page, but
    // after \dbch\af1 font 1 does decide for the pair, until \loch\af0 brings the text back to
    // font 0.
    const std::pair<std::string, std::string> cases[] = {
        {R"({\info{\title \'93\'fa\'96\'7b}{\author A\'82\'a0}}x)", "[\x93\xFA\x96{]x"},
        {"{\\info{\\title \x81\x7B}}body\\par", "[\x81{]body\n"},
        {R"(\f1\loch\af0\hich\af0 \'93\'fa\'96\'7b)", "\x93\xFA\x96{"},
        {R"(\f0\dbch\af1 \'93\'fa\loch\af0 caf\'e9)", "\x93\xFA"
                                                      "cafe"},
        {R"(\f1{\rtlch\fcs1 \af0 \ltrch\fcs0 \'93\'fa}{\af0 \'96\'7b})", "\x93\xFA\x96{"},
        // A symbol's byte is a character by itself.
        {"{\\f2 \\'fc\\'fc}tick{\\f2 \xFC}tick", "\xFC\xFCtick\xFCtick"},
    };
    for (const Source source : {Source::File, Source::Memory}) {
        for (const auto& [content, expected] : cases) {
            std::string text;
            Read(header + content + "}", source, [&](UINT code, LRESULT value) {
                if (code == IXN_TEXT) text += TextOf(*FromParam<const RtfRun*>(value));
                // Brackets set the title apart from the body, so that text that leaks from one
                // into the other shows.
                if (code == IXN_TITLE) text += '[' + Describe(code, value) + ']';
                if (code == IXN_PAR) text += '\n';
                return 0;
            });
            EXPECT_EQ(text, expected) << content;
        }
    }
}

TEST(RtfReaderDbcs, TakesNoTrailByteForSyntax) {
    for (const Source source : {Source::File, Source::Memory}) {
        // The second bytes here are a backslash and both braces, each of which would change the
        // structure if read as syntax. Under \caps the trail byte 0x61 must stay as it is, though
        // alone it is "a", while the "z" after it becomes "Z".
        EXPECT_EQ(PlainText("{\\rtf1 \x83\\\x83{\x83}a{\\caps \x83\x61z}}", source),
                  "\x83\\\x83{\x83}a\x83\x61Z");
        // A lead byte at the very end of the data has no second half and comes out as "?".
        EXPECT_EQ(PlainText("{\\rtf1 a\x83", source), "a?");
    }
}

} // namespace
} // namespace qvrtc::test
