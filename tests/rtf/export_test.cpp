/*
 * Drives an editor window by messages and checks the RTF that it saves or copies. Most tests make
 * a round trip: they build a document, note its words, outline, lines or page, save it, load the
 * result and compare. Others look for exact pieces of the RTF, or hand it to the stock control as
 * a second reader, since a mistake made alike in writing and in reading would pass a round trip.
 * What is to be compared must be noted before the load, which replaces the document. The Dbcs
 * tests expect text in code page 932.
 */
#include "engine/storage/font_table.h"
#include "host/vm/diagnostics.h"
#include "qvrtc/char_format.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/native_modes.h"
#include "qvrtc/object_blocks.h"
#include "support/dbcs.h"
#include "support/gdi.h"
#include "support/metafile.h"
#include "tests/harness/sample_pictures.h"
#include "tests/harness/surroundings.h"
#include "tests/rtf/rtf_editor.h"
#include "tests/rtf/stock_control.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace qvrtc::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// The value goes in by a second message that finds the field by its id, so the insertion must come
// first. A failed ASSERT leaves only this helper: the value is then skipped, but the calling test
// runs on.
void InsertField(Editor& editor, FieldId id, const char* name, const char* value, std::uint16_t flags = 0) {
    // The operator | widens the 16-bit flags to int, and a braced initializer does not narrow an
    // int that is no constant, hence the cast.
    const InsertFieldBlock block{id, static_cast<std::uint16_t>(FieldAttrEditable | FieldAttrVisible | flags),
                                 name};
    ASSERT_TRUE(editor.Send(SBM_INSERTFIELD, 0, &block));
    ASSERT_TRUE(editor.Send(SBM_SETFIELDTEXT, id, value));
}

// Of the only picture of a document.
Quarters ShownQuarters(const Editor& editor) {
    // Samples the middle of each quarter of the inked box. For a box of 96 x 72 pixels the points
    // lie at 24 and 72 across and at 18 and 54 down, well away from the edges, where scaling may
    // blend colours.
    const Picture shown = editor.Repainted();
    const RECT ink = shown.Ink();
    const auto at = [&](int x, int y) {
        return shown.At(ink.left + Width(ink) * x / 4, ink.top + Height(ink) * y / 4);
    };
    // Row by row from the top left, the order of kQuarters. The metafile test draws in the same
    // order: quarter % 2 is its column and quarter / 2 its row.
    return {at(1, 1), at(3, 1), at(1, 3), at(3, 3)};
}

