/*
 * Feeds RTF to an editor window and checks what document comes out. Most tests are tables run by
 * ExpectDocuments, which takes each content by load and by paste and compares the window's words
 * or outline. Other tests ask the engine for its page, fonts and lines, or count the notifications
 * that tell of a failure. The Dbcs tests expect bytes of code page 932, the others those of a
 * Western one. The last tests cover bad conditions: a full font table, input that breaks off, a
 * window destroyed during a load, messages sent by a host, and random input.
 */
#include "engine/storage/font_table.h"
#include "host/vm/diagnostics.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/native_modes.h"
#include "tests/harness/consistency.h"
#include "tests/harness/surroundings.h"
#include "tests/rtf/converter.h"
#include "tests/rtf/rtf_editor.h"
#include "tests/rtf/stock_control.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <tuple>

namespace qvrtc::test {
namespace {

using testing::HasSubstr;

// Content is the inside of a file only, which the tests wrap with Rtf or InScripts. Expected is in
// the notation of the function that spells the document, such as Words, Outline or Scripts.
struct Case {
    std::string Content;
    std::string Expected;
};

// Each content must give the same document when it is loaded and when it is pasted.
void ExpectDocuments(std::string (*spell)(HWND), std::initializer_list<Case> cases) {
    // One editor serves all the cases, so a font, format or field name left over from one of them
    // would spoil the next. SBM_NEWDOCUMENT empties it between the load and the paste, as a paste
    // adds to what is there.
    RtfEditor editor;
    for (const Case& test : cases) {
        EXPECT_TRUE(editor.Load(Rtf(test.Content))) << test.Content;
        EXPECT_EQ(spell(editor.Window()), test.Expected) << test.Content;
        // CheckDocument returns an empty string for a document in order, and otherwise text that
        // the failed comparison prints.
        EXPECT_EQ(CheckDocument(editor.Engine()), "") << test.Content;
        editor.Send(SBM_NEWDOCUMENT);
        EXPECT_TRUE(editor.Paste(Rtf(test.Content))) << test.Content;
        EXPECT_EQ(spell(editor.Window()), test.Expected) << test.Content;
        EXPECT_EQ(CheckDocument(editor.Engine()), "") << test.Content;
    }
}

// A cell ends in a space and a row in a line break, nested or not, so the words of a table stay
// apart. Hidden text is dropped. A group that starts with \* and an unknown word goes with all
// that is in it, even a field, and the text resumes at its closing brace.
TEST(RtfImport, BuildsTextAndBreaks) {
    ExpectDocuments(
        Words, {
                   {R"(a\tab b\line c\par\par d)", "a\tb\vc\n\nd"},
                   {R"(a\cell b\cell\row c\pagebb d)", "a b \vc\nd"},
                   {R"(a\nestcell b\nestcell\nestrow c)", "a b \vc"},
                   {R"(a{\v hidden}b)", "ab"},
                   {R"(a\par\page b\page c\par d)", "a\n\fb\n\fc\nd"},
                   {R"(\page a)", "\n\fa"},
                   {R"(a{\*\x b\par\tab\page{\*\y c}d{\field{\*\fldinst N}{\fldrslt v}}}e)", "ae"},
                   {R"({\header h\par\page\cell\row{\field{\*\fldinst N}}}{\footerl f\par}{\*\footer g}body)",
                    "body"},
                   {R"({\stylesheet{\s1\pard\par\tab Name;}}{\info{\title T}{\company C}}body)", "body"},
               });
}

TEST(RtfImport, TakesCharacterFormats) {
    // \fs counts half points, so \fs40 is 20 points, and \fs0 gives 10. After \f9 neither the face
    // nor the \fs50 is taken, while \b is. Colour numbers out of range leave the run as it is, and
    // a colour of the file's own becomes a near one of the document: 10, 20, 240 turns into
    // #0000FF. A face name is cut to 31 bytes, as LF_FACESIZE is 32 with the final null.
    ExpectDocuments(Outline, {
                                 {R"({\b a}{\i\ul b}{\strike\super c}{\dn3 d})",
                                  "<Arial 12b>a<Arial 12ui>b<Arial 12s^>c<Arial 12_>d"},
                                 {R"(\f1\fs40\cf1 a\plain b\af2 c)",
                                  "<Times New Roman 20 #FF0000>a<Times New Roman 12>b<Courier New 12>c"},
                                 {R"(\f2{\rtlch\fcs1 \af1 \ltrch a}\plain\rtlch\af0\ltrch b)",
                                  "<Courier New 12>a<Arial 12>b"},
                                 {R"(\f1 a\f9\fs50\b b)", "<Times New Roman 12>a<Times New Roman 12b>b"},
                                 {R"(\fs0 a\cf300 b\cf-1 c)", "<Arial 10>abc"},
                                 {R"({\colortbl;;\red10\green20\blue240;}\cf2 a)", "<Arial 12 #0000FF>a"},
                                 {R"({\fonttbl{\f7 A name that is longer than thirty-one bytes;}}\f7 a)",
                                  "<A name that is longer than thir 12>a"},
                                 {R"({\fs40\par}a)", "<Arial 20>\n<Arial 12>a"},
                                 {R"(\ul a\ulnone b\super c\nosupersub d\sub e\nosupersub f)",
                                  "<Arial 12u>a<Arial 12>b<Arial 12^>c<Arial 12>d<Arial 12_>e<Arial 12>f"},
                             });
}

// \li720 is 1270. \fi counts from \li, so \fi-360 puts the first line at 360 twips, which is 635
// and comes out as 630. The right edge is measured from the left side of the text: 15240 less 2540
// for \ri1440 is 12700. With \absw1440 it is the indent plus the width, 1270 + 2540 = 3810. A word
// such as \tqr holds for the next \tx alone. Formats within a style, a header or an ignored group
// must not reach the body.
TEST(RtfImport, TakesParagraphFormats) {
    // Positions are hundredths of a millimetre, in a text six inches wide.
    ExpectDocuments(
        Outline, {
                     {R"(\qc\sl360 a\par b\par\pard c\qr\sl-480)",
                      "[center wide]<Arial 12>a\n[center wide]b\n[right double]c"},
                     {R"(\fi-360\li720\ri1440 a\line b\par c\par\pard d)",
                      "[F630 L1270 R12700]<Arial 12>a\vb\n[F630 L1270 R12700]c\nd"},
                     {R"(\tx720\tqr\tx1440\tqc\tx2160\tqdec\tx2880\tx3600 a)",
                      "[l1270 r2540 c3810 d5080 l6350]<Arial 12>a"},
                     {R"(\tx720\li720\absw1440 a)", "[L1270 F1270 R3810]<Arial 12>a"},
                     {R"(\li720{\pntext\pard 1.}a)", "[L1270 F1270 R15240]<Arial 12>1.a"},
                     {R"({\stylesheet{\s1\sl480\tqr\tx99\qc S;}}{\*\x\li720\qr}{\header\qc\absw100}\tx720 a)",
                      "[l1270]<Arial 12>a"},
                 });
}

TEST(RtfImport, MakesAnInputFieldOfEveryField) {
    ExpectDocuments(
        Words,
        {
            {R"(a{\field{\*\fldinst PAGE{\*\datafield 00}}{\fldrslt 7}}b)", "a{PAGE}=7;b"},
            {R"({\field{\*\fldinst N}}{\field{\fldinst M}{\fldrslt}})", "{N}=;{M}=;"},
            {R"({\field{\*\fldinst N}{\fldrslt 1}}\par{\field{\*\fldinst n}{\fldrslt 2}})", "{N}=1;\n2"},
            {R"({\field{\*\fldinst N}{\fldrslt ??}}{\field{\*\fldinst N}{\fldrslt v}})"
             R"({\field{\*\fldinst N}{\fldrslt ??}})",
             "{N}=v;{N}=v;{N}=v;"},
            {R"(Dear {\field{\*\fldinst NAME}{\fldrslt Alice}}, and {\field{\*\fldinst NAME}{\fldrslt }}.)",
             "Dear {NAME}=Alice;, and {NAME}=Alice;."},
            {R"({\field{\*\fldinst N}{\fldrslt}}{\field{\*\fldinst N}}{\field{\*\fldinst N}{\fldrslt v}})",
             "{N}=v;{N}=v;{N}=v;"},
            {R"({\field\fldmuli{\*\fldinst N}{\fldrslt{a}{b}}})", "{N}=a\r\nb;"},
            // Writers start a group wherever the font changes; the value takes the look of its start.
            {R"({\field{\*\fldinst N}{\fldrslt {}{ab}{cd}}})", "{N}=abcd;"},
            {R"({\field{\*\fldinst N}{\fldrslt a{\b\f1\rtlch b}c}})", "{N}=abc;"},
            {R"({\field{\*\fldinst N}{\fldrslt a{\field{\*\fldinst M}{\fldrslt b}}c}})", "abc=;"},
            {R"({\field{\*\fldinst N\u233\'3fM}{\fldrslt v\u233\'3fw}})", "{N\xE9M}=v\xE9w;"},
        });
}

// What other programs write, read once more after this control has saved it in either format.
TEST(RtfImport, KeepsTheWordsOfOtherProgramsThroughASave) {
    // The second link has the name of the first but another value, so it becomes plain text. In
    // the table the end of the nested row lies in an ignored group, and the line break there comes
    // from the \par in \nonesttables, which is meant for readers that do not know nested tables.
    const Case cases[] = {
        {R"(See {\field{\*\fldinst HYPERLINK "#top"}{\fldrslt alpha}} and )"
         R"({\field{\*\fldinst HYPERLINK "#top"}{\fldrslt beta}})",
         "See {HYPERLINK \"#top\"}=alpha; and beta"},
        {R"({\scaps Small Caps} and {\caps Caps})", "SMALL CAPS and CAPS"},
        {R"(\trowd\cellx4819\cellx9638\pard\intbl\itap2 Alpha\nestcell\pard\intbl\itap2 Beta\nestcell)"
         R"({\*\nesttableprops\trowd\cellx2409\cellx4818\nestrow}{\nonesttables\par})"
         R"(\pard\intbl Outer\cell\pard\intbl Right\cell\row\pard After)",
         "Alpha Beta \nOuter Right \vAfter"},
    };
    RtfEditor editor;
    for (const auto& [content, expected] : cases) {
        ASSERT_TRUE(editor.Load(Rtf(content))) << content;
        EXPECT_EQ(editor.Words(), expected) << content;
        // Both files are made from the first load. If the native one were saved after the RTF had
        // been read back, it would only test a document that had already been through a save.
        const std::string rtf = editor.Save();
        ASSERT_TRUE(editor.Send(SBM_SAVEDOCUMENT, kCreateFileMode, "saved.sbd")) << content;
        ASSERT_TRUE(editor.Load(rtf)) << content;
        EXPECT_EQ(editor.Words(), expected) << content;
        ASSERT_TRUE(editor.Send(SBM_LOADDOCUMENT, 0, "saved.sbd")) << content;
        EXPECT_EQ(editor.Words(), expected) << content;
    }
}

// The stock control writes each font's text in the code page of its character set, whatever the process's.
TEST(RtfImportDbcs, ReadsWesternTextFromTheStockControl) {
    const std::string theirs = PassThroughStockControl(
        R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fnil\fcharset128 MS Gothic;}})"
        R"(\f0\fs24 Cr\'e8me {\ul caf\'e9} \'93q\'94 {\super 2} \u8226\'95\u160\'a0 \f1\'93\'fa\'96\'7b\par})");
    // The test needs a file that claims code page 932 and still has its Arial text in Western
    // bytes. If the stock control wrote something else, the outline below would prove nothing.
    ASSERT_THAT(theirs, HasSubstr("\\ansicpg932"));
    RtfEditor editor;
    ASSERT_TRUE(editor.Load(theirs));
    // Code page 932 has no bullet and no non-breaking space.
    EXPECT_EQ(editor.Outline(),
              "<Arial 12>Creme <Arial 12u>cafe<Arial 12> \x81\x67q\x81\x68 <Arial 12^>2<Arial 12> ?? "
              "<MS Gothic 12>\x93\xFA\x96{\n");
}

