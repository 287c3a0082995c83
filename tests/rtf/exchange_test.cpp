// Documents exchanged with LibreOffice Writer, which runs outside Wine.
#include "qvrtc/engine_messages.h"
#include "qvrtc/object_blocks.h"
#include "tests/harness/sample_pictures.h"
#include "tests/harness/surroundings.h"
#include "tests/rtf/rtf_editor.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace qvrtc::test {
namespace {

using testing::HasSubstr;

// Has Writer open a file and save it, beside the first, in another format.
bool Convert(const std::string& file, const std::string& format) {
    // A profile of its own in the test folder keeps the user's settings out of the result. The
    // output takes the name of the input with the new format as its extension, so "theirs.fodt"
    // gives "theirs.rtf" and replaces a file that already has that name.
    return RunOnHost("soffice --headless '-env:UserInstallation=file://" + HostPath("writer-profile") +
                     "' --convert-to " + format + " --outdir '" + HostPath("") + "' '" + HostPath(file) +
                     "' >/dev/null 2>&1");
}

// A text document as Writer reads it, with its text styles and the paragraphs of its body.
std::string WriterDocument(std::string_view styles, std::string_view paragraphs) {
    // Both arguments are inserted as they are, so they must be well-formed XML and may use just
    // the prefixes declared here.
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:xlink="http://www.w3.org/1999/xlink"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
)") + std::string(styles) +
           "\n</office:automatic-styles>\n<office:body><office:text>\n" + std::string(paragraphs) +
           "\n</office:text></office:body></office:document>";
}

// The text from `start` up to `end`.
std::string Between(const std::string& text, const std::string& start, const std::string& end) {
    // The result includes the start mark but not the end mark: from "a<b>c", the marks "<" and ">"
    // give "<b". A missing start gives an empty text, since the position is held to the length and
    // substr accepts that; a missing end gives all the rest.
    const std::size_t from = std::min(text.find(start), text.size());
    return text.substr(from, text.find(end, from) - from);
}

// In a flat OpenDocument file, the definition of the style of the element that `text` stands in.
std::string StyleOf(const std::string& document, const std::string& text,
                    const std::string& element = "span") {
    // Finds the text as the whole content between two tags and goes back to the nearest opening of
    // the wanted element. For "red" with "p", that is the paragraph around the span, so one text
    // can lead to both its character style and its paragraph style.
    const std::string opening = "<text:" + element + " text:style-name=\"";
    const std::size_t start = document.rfind(opening, document.find(">" + text + "<"));
    // An empty result makes each check for a property fail, so a missing element can't pass
    // unnoticed.
    if (start == std::string::npos) return "";
    const std::size_t name = start + opening.size();
    // The name is taken with its closing quote, so that T1 doesn't match the definition of T10.
    return Between(document,
                   "<style:style style:name=\"" + document.substr(name, document.find('"', name) - name + 1),
                   "</style:style>");
}