TEST(RtfExport, WritesASmallDocumentByteForByte) {
    RtfEditor editor;
    editor.Load(Rtf(
        R"(\margl1440\margr2160\qc\li1440\fi-720\tqr\tx2880{\b caf\'e9}\tab x\par\pard\par\page\f1 last)"));
    // Set after the load, which brings document information of its own. The seventh text is the
    // creation time, and its numbers go out without leading zeros: 02 becomes \mo2 and 05 becomes
    // \min5.
    editor.Engine().DocInfo = {.Texts = {"Title", {}, {}, {}, {}, {}, "2001-02-03-14.05.06"},
                               .FormatVersion = 7};
    const std::string rtf = editor.Save();

    EXPECT_THAT(
        rtf, testing::StartsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\r\n{\\fonttbl{\\f0\\froman\\fcharset0 "));
    EXPECT_THAT(rtf, HasSubstr("\r\n{\\colortbl\\red0\\green0\\blue0;"));
    // The revision time is compared only as far as its \yr, because the test sets no value for it.
    EXPECT_THAT(
        rtf,
        HasSubstr("\r\n{\\info{\\title Title}{\\creatim\\yr2001\\mo2\\dy3\\hr14\\min5\\sec6}{\\revtim\\yr"));
    // Fonts go out one number higher than they came in, as \f0 is the font that the table starts
    // with: the first text has \f1, and the word that was in \f1 has \f2. Bytes below 0x80 follow
    // \loch and the others \hich, so "caf" and the accented letter are written apart. The line
    // breaks stand outside the raw strings, which would take \r\n as four characters.
    EXPECT_THAT(
        rtf,
        EndsWith(
            R"({\version7}{\vern262367}}\paperw12240\paperh15840\margl1440\margr2160\margt1440\margb1440\deftab720)"
            R"(\pard\qc\li1440\fi-720\tqr\tx2880\ri0{\b\f1\fs24\cf0\up0\dn0 \loch\af1 caf\hich\af1 \'e9})"
            R"({\f1\fs24\cf0\up0\dn0\tab}{\f1\fs24\cf0\up0\dn0 \loch\af1 x}{)"
            "\r\n"
            R"(\par}\pard\ql{\f1\fs24\cf0\up0\dn0)"
            "\r\n"
            R"(\par}\pard)"
            "\r\n"
            R"(\page\ql{\f2\fs24\cf0\up0\dn0 \loch\af2 last}})"));
}

// Greek and Cyrillic in code page 1252: the bytes are those of each font's own character set.
constexpr std::string_view kScripts =
    R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fswiss\fcharset161 Arial;})"
    R"({\f2\froman\fcharset204 Times New Roman;}}\f0 plain {\f1 \'e1\'e2\'e3} {\f2 \'e0\'e1}\par})";

TEST(RtfExport, KeepsTheCharacterSetOfEachFont) {
    RtfEditor editor;
    ASSERT_TRUE(editor.Load(kScripts));
    const std::string words = editor.Words();
    const std::string rtf = editor.Save();
    EXPECT_THAT(rtf, testing::StartsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_THAT(rtf, HasSubstr(R"({\f1\fswiss\fcharset0 Arial;}{\f2\fswiss\fcharset161 Arial;})"
                               R"({\f3\froman\fcharset204 Times New Roman;})"));
    // The stock control decodes each run by the character set of its font. The byte 0xE1 is alpha,
    // U+03B1, under \fcharset161 but U+0431 under \fcharset204, so a lost character set shows up
    // here as wrong letters.
    EXPECT_EQ(StockControlWideText(rtf), L"plain \x3B1\x3B2\x3B3 \x430\x431");

    // Our own RTF twice, a native file, and a copy pasted into another document.
    RtfEditor other;
    // Each carrier returns the editor that holds the result. They run in this order and build on
    // each other: the second saves what the first loaded, and the last copies what the native file
    // gave. The written return type matters, as a lambda without it would return the editor by
    // value.
    const std::function<RtfEditor&()> carriers[] = {
        [&]() -> RtfEditor& { return editor.Load(rtf), editor; },
        [&]() -> RtfEditor& { return editor.Load(editor.Save()), editor; },
        [&]() -> RtfEditor& {
            EXPECT_TRUE(editor.Send(SBM_SAVEDOCUMENT, kCreateFileMode, "scripts.sbd"));
            EXPECT_TRUE(editor.Send(SBM_LOADDOCUMENT, 0, "scripts.sbd"));
            return editor;
        },
        [&]() -> RtfEditor& {
            editor.Send(SBM_SELECTALL);
            editor.Send(WM_COPY);
            other.Send(WM_PASTE);
            return other;
        },
    };
    for (const auto& carry : carriers) {
        RtfEditor& carried = carry();
        EXPECT_EQ(carried.Words(), words);
        // The position after a character stands for that character. "plain " fills columns 0 to 5,
        // the Greek letters 6 to 8 and the Cyrillic ones 10 and 11, so 2, 8 and 12 ask about one
        // character of each font. The font given as \fcharset0 is held as DEFAULT_CHARSET and
        // still goes out as \fcharset0.
        EXPECT_EQ(carried.CharSetAt({0, 2}), DEFAULT_CHARSET);
        EXPECT_EQ(carried.CharSetAt({0, 8}), GREEK_CHARSET);
        EXPECT_EQ(carried.CharSetAt({0, 12}), RUSSIAN_CHARSET);
    }
}

// A file may leave it to the face, which the printer knows as a set of symbols.
TEST(RtfExport, NamesTheSymbolSetOfASymbolFace) {
    RtfEditor editor;
    ASSERT_TRUE(editor.Load(R"({\rtf1\ansi{\fonttbl{\f0 Symbol;}}\f0 \'e1\'b1})"));
    const std::string rtf = editor.Save();
    EXPECT_THAT(rtf, HasSubstr("{\\f1\\fnil\\fcharset2 Symbol;}"));
    // The two files differ only in that the second one states the character set. The stock control
    // must read our output as it reads that one.
    EXPECT_EQ(StockControlWideText(rtf),
              StockControlWideText(R"({\rtf1\ansi{\fonttbl{\f0\fcharset2 Symbol;}}\f0 \'e1\'b1})"));
}

TEST(RtfExport, KeepsAPageBreakAfterTheLastLine) {
    RtfEditor editor;
    editor.Load(Rtf("one"));
    editor.MoveTo({0, 3});
    editor.Send(SBM_TOGGLEPAGEBREAK);
    ASSERT_EQ(editor.Words(), "one\f");
    // Both strings are made before the first pass, so the save is of the document with the toggled
    // break and not of something that the loop has loaded.
    for (const std::string& rtf : {editor.Save(), Rtf("one\\page")}) {
        editor.Load(rtf);
        EXPECT_EQ(editor.Words(), "one\f");
        // The break belongs to the line that it ends. A second line here would mean that reading
        // had added an empty one behind it.
        EXPECT_EQ(editor.Engine().LineCount, 1);
    }

    std::string breaks;
    for (int i = 0; i < 1500; ++i) breaks += "\\page ";
    editor.Load(Rtf("one" + breaks));
    const std::string words = editor.Words();
    // The first \page ends "one" and each of the other 1499 ends an empty line. Nothing follows
    // the last break, so there are 1500 lines and not 1501.
    EXPECT_EQ(editor.Engine().LineCount, 1500);
    editor.Load(editor.Save());
    EXPECT_EQ(editor.Words(), words);
    EXPECT_EQ(editor.Engine().LineCount, 1500);
}

TEST(RtfExport, KeepsEveryFormatThroughSavingAndLoading) {
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "wraps ";
    RtfEditor editor;
    // The sixty words make the first paragraph wrap, so that a change of its width or indents
    // shows in the lines. The text after \line holds a brace of each kind, a backslash and a byte
    // above 0x7F, which the writer has to escape again.
    editor.Load(
        Rtf(R"(\paperw15000\margl1008\margr720\deftab1008 \qj\sl360\li1440\fi-720\ri720 )" + longText +
            R"(\line\{\'e4\\\}; ~\par\pard\qr\sl480\tx720\tqr\tx1440\tqc\tx2160\tqdec\tx2880\tab\tab)"
            R"({\f1\fs17\b\i a}{\f2\ul\strike\cf1 b}{\super c}{\sub d}\par\pard{\fs60\par}\page\qc end)"));
    const std::string outline = editor.Outline();
    const auto lines = editor.Lines();
    // Holds a reference to the engine, not its numbers, so the second call reads the page as the
    // load has left it.
    const auto page = [&engine = editor.Engine()] {
        return std::array{engine.LeftMargin, engine.TopMargin, engine.TextWidth, engine.TextHeight,
                          engine.DefaultTab};
    };
    const auto pageBefore = page(); // wider than the printer's paper

    ASSERT_TRUE(editor.Load(editor.Save()));
    EXPECT_EQ(editor.Outline(), outline);
    EXPECT_EQ(editor.Lines(), lines);
    EXPECT_EQ(page(), pageBefore);
}

TEST(RtfExport, KeepsTheDocumentInformation) {
    RtfEditor editor;
    const DocInfoTexts texts{{"T\xEFtle {1}", "a\tb", "Operator", "Author", nullptr, "c; d"}};
    editor.Send(SBM_SETDOCINFO, 0, &texts);
    editor.Engine().DocInfo.Texts[kDocPrinted] = "1999-12-31-23.59.58";
    const std::string rtf = editor.Save();
    // Copied after the save and not before it, so that a text which saving itself changes would be
    // part of the comparison.
    const auto saved = editor.Engine().DocInfo.Texts;
    editor.Load(rtf);
    EXPECT_EQ(editor.Engine().DocInfo.Texts, saved);

    // An empty text is there as much as any other. A date has no empty form and is left out.
    editor.Engine().DocInfo.Texts[kDocKeywords] = "";
    editor.Engine().DocInfo.Texts[kDocPrinted] = "";
    editor.Load(editor.Save());
    EXPECT_EQ(editor.Engine().DocInfo.Texts[kDocKeywords], "");
    EXPECT_EQ(editor.Engine().DocInfo.Texts[kDocPrinted], std::nullopt);
}

TEST(RtfExport, KeepsFieldsWithTheirValuesAndWidths) {
    RtfEditor editor;
    editor.Load(Rtf(""));
    // Braces, a tab and a byte above 0x7F, in the name or in the value, are what RTF needs to have
    // escaped. The third field below mixes CR LF with a lone LF and has line breaks at both ends,
    // where a reader is most likely to drop one.
    InsertField(editor, 11, "{caf\xE9 1}", "cr\xE8me\t{2}");
    editor.Send(SBM_SETCHARFORMAT, kStyleBold, kKeepColor);
    InsertField(editor, 12, "{EMPTY}", "");
    InsertField(editor, 13, "{NOTE}", "\r\n\xE9\r\n\r\nb\nc\xE9\r\n", FieldAttrMultiLine | FieldAttrOwnWidth);
    // The width and flag messages name no field and work on the one at the caret. Each field takes
    // one position, so column 2 is the third field.
    const auto lastField = [&] {
        editor.MoveTo({0, 2});
        return std::pair(editor.Send(SBM_GETFIELDWIDTH), editor.Send(SBM_GETCURFIELDFLAGS));
    };
    // Called only to put the caret on the field before its width is set.
    lastField();
    editor.Send(SBM_SETFIELDWIDTH, 5080);
    const auto field = lastField();
    const std::string outline = editor.Outline();

    editor.Load(editor.Save());
    EXPECT_EQ(editor.Outline(), outline);
    EXPECT_EQ(lastField(), field);
    // The width may be rounded when it is set, so it is only near the 5080 asked for. The round
    // trip above has no such margin: it must give back the rounded width exactly.
    EXPECT_NEAR(field.first, 5080, 30);
}

TEST(RtfExport, KeepsFieldsOfOneNameAsOne) {
    RtfEditor editor;
    editor.Load(Rtf(""));
    InsertField(editor, 11, "{NAME}", "Maren Holt");
    editor.Type(" and ");
    InsertField(editor, 11, "{NAME}", "Maren Holt");
    const std::string outline = editor.Outline();

    editor.Load(editor.Save());
    EXPECT_EQ(editor.Words(), "{NAME}=Maren Holt; and {NAME}=Maren Holt;");
    EXPECT_EQ(editor.Outline(), outline);
    // Two places in the text, but one field behind them, because both carry the same id and name.
    // Had the load made a second field, the words could still look right.
    EXPECT_EQ(editor.Send(SBM_GETFIELDCOUNT), 1);
}

// A field in a symbol font keeps its look through a save, with a value and without one, though its name goes
// out in words where a value carries the look.
TEST(RtfExport, KeepsTheLookOfAFieldInASymbolFont) {
    RtfEditor editor;
    for (const std::string value : {"\\'fc", ""}) {
        ASSERT_TRUE(editor.Load(R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f2\fnil\fcharset2 Wingdings;}})"
                                R"(a{\field{\*\fldinst{\f2 N}}{\fldrslt{\f2 )" +
                                value + "}}}b}"));
        const std::string outline = editor.Outline();
        // Checked before the save, as two outlines that both lack the symbol font would be equal
        // too.
        ASSERT_THAT(outline, HasSubstr("<Wingdings 12>{N}=")) << value;
        ASSERT_TRUE(editor.Load(editor.Save()));
        EXPECT_EQ(editor.Outline(), outline) << value;
    }
}

