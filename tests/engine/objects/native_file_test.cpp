/*
 * Builds files in the editor's own format byte by byte, sends them through loading, inserting and
 * saving, and looks at the text, the engine's tables, the pixels and the records of the saved
 * file. A record is a 16-bit tag, a 16-bit length and a payload, and a line's text comes with the
 * run records that divide it. Read puts a file on disk and sends a message for it, Saved writes
 * the document and returns the bytes, and PayloadsOf picks records out of them by tag. Older
 * layouts, damaged files and failing saves have tests of their own.
 */
#include "engine/storage/blocks.h"
#include "engine/storage/field_table.h"
#include "engine/storage/font_table.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_runs.h"
#include "engine/storage/tab_list.h"
#include "host/vm/diagnostics.h"
#include "qvrtc/native_modes.h"
#include "support/file.h"
#include "support/metafile.h"
#include "tests/harness/editor.h"
#include "tests/harness/native_file.h"
#include "tests/harness/sample_pictures.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace qvrtc::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::SizeIs;

constexpr DWORD kWithPanes = Editor::kUsualStyle | SBS_HEADFOOT;

// The message decides what becomes of the file: it can replace the document, be inserted at the
// caret or only fill in field values.
bool Read(Editor& editor, UINT message, std::string_view file) {
    PutFile("in.sbd", file);
    return editor.Send(message, 0, "in.sbd");
}

std::string Saved(Editor& editor) {
    EXPECT_TRUE(editor.Send(SBM_SAVEDOCUMENT, kCreateFileMode, "out.sbd"));
    return FileContents("out.sbd");
}

CharAttributes AttributesAt(Editor& editor, TextPosition position) {
    const EngineRecord& engine = editor.Engine();
    return RunAttributes(
        engine, TextFindRun(engine, ReadLine(engine, TextFindLine(engine, position.Line)), position.Column));
}

// The value record comes before the name record. Both begin with the id and end their text with a
// NUL, unlike FieldRun, which gives the length of the name instead.
std::string FieldRecords(int id, std::string_view name, std::string_view value) {
    return Record(0xC03E, U16(id) + U32(0) + U32(0) + std::string(value) + '\0') +
           Record(0xC03F, U16(id) + std::string(name) + '\0');
}

std::string FieldRun(int id, std::string_view name) {
    return Record(0xC041,
                  U16(id) + U32(0) + U16(0) + U16(name.size()) + U16(0x2C) + U8(1) + std::string(name));
}

std::string FieldFile(std::string_view name, std::string_view value) {
    return NativeFile(kEngineVersion, FieldRecords(11, name, value) + NativeLine("\1", FieldRun(11, name)));
}

// Of 40 by 40 pixels, stretched, with forged handles.
std::string PictureHead() {
    // The head is 48 bytes long, and its first 24, up to and including U16(1), also open the older
    // bitmap record in a test below. The 0xBAD handles mean nothing in this process, so nothing
    // may be looked up through them.
    return U32(0) + U16(40) + U16(40) + U16(0) + U32(0xBAD) + U16(40) + U16(40) + U32(0) + U16(1) +
           U32(0xBAD) + std::string(20, '\0');
}

// A comment in the metafile brings the payload to its size.
std::string MetafilePayload(std::size_t size) {
    std::string bits(AsText(MetafileGetBits(QuarteredMetafile({40, 40}).Get())));
    // What is left after the 48 byte head, the 4 byte size and the metafile itself goes to one
    // comment record: 8 bytes of fields and rest - 8 zeros. Metafile records count in 16-bit
    // words, so size has to be even, and at least 8 bytes must be left.
    const std::size_t rest = size - PictureHead().size() - 4 - bits.size();
    bits.insert(sizeof(METAHEADER),
                U32(rest / 2) + U16(META_ESCAPE) + U16(MFCOMMENT) + std::string(rest - 8, '\0'));
    return PictureHead() + U32(bits.size()) + bits;
}

std::string MetafileRun() {
    return Record(0xC04F, MetafilePayload(1000));
}

std::vector<std::string> PayloadsOf(int tag, std::string_view file) {
    std::vector<std::string> payloads;
    for (const ParsedRecord& record : ParseRecords(file))
        if (record.Tag == tag) payloads.push_back(record.Payload);
    return payloads;
}