// The text of the first line with the character set of each character's font, where it changes.
std::string Scripts(RtfEditor& editor) {
    const std::string words = editor.Words();
    std::string text;
    // No character set has the number -1, so the first character gets its mark too.
    int last = -1;
    for (std::size_t column = 0; column < words.size() && words[column] != '\n'; ++column) {
        // The position after a character tells its font, hence the + 1. Columns in the words match
        // positions in the line only while no field stands before them, because a field is spelled
        // with many characters but takes one position.
        const int charSet = editor.CharSetAt({0, static_cast<int>(column) + 1});
        // std::exchange returns the old value while it stores the new one, so the comparison is
        // with the character before this one.
        if (charSet != std::exchange(last, charSet)) text += "<" + std::to_string(charSet) + ">";
        text += words[column];
    }
    return text;
}

// \f0 is the Western font, \f1 the Greek one and \f2 the symbols. In the marks of Scripts they are
// <1>, <161> and <2>, as a font given with \fcharset0 is held under the default set, 1.
std::string InScripts(std::string_view content) {
    return std::string(R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fswiss\fcharset0 Arial;})"
                       R"({\f1\fswiss\fcharset161 Arial;}{\f2\fnil\fcharset2 Symbol;}}\f0 )")
        .append(content)
        .append("}");
}