TEST(RtfExport, NamesAFieldThatTakesNoInputByItsId) {
    RtfEditor editor;
    editor.Load(Rtf(""));
    InsertField(editor, 12, "shown", "");
    editor.MoveTo({0, 0});
    // Without FieldAttrInput the field has no value of its own, and what it shows is its name. On
    // the way through RTF the name is made from the id, 12, and "shown" becomes the value.
    editor.Send(SBM_REMOVECURFIELDFLAGS, FieldAttrInput);
    editor.Send(SBM_ADDCURFIELDFLAGS, FieldAttrOwnWidth);
    editor.Load(editor.Save());
    EXPECT_EQ(editor.Words(), "{SBF12}=shown;");
}

TEST(RtfExport, KeepsHeaderAndFooterApartFromTheBody) {
    RtfEditor editor(Editor::kUsualStyle | SBS_HEADFOOT);
    // The unknown group behind \* must vanish from the footer, and the \headerf text must not get
    // into the header, where the outline below has only "top" and the field.
    editor.Load(Rtf(R"({\header\qc\f2 top\par{\field\fldmuli\fldwidth1440{\*\fldinst N}{\fldrslt a\par b}}})"
                    R"({\footer{\*\x no}\i bottom}{\headerf first}body)"));
    const std::string rtf = editor.Save();
    EXPECT_THAT(rtf, HasSubstr("\\fldmuli\\fldwidth1440"));
    editor.Load(rtf);
    EXPECT_EQ(Outline(editor.Panes().Header), "[center]<Courier New 12>top\n[center]{N}=a\r\nb;");
    EXPECT_EQ(Outline(editor.Panes().Footer), "<Arial 12i>bottom");
    EXPECT_EQ(editor.Outline(), "<Arial 12>body");

    editor.Select({0, 0}, {0, 4});
    EXPECT_THAT(editor.SelectedRtf(), Not(HasSubstr("header")));
    // An editor without panes has to drop the header and footer. Put into the body, they would
    // show up in front of its text.
    RtfEditor withoutPanes;
    withoutPanes.Load(rtf);
    EXPECT_EQ(withoutPanes.Outline(), "<Arial 12>body");
}