// Fonts, a tab stop, a field, a metafile, a bitmap too large for one record, and both panes.
void Compose(Editor& editor) {
    // The load replaces the whole document, so it has to come before the typing. If this assertion
    // fails it ends only this function, and the calling test goes on.
    ASSERT_TRUE(
        Read(editor, SBM_LOADDOCUMENT,
             NativeFile(kEngineVersion, FieldRecords(11, "town", "Bergen") +
                                            NativeLine("\1\4", FieldRun(11, "town") + MetafileRun()))));
    editor.Send(SBM_CARETTOEND);
    editor.Type("\nplain ");
    editor.Send(SBM_SETCHARFORMAT, kStyleBold, RGB(255, 0, 0));
    editor.Type("bold\ttabbed\n");
    editor.Send(SBM_ADDTABSTOP, 2000, TabKind::Right);
    PutFile("large.bmp", QuarteredBitmapFile({160, 150}));
    ASSERT_TRUE(editor.Send(SBM_INSERTPICTURE, 0, "large.bmp"));
    Send(editor.Panes().Header, WM_SETTEXT, 0, "the header");
    Send(editor.Panes().Footer, WM_SETTEXT, 0, "the footer");
    // With the caret at the start the view shows the top of the document, as it must for the pixel
    // comparison with a document that was just loaded.
    editor.Send(SBM_CARETTOSTART);
}

TEST(NativeFileTest, WritesItsRecordsInOrder) {
    Editor editor(kWithPanes);
    Compose(editor);
    const std::string file = Saved(editor);
    // The header is the tag 0xC001, the length 12 and three 32-bit numbers: the line count, the
    // version and 7. Compose makes 3 lines. The zero byte is added by U8 because the string
    // literal would end at it.
    EXPECT_EQ(file.substr(0, 16), "\x01\xC0\x0C" + U8(0) + U32(3) + U32(0x000400DF) + U32(7));

    std::vector<int> tags;
    for (const ParsedRecord& record : ParseRecords(file)) {
        // Repeats in a row count once, so the list shows the order and not how many pieces or runs
        // there are.
        if (tags.empty() || tags.back() != record.Tag) tags.push_back(record.Tag);
        if (record.Tag == 0xC04B) {
            // A pane's payload is a 32-bit size and then a whole file of the same format, which
            // ParseRecords can take apart again.
            EXPECT_EQ(record.Payload.substr(0, 4), U32(record.Payload.size() - 4));
            EXPECT_THAT(ParseRecords(record.Payload.substr(4)),
                        Contains(Field(&ParsedRecord::Payload, U16(0x14) + "the header")));
        }
    }
    EXPECT_THAT(tags, ElementsAre(0xC001, 0xC022, 0xC052, 0xC027, 0xC023, 0xC02E, 0xC02F, 0xC012, 0xC013,
                                  0xC025, 0xC03E, 0xC03F, 0xC04B, 0xC04D, // tables and panes
                                  0xC042, 0xC041, 0xC04F, 0xC01C,         // field and metafile
                                  0xC042, 0xC040, 0xC01C,                 // text
                                  0xC042, 0xC049, 0xC040, 0xC019, 0xC01C, // bitmap in pieces, tab stop
                                  0xC002));
    EXPECT_FALSE(editor.Send(SBM_GETMODIFY));
}

TEST(NativeFileTest, ASavedDocumentLooksTheSameInAnotherWindow) {
    std::string file, text;
    Picture shown;
    {
        // The first editor is gone before the file is read, so the second can owe nothing to its
        // fonts, bitmaps or field table.
        Editor editor(kWithPanes);
        Compose(editor);
        file = Saved(editor);
        text = editor.Text();
        shown = editor.Repainted();
    }
    Editor editor(kWithPanes);
    ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENT, file));
    EXPECT_EQ(editor.Text(), text);
    EXPECT_EQ(*FieldTableGetData(editor.Engine(), 11), "Bergen");
    EXPECT_EQ(WindowText(editor.Panes().Footer).substr(0, 10), "the footer");
    EXPECT_TRUE(editor.Repainted() == shown);
    EXPECT_FALSE(editor.Send(SBM_GETMODIFY));
    EXPECT_EQ(editor.Count(SBN_MODIFIED), 0);
    SaveScreenshot(editor.Window(), "native_file");
}