// Writers give every character as \u that is not in the file's code page, with a fallback that need not be
// it. A character of another script comes in the same face in that script's character set, and the text
// after it stays there while that script holds it.
TEST(RtfImport, TakesCharactersOfAnotherScriptInTheFaceOfTheirFont) {
    const Case cases[] = {
        {R"(plain \u945\'3f\u946\'3f \u947\'3f, x \u1072\'3f\u1073\'3f.)",
         "<1>plain <161>\xE1\xE2 \xE3, x <204>\xE0\xE1."},
        // 1250 holds the o with acute of 1252 too, but not its ae.
        {R"(\u321\'4c\'f3d\u378\'7a \u269\'63\'e6)", "<238>\xA3\xF3"
                                                     "d\x9F \xE8<1>\xE6"},
        // A Greek font's own byte, and the Western face for a character of the process's code page.
        {R"({\f1 \u945\'3f\u233\'e9})", "<161>\xE1<1>\xE9"},
        // No script holds an arrow, and symbols are bytes.
        {R"(\u8594\'3e\u945\'3f{\f2 \u945\'61})", "<1>><161>\xE1<2>a"},
    };
    RtfEditor editor;
    for (const auto& [content, expected] : cases) {
        ASSERT_TRUE(editor.Load(InScripts(content))) << content;
        EXPECT_EQ(Scripts(editor), expected) << content;
        editor.Send(SBM_NEWDOCUMENT);
        ASSERT_TRUE(editor.Paste(InScripts(content))) << content;
        EXPECT_EQ(Scripts(editor), expected) << content;
    }

    // One font for a script, however long its text; and other programs read our file in their scripts.
    ASSERT_TRUE(editor.Load(InScripts(cases[0].Content)));
    // The count for a short text in all three scripts, which the long text below must not exceed.
    const std::size_t fonts = editor.Engine().Store.Fonts.size();
    const std::wstring shown = StockControlWideText(editor.Save());
    EXPECT_EQ(shown, L"plain \x3B1\x3B2 \x3B3, x \x430\x431.");
    std::string greek = "plain ";
    // Each word changes from Greek to Cyrillic and back, a thousand changes in all. A font added
    // at each change, and not looked up first, would show in the count.
    for (int word = 0; word < 500; ++word) greek += R"(\u945\'3f\u946\'3f \u1072\'3f )";
    ASSERT_TRUE(editor.Load(InScripts(greek)));
    EXPECT_EQ(editor.Engine().Store.Fonts.size(), fonts);
}