TEST(RtfExport, KeepsAScaledPictureThroughTwoSaves) {
    RtfEditor editor;
    editor.Load(Rtf(""));
    PutFile("picture.bmp", QuarteredBitmapFile({48, 24}));
    ASSERT_TRUE(editor.Send(SBM_INSERTPICTURE, PictureSizeMode::Stretch, "picture.bmp"));
    editor.MoveTo({0, 0});
    ASSERT_TRUE(editor.Send(SBM_SETPICTURESIZE, 0, MAKELONG(2540, 1905)));

    // It is a bitmap the first time and a metafile the second.
    for (int round = 0; round < 2; ++round) {
        const std::string rtf = editor.Save();
        // At 96 pixels an inch the 48 x 24 bitmap is 1270 x 635 hundredths of a millimetre, or 720
        // x 360 twips. The size set above, 2540 x 1905, is twice that width and three times that
        // height, hence the scales 200 and 300 and the 96 x 72 pixels below.
        EXPECT_THAT(
            rtf,
            HasSubstr(
                R"({\pict\wmetafile8\picw1270\pich635\picwgoal720\pichgoal360 \picscalex200 \picscaley300 0100)"));
        editor.Load(rtf);
        EXPECT_EQ(editor.Words(), "(96 x 72)");
        EXPECT_EQ(ShownQuarters(editor), kQuarters);
    }
}