TEST(NativeFileTest, ReadsTheOlderVersions) {
    Editor editor;
    ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENT, FontSlotFile()));
    EXPECT_EQ(editor.Text(), "old text\1");
    const CharAttributes bold = AttributesAt(editor, {0, 0});
    const FontEntry& font = FontGetEntry(editor.Engine(), bold.Font);
    EXPECT_EQ(std::tuple(font.Face, font.Size, font.Style, bold.Color),
              std::tuple("Courier New", 56, kStyleBold, 2));

    ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENT, OldFieldFile()));
    EXPECT_EQ(FieldTableFindName(editor.Engine(), "city"), 12);
    EXPECT_EQ(*FieldTableGetData(editor.Engine(), 12), "Oslo");
    EXPECT_EQ(FontGetEntry(editor.Engine(), AttributesAt(editor, {0, 0}).Font).Style, kStyleItalic);

    ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENT, ShortTabsFile()));
    EXPECT_EQ(editor.Text(), "old text\4");
    EXPECT_EQ(editor.Engine().Store.Bitmaps.size(), 1u);
    const int inch = editor.Engine().UnitsPerInch;
    // Positions in the first number run at 600 to the inch: 300 becomes half an inch and 1200 two
    // inches in the engine's own units.
    EXPECT_THAT(TabCopyList(editor.Engine(), ReadLine(editor.Engine(), kLastLine)),
                ElementsAre(TabItem{300, inch / 2, TabKind::LeftIndent},
                            TabItem{300, inch / 2, TabKind::FirstIndent},
                            TabItem{1200, inch * 2, TabKind::Right}));
}

TEST(NativeFileTest, OldBitmapsOfAnyDepthLoadAndCanBeSavedAgain) {
    Editor editor;
    for (const auto& [planes, depth] : {std::pair(1, 8), {1, 24}, {4, 1}, {3, 3}}) {
        SCOPED_TRACE(depth);
        // The fields follow the Windows BITMAP structure with 32-bit members. A row of 128 bytes
        // has room for 40 pixels of 24 bits, which need 120, and the data has 128 * 40 bytes for
        // each plane, 20480 for four.
        const std::string shape = U32(0) + U32(40) + U32(40) + U32(128) + U16(planes) + U16(depth) + U32(0);
        const std::string run =
            Record(0xC01D, PictureHead().substr(0, 24) + shape + std::string(128 * 40 * planes, '\0'));
        ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENT, NativeFile(0x00013200, NativeLine("\4", run))));
        EXPECT_THAT(PayloadsOf(0xC048, Saved(editor)), SizeIs(1));
    }
}

TEST(NativeFileTest, ReadsTheRecordsThatItNeverWrites) {
    const auto fullRun = [](int type) {
        return Record(0xC046, U16(type) + U32(0) + U16(300) + U16(3) + U16(0x20) + U8(1) + U8(42) + "own");
    };
    // Type 9 is too low for a field id, so that run goes together with its character, and four
    // characters become three.
    const std::string line =
        NativeLine("\1\1\6\5", fullRun(9) + fullRun(12) + NativeEmbeddedRun() + NativeDrawingRun());
    Editor editor;
    ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENT, Record(0xC000, "anything") + line + Record(0xC002)));
    EXPECT_EQ(editor.Text(), "\1\6\5");
    EXPECT_EQ(editor.Send(SBM_GETFIELDBYTE), 42);
    editor.MoveTo({0, 1});
    EXPECT_EQ(ReadBlock<EmbeddedObject>(editor.Engine(), RunAtCaret(editor.Engine()).Object).Display, 0u);
    editor.Repainted();

    // The embedded object is not saved; the drawing is, without its items.
    const std::string file = Saved(editor);
    // Index 1 is the drawing, since the run of field 12 has the same tag and comes first.
    EXPECT_EQ(PayloadsOf(0xC041, file).at(1),
              U16(5) + U32(0) + U16(40) + U16(30) + U16(10) + std::string(31, '\0'));
    ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENT, file));
    EXPECT_EQ(editor.Text(), "\1\5");
}