// Writers give the document information in the file's code page and, as an ignorable copy, in Unicode.
constexpr std::string_view kTitleInTwoForms =
    R"({\rtf1{\info{\upr{\title \'3f\'3f\'2b}{\*\ud{\title \u26085\'3f\u26412\'3f\u65291\'2b}}}}x})";

TEST(RtfImportDbcs, TakesTheUnicodeCopyOfTheInformationWhereTheCodePageHoldsIt) {
    RtfEditor editor;
    ASSERT_TRUE(editor.Load(std::string(kTitleInTwoForms)));
    EXPECT_EQ(editor.Engine().DocInfo.Texts[kDocTitle], "\x93\xFA\x96{\x81{");
    EXPECT_EQ(editor.Words(), "x");
}

TEST(RtfImport, KeepsTheInformationInTheCodePageWhereItLacksTheUnicodeCopy) {
    RtfEditor editor;
    ASSERT_TRUE(editor.Load(std::string(kTitleInTwoForms)));
    // The code page has none of these characters, so the title is that of the plain group,
    // \'3f\'3f\'2b, and the Unicode copy is left alone as a whole.
    EXPECT_EQ(editor.Engine().DocInfo.Texts[kDocTitle], "??+");
}

// A symbol is one byte, and a byte of a symbol font takes neither the brace nor the letter after it.
TEST(RtfImportDbcs, KeepsTheBytesOfASymbolFontApart) {
    RtfEditor editor;
    ASSERT_TRUE(editor.Load("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f2\\fnil\\fcharset2 Wingdings;}}"
                            "{\\f2 \\'fc\\'fc}tick{\\f2 \xFC}tick}"));
    EXPECT_EQ(editor.Words(), "\xFC\xFCtick\xFCtick");
    editor.MoveTo({0, 0});
    // Two symbols, four letters, a symbol and one letter make eight steps over eight bytes. 0xFC
    // can start a pair in code page 932, so if it took the next byte with it, the caret would end
    // further right.
    editor.Press(VK_RIGHT, Plain, 8);
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 8}));
}

// A double-byte character typed beside a symbol is one character still.
TEST(RtfImportDbcs, KeepsADoubleByteCharacterTypedBesideASymbolWhole) {
    RtfEditor editor;
    ASSERT_TRUE(editor.Load("{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f2\\fnil\\fcharset2 Wingdings;}}"
                            "{\\f2 \\'fc}tick}"));
    editor.MoveTo({0, 1});
    editor.Type("\x93\xFA");
    EXPECT_EQ(editor.Text(), "\xFC\x93\xFAtick");
    // One step from column 3 to column 1 passes both bytes. A stop at 2 would mean that they had
    // been taken for two symbols.
    editor.Press(VK_LEFT);
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 1}));
    editor.MoveTo({0, 3});
    editor.Press(VK_BACK);
    EXPECT_EQ(editor.Text(), "\xFCtick");
    // A single byte is a symbol still.
    editor.MoveTo({0, 1});
    // The caret stands behind the symbol, so the byte takes the symbol font. The pair typed before
    // could not, as a symbol is a single byte.
    editor.Type("\xB1");
    EXPECT_EQ(editor.CharSetAt({0, 2}), SYMBOL_CHARSET);
    // And a text that a message puts there is read as typed.
    editor.Send(SBM_REPLACESEL, 0, "\x93\xFA");
    EXPECT_EQ(editor.Text(), "\xFC\xB1\x93\xFAtick");
    editor.Press(VK_LEFT);
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 2}));
}

// Older files of the control name no character set, so only the face tells a symbol font; its byte at the end
// of a run is a symbol still, not half a character.
TEST(RtfImportDbcs, KeepsTheSymbolOfAFileThatNamesNoCharacterSet) {
    RtfEditor editor;
    ASSERT_TRUE(editor.Load("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f2\\fnil Wingdings;}}"
                            "{\\f2\\up0\\dn0 \\hich\\af2 \\'fc}{\\f0\\up0\\dn0 \\loch\\af0 tick}}"));
    EXPECT_EQ(editor.Words(), "\xFCtick");
    // The document shows the byte as a symbol too, not as the first half of a character with the "t".
    editor.MoveTo({0, 0});
    editor.Press(VK_RIGHT);
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 1}));
}

// Where the font table has no room for the document's face in the symbol's size, the character is whole
// still.
TEST(RtfImportDbcs, KeepsADoubleByteCharacterTypedBesideASymbolWholeWhenTheFontTableIsFull) {
    RtfEditor editor;
    ASSERT_TRUE(editor.Load("{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f2\\fnil\\fcharset2 Wingdings;}}"
                            "{\\f2 \\'fc}tick}"));
    CharFormat format{.Size = 40};
    // Runs until FontFindOrAdd refuses, that is, until the table is full. Each pass after the
    // first asks for a new face name, so it cannot be given a font that is there already.
    for (int face = 0; FontFindOrAdd(editor.Engine(), format, 0, HeightUnit::QuarterPoints); ++face) {
        std::snprintf(format.LogFont.lfFaceName, LF_FACESIZE, "Face%d", face);
        format.Size = static_cast<std::uint16_t>(4 + face % 4000); // sizes apart make the search short
    }
    editor.MoveTo({0, 1});
    editor.Type("\x93\xFA");
    editor.Press(VK_LEFT);
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 1}));
}