TEST(RtfExport, KeepsAPlaceableMetafileWhoseWindowIsOnlyInItsHeader) {
    // Four rectangles, from (100, 50) to (300, 150) at 200 units an inch.
    const HDC dc = CreateMetaFileA(nullptr);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Brush brush(CreateSolidBrush(kQuarters[quarter]));
        SelectObject(dc, brush.Get());
        PatBlt(dc, 100 + quarter % 2 * 100, 50 + quarter / 2 * 50, 100, 50, PATCOPY);
    }
    // The window of the comment above as 16-bit words, low byte first: 6400 is 100, 3200 is 50,
    // 2c01 is 300, 9600 is 150, and c800 is the 200 units an inch.
    std::string digits = "d7cdc69a 0000 6400 3200 2c01 9600 c800 00000000 0000 ";
    // Writes the high half of each byte first, so 0xD7 becomes "d7". The shift binds tighter than
    // the &.
    for (const std::byte byte : MetafileGetBits(Metafile(CloseMetaFile(dc)).Get()))
        for (const int shift : {4, 0}) digits += "0123456789abcdef"[std::to_integer<int>(byte) >> shift & 15];

    RtfEditor editor;
    editor.Load(Rtf("{\\pict\\wmetafile8 " + digits + "}"));
    for (int round = 0; round < 3; ++round) {
        // 200 units at 200 an inch are one inch or 96 pixels, and 100 units are 48. The first
        // round reads the digits made here, the later ones what the editor has saved.
        EXPECT_EQ(editor.Words(), "(96 x 48)") << round;
        EXPECT_EQ(ShownQuarters(editor), kQuarters) << round;
        editor.Load(editor.Save());
    }
}