TEST(NativeFileTest, APixelFontKeepsItsHeightAtAnotherScreenResolution) {
    const auto font = [](int height) {
        return U16(48) + U16(height) + std::string(6, '\0') + U16(400) +
               FullLogFont(0, "Courier New").substr(20);
    };
    // The file's fonts were made for 192 pixels to the inch. On a screen with 96 a height of -46
    // becomes -46 * 96 / 192 = -23, and the new value is what gets saved.
    const std::string fonts = Record(0xC052, U16(192) + U16(192)) + Record(0xC012, U16(1)) +
                              Record(0xC051, font(-46)) + Record(0xC013, font(-100) + U8(0));
    Editor editor;
    ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENT,
                     NativeFile(kEngineVersion, fonts + NativeLine("x", NativeTextRun(1)))));
    EXPECT_FALSE(editor.Send(SBM_GETPIXELFONTS));
    const std::vector<std::string> screenFonts = PayloadsOf(0xC051, Saved(editor));
    ASSERT_THAT(screenFonts, SizeIs(1));
    EXPECT_EQ(screenFonts[0].substr(0, 4), U16(48) + U16(-23));
}

TEST(NativeFileTest, PiecesThatEndOnABoundaryAreFollowedByAnEmptyOne) {
    constexpr std::size_t kFull = 0xFFFF;
    const std::string line = NativeLine("the header", "");
    // The padding brings the pane's file to 0xFFFF - 4 bytes, which with the size in front makes
    // exactly one full piece. A full piece cannot show that it is the last, so an empty one has to
    // follow. The reader passes over the tag 0xC0FF.
    const std::size_t padding = kFull - 4 - NativeFile(kEngineVersion, line + Record(0xC0FF)).size();
    const std::string pane = NativeFile(kEngineVersion, line + Record(0xC0FF, std::string(padding, '\0')));
    const std::string records = RecordInPieces(0xC04C, U32(pane.size()) + pane) +
                                NativeLine("\4\4", RecordInPieces(0xC050, MetafilePayload(2 * kFull)) +
                                                       RecordInPieces(0xC050, MetafilePayload(kFull + 1)));
    Editor editor(kWithPanes);
    ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENT, NativeFile(kEngineVersion, records)));
    EXPECT_EQ(WindowText(editor.Panes().Header).substr(0, 10), "the header");
    EXPECT_EQ(editor.Repainted().At(50, 10), kRed);
    // 2 * 0xFFFF bytes fill two pieces and need an empty third; 0xFFFF + 1 bytes fill one and
    // leave a piece of 1 byte, whose short length ends the series.
    EXPECT_THAT(PayloadsOf(0xC050, Saved(editor)),
                ElementsAre(SizeIs(kFull), SizeIs(kFull), SizeIs(0), SizeIs(kFull), SizeIs(1)));
}

TEST(NativeFileTest, ModesChooseTheHeaderAndTheLinesThatAreWritten) {
    Editor editor;
    editor.SetText("one\ntwo\nthree\nfour");
    editor.Select({3, 1}, {1, 1});
    const auto expect = [&](UINT mode, int firstTag, std::string_view text, int lines) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(editor.Send(SBM_SAVEDOCUMENTEX, mode, "out.sbd"));
        EXPECT_EQ(FileContents("out.sbd").substr(0, 8), U16(firstTag) + U16(12) + U32(lines));
        Editor other;
        ASSERT_TRUE(other.Send(SBM_LOADDOCUMENT, 0, "out.sbd"));
        EXPECT_EQ(other.Text(), text);
    };
    expect(SBD_MODE_SELECTION, 0xC001, "two\nthree", 2);
    expect(SBD_MODE_ALTHEADER, 0xC010, "one\ntwo\nthree\nfour", 4);
    expect(SBD_MODE_FROMKIND1, 0xC001, "", 0);
    // No line had this kind before, so the same mode wrote no lines. Now it writes from the marked
    // line to the end.
    LineLock(editor.Engine(), TextFindLine(editor.Engine(), 2))->Kind = KindLevel;
    expect(SBD_MODE_FROMKIND1, 0xC001, "three\nfour", 2);
    EXPECT_THAT(PayloadsOf(0xC01B, FileContents("out.sbd")), ElementsAre(U8(0) + U8(1)));
}