// A file may end a text with half of a double-byte character; the document still holds whole ones only.
TEST(RtfImportDbcs, TakesNoHalfCharacterAtTheEndOfAText) {
    // The half character stands before the closing brace, before a \par and at the end of a file
    // that breaks off. In each place the reader still holds 0x93 and waits for a second byte,
    // which it has to give up.
    for (const char* rtf : {"{\\rtf1\\ansicpg932 ab\\'93}", "{\\rtf1\\ansicpg932 ab\\'93\\par x}",
                            "{\\rtf1\\ansicpg932 ab\\'93"}) {
        RtfEditor editor;
        ASSERT_TRUE(editor.Load(rtf)) << rtf;
        // The half comes out as "?". Only the start is compared, as the second text goes on with
        // another paragraph.
        EXPECT_EQ(editor.Words().substr(0, 3), "ab?") << rtf;
        EXPECT_EQ(CheckDocument(editor.Engine()), "") << rtf;
    }
}

TEST(RtfImport, SizesPicturesAndSkipsThoseItCannotRead) {
    // Shared by the metafile cases, which add their own records behind it. The spaces are for the
    // eye and must not count as digits.
    const std::string header = "0100 0900 0003 11000000 0000 05000000 0000 ";
    // Goals are twips: 300 at 200 percent are 600, or 40 pixels, and 150 are 10. The sizes 2540 x
    // 1270 of \wmetafile8 are hundredths of a millimetre, which makes 96 x 48. The three bytes
    // after \bin3 are braces that belong to the picture and must not end a group. The last case
    // has 17500 digits, which are 8750 bytes or 70000 dots, so only its width can be the reason to
    // skip it.
    ExpectDocuments(
        Words,
        {
            {R"(a{\pict\wbitmap0\picw16\pich2\wbmwidthbytes2 f00f0ff0}b)", "a(16 x 2)b"},
            {R"({\pict\wbitmap0\picw16\pich2\picwgoal300\pichgoal150\picscalex200 f00f0ff0})", "(40 x 10)"},
            {R"({\pict\wmetafile8\picw2540\pich1270 )" + header + "05000000 0c02 3200 6400 03000000 0000}",
             "(96 x 48)"},
            {R"({\pict\wmetafile8 d7cdc69a 0000 0000 0000 c800 6400 c000 00000000 0000 )" + header +
                 "03000000 0000}",
             "(100 x 50)"},
            {R"(a{\pict\wmetafile8 )" + header + "ffffff7f 0c02}b", "ab"},
            {R"(a{\*\shppict{\pict\pngblip 89504e47}}{\pict\jpegblip\bin3 }}}}b)", "ab"},
            // Wider than any picture of ours, though every row is there.
            {R"(a{\pict\wbitmap0\picw70000\pich1 )" + std::string(17500, 'f') + "}b", "ab"},
        });
}

TEST(RtfImport, AppliesThePageAtTheFirstContent) {
    RtfEditor editor;
    // A reference, so page() below reads the engine as each load or paste has left it.
    const EngineRecord& engine = editor.Engine();
    const auto page = [&] {
        return std::array{engine.LeftMargin, engine.TopMargin, engine.TextWidth, engine.TextHeight,
                          engine.DefaultTab};
    };
    editor.Load(Rtf("text"));
    EXPECT_EQ(page(), (std::array{3180, 2540, 15240, 22860, 1270}));
    // The \margl0 behind the "a" comes too late, as the first text has fixed the page.
    editor.Load(
        Rtf(R"(\paperw7200\paperh14400\margl-720\margr7000\margt144\margb288\deftab1440 a\margl0 b)"));
    // \margl-720 counts as 720, which is 1270. A right margin of 7000 does not fit beside it on
    // paper 7200 wide and is dropped, so the text gets the rest: 12700 - 1270 = 11430. The height
    // is 25400 - 254 - 508 = 24638, rounded to tens like the others.
    EXPECT_EQ(page(), (std::array{1270, 250, 11430, 24640, 2540}));

    editor.Send(SBM_SETUNITS, 1000);
    editor.Paste(Rtf("text"));
    // The same page as after the first load, now counted in 1000 to the inch: a left margin of
    // 1.25 inches is 1250 where it was 3180.
    EXPECT_EQ(page(), (std::array{1250, 1000, 6000, 9000, 500}));
}

TEST(RtfImport, MarginsThatFillThePaperLeaveTheTextAreaToTheWindowAndTheSheet) {
    RtfEditor editor;
    const EngineRecord& engine = editor.Engine();
    std::string words;
    for (int count = 0; count < 300; ++count) words += "word ";
    // On paper of 12240 x 15840 the first margins add up to the full width and to more than the
    // height. The second paper is smaller than the usual margins. Neither leaves room for text.
    for (const char* page : {R"(\margl6000\margr6240\margt8000\margb8000 )", R"(\paperw100\paperh100 )"}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(editor.Load(Rtf(page + words)));
        EXPECT_GT(engine.TextHeight, 0);
        EXPECT_EQ(engine.DevTextWidth,
                  ConvertLength(engine.TextRect.right, PrnGetSetup(engine).ScaleX, kUnitScale));
        // The words must still wrap to a usable width. A width that had become endless would put
        // them all on one line.
        EXPECT_GT(engine.LineCount, 10);
    }
}