TEST(RtfExport, CopiesExactlyTheSelection) {
    RtfEditor editor;
    editor.Load(Rtf(R"(one {\b two}\par three{\field{\*\fldinst N}{\fldrslt v}} four\line five\page six)"));
    const std::tuple<TextPosition, TextPosition, std::string> cases[] = {
        {{0, 2}, {0, 5}, "<Arial 12>e <Arial 12b>t"},
        {{1, 8}, {0, 6}, "<Arial 12b>o\n<Arial 12>three{N}=v; f"},
        {{0, 6}, {1, 0}, "<Arial 12b>o\n"},
        {{1, 6}, {2, 2}, "<Arial 12> four\vfi"},
    };
    for (const auto& [anchor, end, expected] : cases) {
        editor.Select(anchor, end);
        const std::string rtf = editor.SelectedRtf();
        // Unlike a saved file, which has line breaks before each \par, a copied selection is
        // written without any.
        EXPECT_THAT(rtf, Not(HasSubstr("\n")));
        RtfEditor target;
        target.Paste(rtf);
        EXPECT_EQ(target.Outline(), expected);
    }
}

TEST(RtfExport, TellsWhyAFileWasNotSaved) {
    RtfEditor editor;
    editor.Type("text");
    {
        // Share mode 0 keeps everyone else from opening the file while the handle lives. The block
        // ends that before the next cases.
        const UniqueHandle<HANDLE, CloseHandle> locked(
            CreateFileA("locked.rtf", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        EXPECT_EQ(editor.Save("locked.rtf"), "");
        EXPECT_EQ(editor.Count(SBN_SHARINGVIOLATION), 1);
    }
    EXPECT_EQ(editor.Save("no\\such\\folder.rtf"), "");
    const ScopedVmFault fault(VmFault::FileWrite);
    EXPECT_EQ(editor.Save(), "");
    // One for the folder that does not exist and one for the failed write. The locked file has its
    // own notification and is not counted here.
    EXPECT_EQ(editor.Count(SBN_WRITEERROR), 2);
    EXPECT_TRUE(editor.Send(SBM_GETMODIFY));
}

TEST(RtfExportNoPrinter, MakesThePaperFitTheText) {
    RtfEditor editor;
    EXPECT_THAT(editor.Save(), HasSubstr(R"(\paperh15840\margl0\margr0\margt0\margb0)"));
    editor.Load(Rtf(R"(\paperw8640\margl720\margr2160 text)"));
    // 8640 less margins of 720 and 2160 leaves a text 5760 wide. The paper is rebuilt around it
    // with the left margin on both sides: 720 + 5760 + 720 is 7200. The right margin of 2160 is
    // not kept.
    EXPECT_THAT(editor.Save(), HasSubstr(R"(\paperw7200\paperh15840\margl720\margr720\margt1440\margb1440)"));
}

// Each character of the code page whose second byte is a backslash or a brace, by first byte.
std::vector<std::string> PairsLikeSyntax() {
    std::vector<std::string> groups;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        std::string group;
        for (const char trail : {'\\', '{', '}'}) {
            const char pair[] = {static_cast<char>(lead), trail};
            wchar_t wide[2];
            char back[4];
            const int length = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, pair, 2, wide, 2);
            // A length of 1 leaves out first bytes that are characters by themselves: 0xB1 and a
            // brace give two. The way back leaves out pairs that share their character with
            // another pair, since those could not come back unchanged.
            if (length == 1 && WideCharToMultiByte(932, 0, wide, 1, back, 4, nullptr, nullptr) == 2 &&
                std::string_view(back, 2) == std::string_view(pair, 2))
                group.append(pair, 2);
        }
        if (!group.empty()) groups.push_back(group);
    }
    return groups;
}

TEST(RtfExportDbcs, SavesWhatTheStockEditorReads) {
    const std::vector<std::string> groups = PairsLikeSyntax();
    // If the conversions failed, the list would be empty and the test would pass without having
    // tried a single pair.
    ASSERT_GT(groups.size(), 40u);
    // "Hyouji sofuto hon+- nihongo", whose first letters end in a backslash or a brace.
    std::string content = "\x95\x5c\x8e\xa6 \x83\x5c\x83\x74\x83\x67 \x96\x7b\x81\x7b\x81\x7d "
                          "\x93\xfa\x96\x7b\x8c\xea\\par ";
    // Takes off the five characters of "\par " and puts the carriage return there that the stock
    // control gives for a paragraph.
    std::string shown = std::string(content, 0, content.size() - 5) + "\r";
    for (const std::string& group : groups) {
        content += group + "\\par ";
        shown += group + "\r";
    }
    RtfEditor editor;
    editor.Load(Rtf(content + "end"));
    // A brace alone in a value or a title would end more groups than it began.
    InsertField(editor, 11, "{\x95\x5c}", "\x81\x7d");
    const DocInfoTexts information{{"\x81\x7d\x8f\x5c"}};
    editor.Send(SBM_SETDOCINFO, 0, &information);
    const std::string saved = editor.Words();

    editor.Send(SBM_SELECTALL);
    EXPECT_EQ(StockControlText(editor.SelectedRtf()), shown + "end") << "it shows no fields";
    const std::string rtf = editor.Save();
    EXPECT_EQ(StockControlText(rtf), shown + "end");
    editor.Load(rtf);
    EXPECT_EQ(editor.Words(), saved);
    EXPECT_EQ(editor.Engine().DocInfo.Texts[kDocTitle], information.Texts[kDocTitle]);
}