TEST(NativeFileTest, DamagedFilesLeaveAnEmptyDocumentThatWorks) {
    const auto body = [](const std::string& records) {
        return NativeFile(kEngineVersion, NativeLine("ok", "") + records);
    };
    const std::string good = body(NativeLine("text", NativeTextRun(4)));
    // Offset 12 in the field run is the length of the name, behind the tag, the record's length,
    // the id and 6 more bytes; 900 runs past the end of the record. The record 0xC019 promises 200
    // tab stops and holds none, and the last case claims 60000 bytes that the file does not have.
    const std::pair<std::string, WORD> cases[] = {
        {NativeFile(0x00050000, ""), SBN_NEWERVERSION},
        {"{\\rtf1 not ours}", SBN_BADFORMAT},
        {"abc", SBN_READERROR},
        {good.substr(0, good.size() - 7), SBN_READERROR},
        {body(NativeTextRun(1)), SBN_READERROR},       // a run outside a line
        {body(Record(0xC022, U32(0))), SBN_READERROR}, // a resolution of 0
        {body(NativeLine("\4", Record(0xC040, U16(6) + U16(1) + U32(0x10004)))),
         SBN_READERROR}, // a forged handle
        {body(NativeLine("\1", FieldRun(11, "name").replace(12, 2, U16(900)))), SBN_READERROR},
        {body(NativeLine("\4", Record(0xC048, std::string(52, '\0') + QuarteredDib({8, 8}).substr(0, 60)))),
         SBN_READERROR},
        {body(NativeLine("x", Record(0xC019, U16(200)))), SBN_READERROR},
        {body(U16(0xC0FF) + U16(60000)), SBN_READERROR},
    };
    // One editor takes all the files in turn, so each load after the first also has the x of the
    // case before to clear away.
    Editor editor;
    for (const auto& [file, notification] : cases) {
        SCOPED_TRACE(&file - &cases[0].first);
        editor.TakeNotifications();
        EXPECT_FALSE(Read(editor, SBM_LOADDOCUMENT, file));
        EXPECT_EQ(editor.Count(notification), 1);
        editor.Type("x");
        EXPECT_EQ(editor.Text(), "x");
    }
}

TEST(NativeFileTest, RunsAreMadeToFitTheirText) {
    Editor editor;
    // The first line has 4 characters and a run of 900, which is cut; the third has 20000 and a
    // run that covers only 2. In the second line the \6 has no object run, so it is dropped and
    // the bold run stays with b.
    ASSERT_TRUE(Read(
        editor, SBM_LOADDOCUMENT,
        NativeFile(kEngineVersion, NativeLine("long", NativeTextRun(900, 0, 0, 77)) +
                                       NativeLine("a\6b", NativeTextRun(1) + NativeTextRun(1, kStyleBold)) +
                                       NativeLine(std::string(20000, 'w'), NativeTextRun(2)))));
    EXPECT_TRUE(editor.Text() == "long\nab\n" + std::string(20000, 'w'));
    EXPECT_EQ(AttributesAt(editor, {1, 1}).Style, kStyleBold);
}

TEST(NativeFileTest, InsertingMergesBothEndsAndLeavesThePageAndColoursAlone) {
    Editor editor;
    editor.Send(SBM_SETUNITS, kUnitsInch);
    editor.Type("before after");
    editor.MoveTo({0, 7});
    const LRESULT margins = editor.Send(SBM_GETMARGINS), firstColor = editor.Send(SBM_GETCOLORENTRY, 0);

    // The file's first colour is red while the document keeps its own, so the inserted text must
    // get another colour number. That is why red is looked up through the number in the run.
    const std::string tables = Record(0xC027, U16(2540)) + Record(0xC023, std::string(10, '\7')) +
                               Record(0xC025, U16(1) + U32(RGB(255, 0, 0)));
    // The stop stands at 600, which is one inch. The 2540 beside it is not taken over but worked
    // out anew as 1000, an inch in the document's units.
    const std::string tabs = Record(0xC019, U16(1) + U32(600) + U32(2540) + U16(0));
    ASSERT_TRUE(Read(editor, SBM_INSERTDOCUMENT,
                     NativeFile(kEngineVersion, tables + NativeLine("one", NativeTextRun(3)) +
                                                    NativeLine("two ", NativeTextRun(4) + tabs, 0x94))));
    EXPECT_EQ(editor.Text(), "before one\ntwo after");
    EXPECT_EQ(editor.Send(SBM_GETMARGINS), margins);
    EXPECT_EQ(editor.Send(SBM_GETCOLORENTRY, 0), firstColor);
    EXPECT_EQ(editor.Send<COLORREF>(SBM_GETCOLORENTRY, AttributesAt(editor, {1, 0}).Color), RGB(255, 0, 0));
    EXPECT_THAT(TabCopyList(editor.Engine(), ReadLine(editor.Engine(), kLastLine)),
                ElementsAre(TabItem{600, 1000}));
    EXPECT_FALSE(editor.Send(SBM_CANUNDO));

    editor.MoveTo({1, 0});
    ASSERT_TRUE(Read(editor, SBM_INSERTDOCUMENT, NativeFile(kEngineVersion, "")));
    EXPECT_EQ(editor.Text(), "before one\ntwo after");
}