TEST(RtfExchange, LoadsWhatWriterSaves) {
    PutFile("theirs.fodt", R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:styles>
<style:style style:name="Standard" style:family="paragraph"><style:text-properties fo:font-family="Times New Roman"
 style:font-family-asian="DejaVu Sans" fo:font-size="11pt"/></style:style>
<style:style style:name="Top" style:family="paragraph"><style:paragraph-properties fo:text-align="center"/>
 <style:text-properties fo:font-family="Arial" style:font-family-asian="DejaVu Sans" fo:font-size="20pt" fo:font-weight="bold"/></style:style>
</office:styles>
<office:automatic-styles>
<style:style style:name="I" style:family="text"><style:text-properties fo:font-style="italic" style:text-underline-style="solid"/></style:style>
<style:style style:name="M" style:family="text"><style:text-properties fo:font-family="Courier New" fo:font-size="9pt" fo:color="#f01010" style:text-line-through-style="solid"/></style:style>
<style:style style:name="U" style:family="text"><style:text-properties style:text-position="super 58%"/></style:style>
<style:page-layout style:name="Page"><style:page-layout-properties fo:page-width="8in" fo:page-height="10in" fo:margin="1in"/></style:page-layout>
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="Page">
<style:header><text:p>Above</text:p></style:header><style:footer><text:p>Below</text:p></style:footer>
</style:master-page></office:master-styles>
<office:body><office:text>
<text:p text:style-name="Top">Menu; {today}</text:p>
<text:p text:style-name="Standard">Caf&#233; <text:span text:style-name="I">au</text:span> <text:span text:style-name="M">lait</text:span><text:tab/>&#8220;5 &#8364;&#8221;<text:span text:style-name="U">1</text:span><text:line-break/>end</text:p>
</office:text></office:body></office:document>)");
    ASSERT_TRUE(Convert("theirs.fodt", "rtf"));

    // The style with header and footer gives the editor the two panes that are read below.
    RtfEditor editor(Editor::kUsualStyle | SBS_HEADFOOT);
    ASSERT_TRUE(editor.Send(SBM_LOADRTF, 0, "theirs.rtf"));
    // The text is in code page 1252, where 93 and 94 are the curly quotes and 80 is the euro sign;
    // the line break shows as a vertical tab. The colour f01010 of the source comes out as pure
    // red. The literal is split before the 5, which would otherwise be read as part of the
    // hexadecimal escape.
    EXPECT_EQ(editor.Outline(), "[center]<Arial 20b>Menu; {today}\n"
                                "<Times New Roman 11>Caf\xE9 <Times New Roman 11ui>au<Times New Roman 11> "
                                "<Courier New 9s #FF0000>lait<Times New Roman 11>\t\x93"
                                "5 \x80\x94"
                                "<Times New Roman 11^>1\v<Times New Roman 11>end\n");
    EXPECT_EQ(Words(editor.Panes().Header), "Above\n");
    EXPECT_EQ(Words(editor.Panes().Footer), "Below\n");
    // The page is 8 inches wide with margins of 1 inch, which leaves 6 inches, or 15240 hundredths
    // of a millimetre.
    EXPECT_EQ(editor.Engine().TextWidth, 15240);
}

// Writer writes every character that is not ASCII as \u, whatever the font, with a fallback in code page
// 1252.
TEST(RtfExchangeDbcs, LoadsWhatWriterSavesInJapanese) {
    PutFile("japanese.fodt", R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:body><office:text>
<text:p>&#34920;&#31034; &#12477;&#12501;&#12488; &#26412;&#65291;&#177; &#26085;&#26412;&#35486;</text:p>
<text:p>Cr&#232;me &#8220;q&#8221;</text:p>
</office:text></office:body></office:document>)");
    ASSERT_TRUE(Convert("japanese.fodt", "rtf"));

    RtfEditor editor;
    ASSERT_TRUE(editor.Send(SBM_LOADRTF, 0, "japanese.rtf"));
    // The bytes are Shift-JIS. Several characters are chosen for their second byte, which is a
    // backslash or a brace and would be RTF syntax if read alone: 95 5C, 83 5C, 96 7B, 81 7B and
    // 81 7D. The accented letter of the second paragraph has no place in this code page and
    // becomes a plain e, while the curly quotes have double-byte forms.
    EXPECT_EQ(editor.Words(), "\x95\\\x8E\xA6 \x83\\\x83t\x83g \x96{\x81{\x81} \x93\xFA\x96{\x8C\xEA\n"
                              "Creme \x81\x67q\x81\x68\n");
}