// The reader takes Greek and Cyrillic into the process's code page, which holds both. A Western file keeps
// its single bytes. Faces that the printer lacks, or knows only as symbols, still say their character set.
TEST(RtfExportDbcs, KeepsScriptsWesternTextAndSymbols) {
    RtfEditor editor;
    ASSERT_TRUE(editor.Load(kScripts));
    EXPECT_EQ(editor.Words(), "plain \x83\xBF\x83\xC0\x83\xC1 \x84\x70\x84\x71\n");
    const std::string rtf = editor.Save();
    EXPECT_THAT(rtf, HasSubstr(R"(\ansicpg932\deff0)"));
    EXPECT_EQ(StockControlWideText(rtf), L"plain \x3B1\x3B2\x3B3 \x430\x431");

    ASSERT_TRUE(editor.Load(R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\froman\fcharset0 Tms Rmn;}}cr\'e8me})"));
    EXPECT_EQ(editor.Words(), "creme") << "no byte starts a pair";

    const std::string faces =
        R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset128 SimSun;}{\f1\fcharset128 Gulim;})"
        R"({\f2\fcharset128 MingLiU;}{\f3\fcharset2 Symbol;}{\f4\fcharset2 Wingdings;}})"
        R"(\f0\'93\'fa{\f1\'96\'7b}{\f2\'8c\'ea}{\f3 \'e1\'b1}{\f4 \'e8\'81}})";
    ASSERT_TRUE(editor.Load(faces));
    const std::string words = editor.Words();
    const std::string saved = editor.Save();
    for (const char* font : {"SimSun", "Gulim", "MingLiU"})
        EXPECT_THAT(saved, HasSubstr(std::string("\\fcharset128 ") + font + ";")) << font;
    for (const char* font : {"Symbol", "Wingdings"})
        EXPECT_THAT(saved, HasSubstr(std::string("\\fcharset2 ") + font + ";")) << font;
    EXPECT_EQ(StockControlWideText(saved), StockControlWideText(faces));
    editor.Load(saved);
    EXPECT_EQ(editor.Words(), words);
}

// What is typed in a Western font is still in the process's code page.
TEST(RtfExportDbcs, WritesTextInAWesternFontInTheProcesssCodePage) {
    RtfEditor editor;
    LOGFONTA western{.lfHeight = -16, .lfCharSet = ANSI_CHARSET};
    MbCopy(western.lfFaceName, "Arial");
    const Font font(CreateFontIndirectA(&western));
    editor.Send(WM_SETFONT, font.Get(), 0);
    editor.Type("a\x93\xfa\x96\x7b");
    const std::string rtf = editor.Save();
    // The typed bytes are code page 932 although the font was made with ANSI_CHARSET. Written as
    // \fcharset0, 0x93 0xFA would be read as two Western characters.
    EXPECT_THAT(rtf, HasSubstr("\\fcharset128 Arial;"));
    EXPECT_EQ(StockControlText(rtf), "a\x93\xfa\x96\x7b");
    editor.Load(rtf);
    EXPECT_EQ(editor.Words(), "a\x93\xfa\x96\x7b");
}

TEST(RtfExportDbcs, KeepsDoubleByteTextNamesAndValues) {
    RtfEditor editor;
    // Two pairs as raw bytes whose second one is a backslash or a brace, one such pair in \' form,
    // and a single byte above 0x7F that must not look for a partner.
    editor.Load(Rtf("a\x83\\\x95}\\'83\\'5c\xB1"));
    InsertField(editor, 11, "{\x83\\x}", "y\x95{");
    editor.Load(editor.Save());
    EXPECT_EQ(editor.Words(), "{\x83\\x}=y\x95{;a\x83\\\x95}\x83\\\xB1");
}

} // namespace
} // namespace qvrtc::test