TEST(NativeFileTest, FieldDataFillsOnlyUnsetValuesAndInsertedFieldsKeepApart) {
    Editor editor;
    ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENT, FieldFile("town", "??")));
    ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENTDATA, FieldFile("town", "Bergen")));
    ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENTDATA, FieldFile("town", "Oslo")));
    EXPECT_EQ(editor.Text(), "\1");

    // Both files use the id 11. The inserted field has to get another one, or river would share
    // the value of town, so the values are looked up by name.
    ASSERT_TRUE(Read(editor, SBM_INSERTDOCUMENT, FieldFile("river", "Glomma")));
    const EngineRecord& engine = editor.Engine();
    EXPECT_EQ(*FieldTableGetData(engine, FieldTableFindName(engine, "town")), "Bergen");
    EXPECT_EQ(*FieldTableGetData(engine, FieldTableFindName(engine, "river")), "Glomma");
}

// The table holds no text longer than kMaxFieldText; what the file says after such a text still counts.
TEST(NativeFileTest, AFieldTextTooLongForTheTableCostsOnlyThatText) {
    const std::string tooLong(kMaxFieldText + 1, 'v');
    const std::string runs = FieldRun(12, "town");
    const std::string oldRuns = Record(0xC041, U16(12) + U32(0) + U16(0) + U16(4) + U8(0x2C) + "town");
    struct Case {
        std::uint32_t Version;
        std::string Table, Run, Value;
    };
    // A value that is too long is dropped and reads as unset. A name too long in the table record
    // is made good by the run, which brings town with it. The third case repeats the first in the
    // old layout, with other tags and a one byte id before the name.
    const Case cases[] = {
        {kEngineVersion, FieldRecords(12, "town", tooLong), runs, "??"},
        {kEngineVersion, FieldRecords(12, tooLong, "Oslo"), runs, "Oslo"},
        {0x00010D00,
         Record(0xC021, U16(12) + U32(0) + tooLong + '\0') + Record(0xC026, U8(12) + "town" + '\0'), oldRuns,
         "??"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(&test - cases);
        const std::string file =
            NativeFile(test.Version, test.Table + NativeLine("before", NativeTextRun(6)) +
                                         NativeLine("\1", test.Run) + NativeLine("after", NativeTextRun(5)));
        Editor editor;
        ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENT, file));
        // The second editor reads what the first one saved, so the dropped text must not spoil the
        // new file either.
        Editor again;
        ASSERT_TRUE(Read(again, SBM_LOADDOCUMENT, Saved(editor)));
        for (const Editor* read : {&editor, &again}) {
            EXPECT_EQ(read->Text(), "before\n\1\nafter");
            EXPECT_EQ(FieldTableFindName(read->Engine(), "town"), 12);
            EXPECT_EQ(*FieldTableGetData(read->Engine(), 12), test.Value);
        }
    }
}