// Greek and Cyrillic, each in a font of its own character set, go to Writer and come back in their scripts.
// Writer writes both as \u with "?" in a Western font.
void ExchangeScripts() {
    RtfEditor editor;
    // Character set 161 is Greek, where e1 to e3 are alpha, beta and gamma; 204 is Cyrillic, where
    // e0 and e1 are the first two letters of the alphabet.
    ASSERT_TRUE(editor.Load(
        R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fswiss\fcharset161 Arial;})"
        R"({\f2\froman\fcharset204 Times New Roman;}}\f0 plain {\f1 \'e1\'e2\'e3} {\f2 \'e0\'e1}\par})"));
    const auto charSets = [&] {
        // The line is six characters of plain text, three Greek letters at 6 to 8, a space, and
        // two Cyrillic letters at 10 and 11. The positions 2, 8 and 12 thus lie in the plain word,
        // among the Greek letters and right behind the last Cyrillic one.
        return std::array{editor.CharSetAt({0, 2}), editor.CharSetAt({0, 8}), editor.CharSetAt({0, 12})};
    };
    // Taken before the exchange, because the same editor loads the returned file over this
    // document.
    const std::string words = editor.Words();
    const auto sets = charSets();
    ASSERT_NE(editor.Save("scripts.rtf"), "");
    ASSERT_TRUE(Convert("scripts.rtf", "fodt"));
    const std::string text = Between(FileContents("scripts.fodt"), "<office:text>", "</office:text>");
    // Alpha, beta and gamma in UTF-8, and below them the two Cyrillic letters. A "?" here would
    // mean that Writer had been given the fallback and not the letter.
    EXPECT_THAT(text, HasSubstr("\xCE\xB1\xCE\xB2\xCE\xB3 <"));
    EXPECT_THAT(text, HasSubstr(">\xD0\xB0\xD0\xB1<"));

    // Writer's version replaces the scripts.rtf that the editor saved, so the load below reads
    // what Writer wrote.
    ASSERT_TRUE(Convert("scripts.fodt", "rtf"));
    ASSERT_TRUE(editor.Send(SBM_LOADRTF, 0, "scripts.rtf"));
    EXPECT_EQ(editor.Words(), words);
    EXPECT_EQ(charSets(), sets);
}

// What comes back is compared with what the editor showed before the exchange and not with fixed
// bytes, so the same function serves both suites.
TEST(RtfExchange, KeepsGreekAndCyrillicText) {
    ExchangeScripts();
}

TEST(RtfExchangeDbcs, KeepsGreekAndCyrillicText) {
    ExchangeScripts();
}