TEST(RtfImport, ReadsWhatAWordProcessorWrites) {
    RtfEditor editor;
    ASSERT_TRUE(editor.Load(R"({\rtf1\adeflang1025\ansi\ansicpg1252\uc1\adeff0\deff0
{\fonttbl{\f0\fbidi \froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}
{\flominor\f31504\fbidi \fswiss\fcharset0\fprq2{\*\panose 020f0502020204030204}Arial{\*\falt Helvetica};}}
{\colortbl ;\red0\green0\blue0;\caccentone\ctint255\cshade191\red0\green10\blue140;}{\*\defchp \f31504\fs22 }
{\stylesheet{\ql \li0\ri0\sa160\sl480\slmult1 \f31504\fs22 \snext0 \sqformat Normal;}{\*\cs10 \additive Default;}}
{\*\listtable{\list{\listlevel{\leveltext\'01\u-3913 ?;}\fi-360\li720 }}}{\*\ftnsep \pard\plain \par }
{\info{\author Someone}}\paperw11906\paperh16838\margl1440\margr1440\gutter0\ltrsect
\ltrpar \sectd \pard\plain \ltrpar\qj \rtlch\fcs1 \af0\afs22 \ltrch\fcs0 \f31504\fs22 {\rtlch\fcs1 \af31504 \ltrch\fcs0
\b\cf2\insrsid1 First;}{\insrsid1  {\*\bkmkstart here}\u8364\'80 5{\*\bkmkend here} each}{\f0 \par }
\pard {\f0\fs28 Second}{\*\themedata 504b0304
1400}{\*\latentstyles\lsdstimax376{\lsdlockedexcept \lsdqformat1 Normal;heading 1;}}})"));
    // The list, theme and style groups leave nothing behind, and the \sl480 of the Normal style
    // does not reach its paragraph. \fs22 is 11 points. Colour 2, counted with the empty entry at
    // the start of the table as 0, becomes the near #00007F.
    EXPECT_EQ(editor.Outline(),
              "[justified]<Arial 11b #00007F>First;<Arial 11> \x80 5 each\n<Times New Roman 14>Second");
    // 11906 less two margins of 1440 leaves 9026 twips, about 15920 hundredths of a millimetre.
    EXPECT_EQ(editor.Engine().TextWidth, 15920);
}

TEST(RtfImport, PastesIntoTheTextAroundTheCaret) {
    RtfEditor editor;
    editor.Load(Rtf(R"(\f1 before OLD after)"));
    editor.Type("x");
    editor.Select({0, 8}, {0, 11});
    // What is not RTF inserts nothing, and the selection that it would have replaced stays as it
    // was.
    EXPECT_TRUE(editor.Paste("plain text"));
    EXPECT_EQ(editor.SelectedText(), "OLD");

    EXPECT_TRUE(editor.Paste(Rtf(R"({\b one}\par two)")));
    // The pasted text has the default font of its own file, Arial, and the words around it keep
    // theirs. The first paragraph joins the text before the caret and the last one the text behind
    // it.
    EXPECT_EQ(editor.Outline(),
              "<Times New Roman 12>xbefore <Arial 12b>one\n<Arial 12>two<Times New Roman 12> after");
    EXPECT_EQ(editor.Caret(), (TextPosition{1, 3}));
    EXPECT_FALSE(editor.Send(SBM_CANUNDO)) << "its positions would be stale";
    // What is on the screen must equal a full repaint, so the paste has left no old pixels.
    EXPECT_TRUE(editor.Screen() == editor.Repainted());
}

// A protected line takes nothing that is pasted into it, a page break no more than text.
TEST(RtfImport, PastesNothingIntoAProtectedLine) {
    RtfEditor editor;
    editor.SetText("one\ntwo");
    editor.MoveTo({1, 1});
    editor.Send(SBM_SETLINEEDITABLE, FALSE);
    // The page break is tried alone as well, because it changes the line without adding a
    // character to it.
    for (const char* pasted : {"abc\\page", "\\page"}) {
        editor.Paste(Rtf(pasted));
        EXPECT_EQ(editor.Words(), "one\ntwo") << pasted;
    }
}

TEST(RtfImport, WrapsWhatIsPastedAndWhatGoesToAPane) {
    std::string words;
    for (int i = 0; i < 100; ++i) words += "word ";
    RtfEditor editor(Editor::kUsualStyle | SBS_HEADFOOT);
    editor.Load(Rtf("{\\header " + words + "}"));
    EXPECT_GT(EngineOf(editor.Panes().Header)->LineCount, 4);
    // The footer gets no text here and must still take the width of the body.
    EXPECT_EQ(EngineOf(editor.Panes().Footer)->TextWidth, editor.Engine().TextWidth);
    // Notifications are held back while an import runs, so a pane left in that state would stay
    // silent for good.
    EXPECT_FALSE(EngineOf(editor.Panes().Header)->StateFlags.NotifySuspended);

    editor.Paste(Rtf("{\\header dropped}" + words));
    EXPECT_GT(editor.Engine().LineCount, 4);
    EXPECT_EQ(editor.Words(), words);
    // Still the header of the load. The one in the pasted text is dropped: it neither replaces the
    // pane's text nor goes into the body.
    EXPECT_EQ(Words(editor.Panes().Header), words);
}

TEST(RtfImport, WrapsAParagraphOfManyRunsLikeOneOfFew) {
    std::string plain, coloured;
    for (int i = 0; i < 300; ++i) {
        plain += "words ";
        // Each word changes its colour twice, and the text itself is the same as the plain one.
        // Lines must break between words and not where a run happens to end.
        coloured += "wo{\\cf1 rd}s ";
    }
    RtfEditor editor;
    editor.Load(Rtf("\\li720\\fi720 " + plain));
    const auto lines = editor.Lines();
    editor.Load(Rtf("\\li720\\fi720 " + coloured));
    EXPECT_EQ(editor.Lines(), lines);
}

TEST(RtfImport, FindsRoomForFieldsAfterALineFullOfText) {
    // With word wrap off this stays one line, long before the first field comes. The thirty fields
    // must all find room behind it, with none lost and no line break put in.
    std::string content(8170, 'x'), expected = content;
    for (int i = 0; i < 30; ++i) {
        content += R"({\field{\*\fldinst N}})";
        expected += "{N}=;";
    }
    RtfEditor editor;
    editor.Send(SBM_SETWORDWRAP, FALSE);
    EXPECT_TRUE(editor.Paste(Rtf(content)));
    EXPECT_EQ(editor.Words(), expected);
}

TEST(RtfImport, InsertsAFileWithoutTouchingTheColours) {
    RtfEditor editor;
    editor.SetText("ad");
    editor.MoveTo({0, 1});
    // A colour that the document has changed. The piece to be inserted brings its own file, which
    // must not set the table back.
    editor.Engine().Store.ColorTable[3] = RGB(250, 1, 1);
    PutFile("piece.rtf", Rtf("b\\par c"));
    EXPECT_TRUE(editor.Send(SBM_INSERTRTF, 0, "piece.rtf"));
    EXPECT_EQ(editor.Words(), "ab\ncd");
    EXPECT_EQ(editor.Engine().Store.ColorTable[3], RGB(250, 1, 1));
}

TEST(RtfImport, TellsWhyAFileDidNotLoad) {
    RtfEditor editor;
    EXPECT_FALSE(editor.Send(SBM_LOADRTF, 0, "missing.rtf"));
    EXPECT_EQ(editor.Count(SBN_READERROR), 1);
    EXPECT_FALSE(editor.Load(""));
    EXPECT_FALSE(editor.Load("plain text"));
    // The empty file and the one that is not RTF can both be read, so they count as failed loads
    // and not as read errors, unlike the missing file above.
    EXPECT_EQ(editor.Count(SBN_LOADFAILED), 2);

    const ScopedVmFault fault(VmFault::FileRead);
    EXPECT_FALSE(editor.Load(Rtf("text")));
    EXPECT_EQ(editor.Count(SBN_READERROR), 2);
}

TEST(RtfImport, StopsAndFailsWhenTheFontTableIsFull) {
    RtfEditor editor;
    editor.Load(Rtf(""));
    editor.Paste(Rtf("a"));
    auto& fonts = editor.Engine().Store.Fonts;
    const std::size_t used = fonts.size();
    // With 0xFFFF entries no font can be added. The "b" and the "c" need none, as their font came
    // in with the "a", so each import fails only once it has accepted some text.
    fonts.resize(0xFFFF);
    PutFile("piece.rtf", Rtf(R"(c{\f1 lost}lost)"));
    EXPECT_FALSE(editor.Paste(Rtf(R"(b{\f1 lost}{\f2 lost})")));
    EXPECT_FALSE(editor.Send(SBM_INSERTRTF, 0, "piece.rtf"));
    // Takes the added entries off again before the document is spelled. The fonts that the text
    // uses come first and are kept.
    fonts.resize(used);
    EXPECT_EQ(editor.Words(), "a"); // a paste, like a file, goes in whole or not at all
    EXPECT_EQ(editor.Count(SBN_OUTOFMEMORY), 2);
}

TEST(RtfImport, StartsAfreshAfterInputThatWasCutOff) {
    RtfEditor editor;
    // The inputs break off in an ignored group, in a header, in a field's value and in the middle
    // of a \' byte. If any of that state lived on, the "b" of the next paste would be lost or
    // changed. The "a" of the unfinished field is kept as plain text, hence "ab" on the third
    // line.
    for (const char* cut :
         {R"({\rtf1{\*\x)", R"({\rtf1{\header)", R"({\rtf1{\field\fldmuli{\fldrslt a)", R"({\rtf1 \')"})
        EXPECT_TRUE(editor.Paste(cut) && editor.Paste(R"({\rtf1 b\par})")) << cut;
    EXPECT_EQ(editor.Words(), "b\nb\nab\nb\n");
}

TEST(RtfImport, SurvivesAParentThatDestroysTheWindow) {
    std::string lines;
    for (int i = 0; i < 200; ++i) lines += "line\\par ";
    RtfEditor editor;
    editor.On[SBN_STATUSTEXT] = [&] {
        // The comparison comes first, so the window goes in the middle of the import, with lines
        // taken and more to come. The load must then end without using the window or its engine
        // again.
        return editor.Engine().LineCount > 50 && DestroyWindow(editor.Window());
    };
    editor.Load(Rtf(lines));
    EXPECT_FALSE(IsWindow(editor.Window()));
}

// Only a running import hands items to the window and its panes. A host that sends the messages itself, or
// that sends them while an import tells it of its progress, changes nothing and reads no block.
TEST(RtfImport, TakesItemsOnlyFromTheConverterOfARunningImport) {
    std::string lines;
    for (int i = 0; i < 200; ++i) lines += "line\\par ";
    RtfEditor editor(Editor::kUsualStyle | SBS_HEADFOOT);
    // Asks for the windows anew at each call, since the handler below runs during the load, when
    // the panes may be other than before or after it.
    const auto partsOf = [&] {
        return std::array{editor.Window(), editor.Panes().Header, editor.Panes().Footer};
    };
    const UINT codes[] = {IXN_FONT, IXN_COLOR, IXN_TEXT, IXN_BITMAP, IXN_TITLE, IXN_CREATIM, IXN_PAR};
    // Sends each item both as the import's own message and as a command like one from the
    // converter. No block comes with the first, so code that took the item would read through a
    // null pointer.
    const auto sendItems = [&](HWND part) {
        for (const UINT code : codes) {
            Send(part, SBM_RTFIMPORTITEM, code);
            Send(part, WM_COMMAND, MAKEWPARAM(kRtfConverterId, code), editor.Engine().RtfWnd);
        }
    };
    editor.On[SBN_STATUSTEXT] = [&] {
        for (const HWND part : partsOf()) sendItems(part);
        return 0;
    };
    ASSERT_TRUE(editor.Load(Rtf("{\\header head}" + lines)));
    const auto parts = partsOf();
    ASSERT_TRUE(parts[1] && parts[2]);
    const auto contents = [&] {
        std::string all;
        for (const HWND part : parts) all += Outline(part) + '|';
        return all;
    };
    // The parts of the engine that the start or end of an import could change. After a refused
    // start and end they must be as before.
    const auto state = [](HWND part) {
        const EngineRecord& record = *EngineOf(part);
        return std::tuple(record.RtfImport != nullptr, record.RtfWnd, record.StateFlags.NotifySuspended,
                          record.StateFlags.ScreenValid, record.ViewFlags.WordWrap);
    };
    const std::string loaded = contents();

    const Converter idle([](UINT, LRESULT) { return LRESULT{0}; });
    for (const HWND part : parts)
        for (const HWND converter : {HWND{}, idle.Window(), editor.Window(), part}) {
            // The would-be converters are no window at all, a real converter that runs no import
            // for this part, the editor and the part itself. None of them may start an import, and
            // the end message must not finish one that never began.
            const auto before = state(part);
            Send(part, SBM_BEGINRTFIMPORT, converter);
            sendItems(part);
            Send(part, SBM_ENDRTFIMPORT, 0, MAKELONG(FALSE, FALSE));
            EXPECT_EQ(state(part), before);
        }
    EXPECT_EQ(contents(), loaded);
}

TEST(RtfImport, LeavesASoundDocumentWhateverTheInput) {
    // The opening brace is there twice and many pieces open a group too, so the random texts nest
    // deeply and often end with groups still open. The numbers lie at the edges of their ranges or
    // beyond them.
    const char* pieces[] = {"{",
                            "{",
                            "}",
                            "\\*",
                            "text ",
                            "\\'e9",
                            ";",
                            "\t",
                            "\\par ",
                            "\\line ",
                            "\\page ",
                            "\\pard",
                            "\\row ",
                            "\\li-32768",
                            "\\li900",
                            "\\fi32767",
                            "\\ri32000",
                            "\\absw-9",
                            "\\tx900",
                            "\\tqr\\tx-5",
                            "\\qj",
                            "\\sl999",
                            "\\fs60",
                            "\\fs99999",
                            "\\b",
                            "\\up2",
                            "\\f2",
                            "\\cf7",
                            "{\\field",
                            "{\\field\\fldmuli",
                            "\\fldwidth32767",
                            "{\\*\\fldinst ",
                            "{\\fldrslt ",
                            "{\\header ",
                            "\\footer ",
                            "{\\headerl ",
                            "{\\fonttbl",
                            "{\\stylesheet",
                            "{\\info",
                            "\\title ",
                            "\\pntext ",
                            "\\paperw1",
                            "\\margt32767",
                            "\\deftab0",
                            "{\\pict\\wbitmap0\\picw8\\pich1\\picwgoal999999\\pichgoal300 ff00}"};
    // The standard fixes the numbers that this generator gives for a seed, so each run has the
    // same 150 inputs. The remainder below keeps it so, while the results of a library
    // distribution may differ between libraries.
    std::mt19937 random(1);
    RtfEditor editor(Editor::kUsualStyle | SBS_HEADFOOT);
    for (int round = 0; round < 150; ++round) {
        std::string content;
        for (int i = 0; i < 40; ++i) content += pieces[random() % std::size(pieces)];
        // Every third round loads and the two after it paste into what is there, so the pasted
        // input also meets a document that earlier rounds have shaped. However odd the content,
        // both must succeed.
        ASSERT_TRUE(round % 3 ? editor.Paste(Rtf(content)) : editor.Load(Rtf(content))) << content;
        for (const HWND window : {editor.Window(), editor.Panes().Header, editor.Panes().Footer})
            ASSERT_EQ(CheckDocument(*EngineOf(window)), "") << content;
        // A document that passes the check must also be one that can be written.
        ASSERT_NE(editor.Save(), "") << content;
    }
}

} // namespace
} // namespace qvrtc::test