// An input field carries its name, so a name too long for the table comes in its run as well as in the
// table; the run then costs no more than the table record does. The field stays, as one made without a
// name, and still shows its value.
TEST(NativeFileTest, AFieldNameTooLongForTheTableCostsOnlyThatName) {
    const std::string tooLong(kMaxFieldText + 1, 'n');
    const std::string file = NativeFile(
        kEngineVersion, FieldRecords(12, tooLong, "Oslo") + NativeLine("before", NativeTextRun(6)) +
                            NativeLine("\1", FieldRun(12, tooLong)) + NativeLine("after", NativeTextRun(5)));
    Editor editor;
    ASSERT_TRUE(Read(editor, SBM_LOADDOCUMENT, file));
    Editor again;
    ASSERT_TRUE(Read(again, SBM_LOADDOCUMENT, Saved(editor)));
    for (Editor* read : {&editor, &again}) {
        EXPECT_EQ(read->Text(), "before\n\1\nafter");
        ASSERT_EQ(read->Engine().Store.Fields->Entries().size(), 1u);
        EXPECT_EQ(read->Engine().Store.Fields->Entries().front().Name.value_or(""), "");
        EXPECT_EQ(*FieldTableGetData(read->Engine(), 12), "Oslo");
        read->MoveTo({1, 0});
        EXPECT_EQ(read->Engine().CaretItemKind, 12);
    }
}

// A text that is there but empty stays so, dates included.
TEST(NativeFileTest, KeepsEmptyInformationTexts) {
    Editor editor;
    // The three texts are empty, missing and filled. An empty one is written as a record without
    // payload, and the missing one must come back as missing.
    const DocInfoTexts texts{{"", nullptr, "operator"}};
    ASSERT_TRUE(editor.Send(SBM_SETDOCINFO, 0, &texts));
    editor.Engine().DocInfo.Texts[kDocPrinted] = "";
    const std::string file = Saved(editor);
    EXPECT_THAT(PayloadsOf(0xC028, file), ElementsAre(""));
    EXPECT_THAT(PayloadsOf(0xC030, file), ElementsAre(""));

    Editor other;
    ASSERT_TRUE(Read(other, SBM_LOADDOCUMENT, file));
    EXPECT_EQ(other.Engine().DocInfo.Texts, editor.Engine().DocInfo.Texts);
}

TEST(NativeFileTest, GoesThroughMemory) {
    Editor editor;
    const std::string text = std::string(5000, 'a') + "\nend";
    editor.SetText(text);
    HGLOBAL handle = nullptr;
    ASSERT_TRUE(editor.Send(SBM_SAVEDOCUMENTPART, 0, &handle));
    const GlobalBlock block(handle);
    EXPECT_EQ(editor.Send<SIZE_T>(SBM_GETSAVEDSIZE), GlobalSize(handle));

    // Loading leaves the handle usable, so the same block can be inserted afterwards. No line
    // break is added where the two copies meet.
    ASSERT_TRUE(editor.Send(SBM_LOADDOCUMENTPART, 0, handle));
    ASSERT_TRUE(editor.Send(SBM_INSERTDOCUMENTPART, 0, handle));
    EXPECT_TRUE(editor.Text() == text + text);
}

TEST(NativeFileTest, ASaveThatFailsSaysSoAndLeavesTheChangesUnsaved) {
    Editor editor(kWithPanes);
    Send(editor.Panes().Header, WM_CHAR, 'h');
    PutFile("kept.sbd", "precious");
    const auto failsWith = [&](WORD notification) {
        editor.TakeNotifications();
        EXPECT_FALSE(editor.Send(SBM_SAVEDOCUMENT, kCreateFileMode, "kept.sbd"));
        EXPECT_EQ(editor.Count(notification), 1);
        EXPECT_TRUE(editor.Send(SBM_GETMODIFY));
    };

    // The answer 1 to SBN_FILEEXISTS stops the save before the old file is touched.
    editor.On[SBN_FILEEXISTS] = [] { return 1; };
    failsWith(SBN_FILEEXISTS);
    EXPECT_EQ(FileContents("kept.sbd"), "precious");
    // Without the handler the save gets past this question, so the next two failures come from the
    // file itself.
    editor.On.clear();
    {
        const HostFile held("kept.sbd", OF_READ | OF_SHARE_EXCLUSIVE);
        failsWith(SBN_SHARINGVIOLATION);
    }
    const ScopedVmFault fullDisk(VmFault::FileWrite);
    failsWith(SBN_WRITEERROR);
}

} // namespace
} // namespace qvrtc::test