// Writer starts a group in a field's value wherever the characters change.
TEST(RtfExchange, KeepsAFieldWhoseValueWriterGivesInPieces) {
    PutFile(
        "link.fodt",
        WriterDocument(
            R"(<style:style style:name="M" style:family="text"><style:text-properties fo:font-family="Courier New" fo:font-weight="bold"/></style:style>)",
            R"(<text:p>See <text:a xlink:type="simple" xlink:href="#top">al<text:span text:style-name="M">ph</text:span>a</text:a> end</text:p>)"));
    ASSERT_TRUE(Convert("link.fodt", "rtf"));
    RtfEditor editor;
    ASSERT_TRUE(editor.Send(SBM_LOADRTF, 0, "link.rtf"));
    // The pieces "al", "ph" and "a" have to join into one value, and the field must end before the
    // text that follows the link.
    EXPECT_EQ(editor.Words(), "See {HYPERLINK \"#top\" }=alpha; end\n");
}

// Earlier builds in a Greek process named the code page alone, which a font that names no character set is
// in.
TEST(RtfExchange, KeepsGreekTextOfAFileThatNamesOnlyItsCodePage) {
    // The font entry has no character set, so the code page 1253 in the header is the one sign
    // that the three bytes are alpha, beta and gamma.
    PutFile("greek.rtf",
            R"({\rtf1\ansi\ansicpg1253\deff0{\fonttbl{\f0\froman Tms Rmn;}}\f0 \'e1\'e2\'e3\par})");
    RtfEditor editor;
    ASSERT_TRUE(editor.Send(SBM_LOADRTF, 0, "greek.rtf"));
    ASSERT_NE(editor.Save("resaved.rtf"), "");
    // The first file shows that Writer itself reads the original as Greek; the second shows that
    // loading and saving kept it so.
    for (const std::string name : {"greek", "resaved"}) {
        ASSERT_TRUE(Convert(name + ".rtf", "fodt"));
        const std::string text = Between(FileContents(name + ".fodt"), "<office:text>", "</office:text>");
        EXPECT_THAT(text, HasSubstr(">\xCE\xB1\xCE\xB2\xCE\xB3<")) << name;
    }
}

// The value of a field takes the look of its first piece, which may be a symbol; its name is no symbol.
TEST(RtfExchange, GivesBackALinkThatStartsWithASymbol) {
    // A symbol font's byte is mapped into the private area by adding F000, so F0FC stands for the
    // byte FC of Wingdings. The word "tick" follows in an ordinary font, within the same link.
    PutFile(
        "tick.fodt",
        WriterDocument(
            R"(<style:style style:name="W" style:family="text"><style:text-properties fo:font-family="Wingdings" style:font-charset="x-symbol"/></style:style>)",
            R"(<text:p><text:a xlink:type="simple" xlink:href="#top"><text:span text:style-name="W">&#xF0FC;</text:span>tick</text:a></text:p>)"));
    ASSERT_TRUE(Convert("tick.fodt", "rtf"));
    RtfEditor editor;
    ASSERT_TRUE(editor.Send(SBM_LOADRTF, 0, "tick.rtf"));
    // The name has to be plain text even though the value starts in a symbol font. This is
    // asserted, since saving the link makes sense only if it was loaded as one.
    ASSERT_THAT(editor.Words(), HasSubstr("{HYPERLINK \"#top\" }="));
    EXPECT_THAT(editor.Words(), HasSubstr("=\xFCtick;")); // the symbol's byte, not the fallback
    ASSERT_FALSE(editor.Save("back.rtf").empty());
    ASSERT_TRUE(Convert("back.rtf", "fodt"));
    EXPECT_THAT(FileContents("back.fodt"), HasSubstr("xlink:href=\"#top\""));
    EXPECT_THAT(FileContents("back.fodt"), HasSubstr(">\xEF\x83\xBC")); // U+F0FC
}

// Writer announces a symbol as double-byte text when Japanese text is around it.
TEST(RtfExchangeDbcs, LoadsALinkThatStartsWithASymbolBeforeJapaneseText) {
    PutFile(
        "tick.fodt",
        WriterDocument(
            R"(<style:style style:name="W" style:family="text"><style:text-properties fo:font-family="Wingdings" style:font-charset="x-symbol"/></style:style>)",
            R"(<text:p>&#x65E5;<text:a xlink:type="simple" xlink:href="#top"><text:span text:style-name="W">&#xF0FC;</text:span>&#x65E5;&#x672C;</text:a></text:p>)"));
    ASSERT_TRUE(Convert("tick.fodt", "rtf"));
    RtfEditor editor;
    ASSERT_TRUE(editor.Send(SBM_LOADRTF, 0, "tick.rtf"));
    // In Shift-JIS, FC can also be the first byte of a pair, so a reader that believed the
    // announcement would swallow the 93 of the next character. The symbol has to remain a single
    // byte, followed by the pairs 93 FA and 96 7B, the second of which ends in the code of a
    // brace.
    EXPECT_THAT(editor.Words(), HasSubstr("\x93\xFA{HYPERLINK \"#top\" }=\xFC\x93\xFA\x96{;"));
}

// Writer keeps symbols as characters of Unicode's private area, and gives back the control's symbol font
// without its symbol set.
TEST(RtfExchange, GivesBackTheSymbolsOfADocumentThatWriterSaved) {
    // The b belongs to the symbol font too: the escape takes two digits, "fc", and the letter
    // after it is a character of its own.
    RtfEditor editor;
    ASSERT_TRUE(editor.Load(
        R"({\rtf1\deff0{\fonttbl{\f0\fswiss Arial;}{\f2\fnil\fcharset2 Wingdings;}}a{\f2 \'fcb}c})"));
    ASSERT_FALSE(editor.Save("ours.rtf").empty());
    ASSERT_TRUE(Convert("ours.rtf", "fodt"));
    // This second conversion overwrites the editor's own ours.rtf, so the load below reads
    // Writer's version.
    ASSERT_TRUE(Convert("ours.fodt", "rtf"));
    ASSERT_TRUE(editor.Send(SBM_LOADRTF, 0, "ours.rtf"));
    // Split because b and c are hexadecimal digits and would be taken into the escape.
    EXPECT_THAT(editor.Words(), HasSubstr("a\xFC"
                                          "bc"));
}

TEST(RtfExchange, SavesWhatWriterOpens) {
    RtfEditor editor(Editor::kUsualStyle | SBS_HEADFOOT);
    editor.Load(
        Rtf(R"({\header Above}{\footer\qr Below}\qc{\b\fs40 Title}\par\pard\li720{\f1\i\ul Caf\'e9 \{x\}})"
            R"({\f2\strike\cf1 red}{\super up}\par\pard end)"));
    PutFile("picture.bmp", QuarteredBitmapFile({96, 48}));
    // The position behind "end", the third line of the document, where the final check expects the
    // picture.
    editor.MoveTo({2, 3});
    ASSERT_TRUE(editor.Send(SBM_INSERTPICTURE, PictureSizeMode::Stretch, "picture.bmp"));
    ASSERT_NE(editor.Save("ours.rtf"), "");
    ASSERT_TRUE(Convert("ours.rtf", "fodt"));
    const std::string document = FileContents("ours.fodt");

    // Each row names an element, the text it holds and parts of its style. The numbers follow from
    // the RTF above: a font size of 40 half-points is 20pt, and an indent of 720 twips is 0.5
    // inches. Font names are given without a closing quote, so more may follow the family name.
    const std::tuple<std::string, std::string, std::vector<std::string>> styles[] = {
        {"span", "Title", {"\"Arial", "font-size=\"20pt\"", "font-weight=\"bold\""}},
        {"p", "Title", {"text-align=\"center\""}},
        {"span",
         "Caf\xC3\xA9 {x}",
         {"\"Times New Roman", "font-style=\"italic\"", "underline-style=\"solid\""}},
        {"p", "red", {"margin-left=\"0.5in\""}},
        {"span", "red", {"\"Courier New", "color=\"#ff0000\"", "line-through-style=\"solid\""}},
        {"p", "Below", {"text-align=\"end\""}},
    };
    for (const auto& [element, text, properties] : styles)
        for (const std::string& property : properties)
            EXPECT_THAT(StyleOf(document, text, element), HasSubstr(property)) << text;
    // Any two-digit percentage will do, as how far to raise the text is left to Writer.
    EXPECT_THAT(StyleOf(document, "up"), testing::ContainsRegex("text-position=\"\\d\\d%"));
    EXPECT_THAT(Between(document, "<style:header>", "</style:header>"), HasSubstr(">Above<"));
    EXPECT_THAT(Between(document, "<style:footer>", "</style:footer>"), HasSubstr(">Below<"));
    // At 96 pixels to the inch, the picture of 96 by 48 pixels is 1 inch wide and half an inch
    // high.
    EXPECT_THAT(Between(document, "<draw:frame", ">"), HasSubstr("svg:width=\"1in\" svg:height=\"0.5in\""));

    // And back again: Writer adds a metafile to every picture for readers like ours.
    ASSERT_TRUE(Convert("ours.fodt", "rtf"));
    ASSERT_TRUE(editor.Send(SBM_LOADRTF, 0, "ours.rtf"));
    // The pixel size has to survive both conversions, along with the position of the picture
    // behind the last word. "red" and "up" differ in format alone, so they run together here.
    EXPECT_EQ(editor.Words(), "Title\nCaf\xE9 {x}redup\nend(96 x 48)\n");
}

} // namespace
} // namespace qvrtc::test
