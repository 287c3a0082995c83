// The blocks here are put together byte by byte, as another program would.
#include "engine/storage/blocks.h"
#include "engine/storage/field_table.h"
#include "engine/storage/object_runs.h"
#include "engine/storage/tab_list.h"
#include "engine/storage/transfer_block.h"
#include "support/byte_reader.h"
#include "tests/engine/window/editing/sample_document.h"
#include "tests/harness/consistency.h"
#include "tests/harness/sample_fields.h"
#include "tests/harness/sample_pictures.h"

#include <gmock/gmock.h>

#include <random>

namespace qvrtc::test {
namespace {

using testing::HasSubstr;

// Writes each value in the width of T with the low byte first, as the blocks store it: U16({150,
// 6}) gives the bytes 96 00 06 00 in hexadecimal. Larger values lose their high bits, and -1 fills
// all bytes with ones.
template <class T>
std::string Packed(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) bytes += AsText(BytesOf(static_cast<T>(value)));
    return bytes;
}

constexpr auto U8 = Packed<std::uint8_t>;
constexpr auto U16 = Packed<std::uint16_t>;
constexpr auto U32 = Packed<std::uint32_t>;

// A LOGFONTA takes 60 bytes. With the size before it and the zero after it in Header, a font entry
// comes to 68, the step used in the layout test.
std::string Courier(int height) {
    return std::string(AsText(BytesOf(LOGFONTA{.lfHeight = height, .lfFaceName = "Courier New"})));
}

// With one font, and red and blue for colours.
std::string Header(int version, int lineCount, int dpi) {
    const std::string kind = version < 0x020100 ? U32({0}) : U32({2, 0});
    return U32({0x7FFF, lineCount, version}) + kind + U32({dpi, dpi, 0, 0, 0, 0, 0}) + U32({1, 56}) +
           Courier(0) + U32({0}) + U32({2, kRed, kBlue});
}

// Two by two monochrome pixels.
std::string DeviceBitmap() {
    // A Win32 BITMAP record of 24 bytes, then two rows of two bytes. In the first row the second
    // pixel is set, in the second row the first one.
    return U32({0, 2, 2, 2}) + U16({1, 1}) + U32({0}) + U16({0x40, 0x80});
}

// The two halves of a transfer: the characters, and the records that say how to cut them into
// lines and runs. Format is binary and may hold zeros, so its length counts, not a terminator.
struct Block {
    std::string Text;
    std::string Format;
};

bool Insert(const Editor& editor, const Block& block) {
    // Both memory blocks stay owned here and are freed on return, so the editor has to take what
    // it needs during the call.
    const GlobalBlock text = GlobalFromText(block.Text);
    const GlobalBlock format = GlobalFromBytes(AsBytes(block.Format));
    const TransferHandles handles{text.Get(), format.Get()};
    return editor.Send(SBM_INSERTBLOCK, TRUE, &handles);
}

Block Copy(const Editor& editor) {
    TransferHandles handles{};
    editor.Send(SBM_COPYSELTEXT, 0, &handles);
    // The memory that the message returns belongs to the caller; these owners free it once its
    // contents are copied.
    const GlobalBlock text(handles.Text), format(handles.Format);
    return {GlobalText(text.Get()), std::string(AsText(GlobalView<const std::byte>(format)))};
}

TEST(TransferBlock, HasItsPublishedLayout) {
    Editor editor;
    editor.SetText("one\ntwo");
    editor.Select({0, 1}, {1, 2});
    const Block block = Copy(editor);
    EXPECT_EQ(block.Text, "ne\r\ntw");
    EXPECT_EQ(block.Format.substr(0, 24), U32({0x7FFF, 2, 0x000400DF, 2, 0, 600}));

    const int fonts = editor.Engine().Store.Fonts.size();
    // The fonts start at offset 52. After them come the count of 16 colours and the first two
    // entries, black and blue.
    EXPECT_EQ(block.Format.substr(48, 4), U32({fonts}));
    EXPECT_EQ(block.Format.substr(52 + 68 * fonts, 12), U32({16, 0, kBlue}));
    const LineRecord line = ReadLine(editor.Engine(), kLastLine);
    const std::string run = U16({0, 0, 0, 2, 0, 0});
    // The count and 16 colours take 4 + 64 bytes, so the lines begin here. Each has 10 bytes for
    // the line and 12 for its single run of length 2, 44 in all. The lines differ only in their
    // flags, 0x14 for the first and 0x0C for the last.
    EXPECT_EQ(block.Format.substr(56 + 68 * fonts + 64, 44),
              U16({2, line.Ascent, line.Descent, 0x14, 0}) + run +
                  U16({2, line.Ascent, line.Descent, 0x0C, 0}) + run);
}

TEST(TransferBlock, PlainTextLeavesPicturesOutAndKeepsFieldNames) {
    Editor editor;
    editor.Type("a");
    InsertSamplePicture(editor);
    InsertField(editor, 10, "value");
    editor.Send(SBM_SELECTALL);
    HGLOBAL text = nullptr;
    ASSERT_EQ(editor.Send(SBM_GETSELTEXT, 0, &text), 1);
    // The picture leaves no byte at all in plain text, whereas the field is replaced by its name.
    EXPECT_EQ(GlobalText(GlobalBlock(text).Get()), "aname10");
}

TEST(TransferBlock, AMarkedStretchKeepsItsMarkersOnlyInTheBlock) {
    // Five runs of one character each, two of them for the marker bytes 2 and 3. Their lengths
    // must add up to the 5 in the line's record.
    const std::string runs = U16({0, 1, 0, 1, 0, 0}) + U16({0, 1, 1, 1, 0, 0}) + U16({0, 1, 2, 1, 0, 0}) +
                             U16({0, 1, 1, 1, 0, 0}) + U16({0, 0, 0, 1, 0, 0});
    const Block marked{"a\2b\3c", Header(0x0400DF, 1, 600) + U16({5, 0, 0, 0x0C, 0}) + runs};
    Editor source;
    ASSERT_TRUE(Insert(source, marked));
    source.Send(SBM_SELECTALL);
    source.Engine().StateFlags.BlockMarked = true;
    EXPECT_EQ(Copy(source).Text, marked.Text);
    // Set again for the second copy, so that the test does not rely on the flag outlasting the
    // first. The clipboard's text leaves the two marker bytes out, yet a paste must give the same
    // document.
    source.Engine().StateFlags.BlockMarked = true;
    source.Send(WM_COPY);
    EXPECT_EQ(ClipboardText(), "abc");

    Editor target;
    target.Send(WM_PASTE);
    EXPECT_EQ(Describe(target), Describe(source));
}

// Each block comes with the description expected of it, without the line feed that ends the last
// line. The other tests also use these blocks as material to damage.
std::vector<std::pair<Block, std::string>> OlderBlocks() {
    // Two tabs, at 150 and 300. The one of type 6 becomes two entries, 6 and 9, at the same place.
    // From a printer of 300 dots to the inch the positions are doubled for 600, to 300 and 600.
    const std::string oldTabs = U8({2, 0}) + U16({150, 6, 300, 0});
    const std::string oldPicture = U16({0, 0, 20, 10, 0, 0, 0, 2, 2, 0, 0, 0});
    const std::string emptyLine = U16({0, 0, 0, 0x0C, 0}) + U16({0, 0, 0, 0, 0, 0});
    // The high byte of 0x0100 picks entry 1 of the block's own colours, which is blue and becomes
    // c1 in the document. Entry 0, red, becomes c5. Indexes must therefore be translated and not
    // copied.
    const std::string blueRun = U16({0, 0, 0, 2, 0x0100, 0});
    // The legacy layout has a fixed row of four font slots, each with a byte that says whether it
    // is in use. An unused slot still takes up its full room.
    const std::string absentFont = U8({0}) + Courier(0);
    // Where the text has a \4, the format holds a picture or a field, and only the run's kind
    // tells which. A field's run covers as many characters as its name has. The legacy font of
    // height -100 comes out as 48: at 600 dots to the inch that is 12 points, counted in quarters.
    return {
        // The legacy layout: a bold run in slot 1, a picture, a field and a drawing; then a short line.
        {{"ab\4name\5\r\nc",
          U16({0}) + U32({2, 0}) + absentFont + U8({1}) + Courier(-100) + absentFont + absentFont +
              U16({5, 0, 0x1094}) + oldTabs + U16({0, 1}) + U8({0, 0x41, 1}) + U16({2}) + U16({0, 1}) +
              U8({6, 0, 0, 0, 0}) + U8({0x41, 1}) + U16({20}) + U8({10, 0}) + U32({0}) + U16({2, 2, 0, 0}) +
              DeviceBitmap() + U16({0, 1}) + U8({7, 0, 0, 0, 0}) + U8({0x41, 1}) + U16({50, 4}) + U8({0x28}) +
              U16({0, 0}) + U8({5, 0, 0, 0, 0}) + U8({0x41, 1}) + U16({30}) + U8({10, 0}) + U16({3, 0, 0}) +
              U16({1, 0, 0x0C}) + U16({0, 0}) + U8({0, 0x41, 3}) + U16({1})},
         "[a0 s0 6:150 9:150 0:300]{Courier New 48 s1 c5}ab<object 6 20 dib><field name><object 5 30>\n"
         "[a0 s0]{Courier New 48 s1 c3}c"},
        // 1.11: short line and run entries, colours by number, a device bitmap, another printer.
        {{"ab\4name\r\n", Header(0x010B00, 2, 300) + U16({4, 0, 0, 0x1095}) + oldTabs + U16({0, 1}) +
                              U8({0}) + U16({2, 0x0300, 0}) + U16({0, 1}) + U8({6}) + U16({1, 0, 0}) +
                              oldPicture + DeviceBitmap() + U16({0, 0}) + U8({10}) + U16({1, 0, 0}) +
                              U16({0, 0, 50, 4}) + U8({0x28}) + U16({0, 0, 0, 0x0C}) + U16({0, 0}) + U8({0}) +
                              U16({0, 0, 0})},
         "[a1 s0 6:300 9:300 0:600]{Courier New 56 s0 c3}ab{Courier New 56 s0 c0}<object 6 20 dib><field "
         "name>\n[a0 s0]"},
        // 1.27: a colour table and a DIB, but still the short picture record. Stray marked text loses its
        // tabs.
        {{"ab\4\r\n", Header(0x011B00, 2, 600) + U16({3, 0, 0, 0x94, 0}) + oldTabs +
                          U16({0, 1, 2, 2, 0x0100, 0}) + U16({0, 0, 6, 1, 0, 0}) + oldPicture +
                          U32({static_cast<int>(QuarteredDib({2, 2}).size())}) + QuarteredDib({2, 2}) +
                          emptyLine},
         "[a0 s0]{Courier New 56 s0 c1}ab{Courier New 56 s0 c5}<object 6 20 dib>\n"},
        // 1.20: the first with a colour table, the last with device bitmaps.
        {{"\4\r\n", Header(0x011400, 2, 600) + U16({1, 0, 0, 0x6014, 0}) + U16({0, 0, 6, 1, 0, 0}) +
                        oldPicture + DeviceBitmap() + emptyLine},
         "[a0 s0]{Courier New 56 s0 c5}<object 6 20 dib>\n"},
        // 1.90 and 1.91: the last with short tab items and the first with long ones, from another printer.
        {{"ab\r\n", Header(0x015A00, 2, 300) + U16({2, 0, 0, 0x94, 0}) + oldTabs + blueRun + emptyLine},
         "[a0 s0 6:300 9:300 0:600]{Courier New 56 s0 c1}ab\n[a0 s0]"},
        {{"ab\r\n", Header(0x015B00, 2, 300) + U16({2, 0, 0, 0x94, 0}) + U8({1, 0}) + U32({300, 1000}) +
                        U8({0, 0}) + blueRun + emptyLine},
         "[a0 s0 0:600]{Courier New 56 s0 c1}ab\n[a0 s0]"},
    };
}

TEST(TransferBlock, OlderLayoutsAreConverted) {
    for (const auto& [block, described] : OlderBlocks()) {
        Editor editor;
        EXPECT_TRUE(Insert(editor, block));
        EXPECT_EQ(Describe(editor), described + "\n");
        // Typing at the end of the first line shows that the converted flags and attributes leave
        // the text open to editing, which the description alone would not prove.
        editor.Press(VK_END);
        editor.Type("!");
        EXPECT_THAT(editor.Text(), HasSubstr("!\n")) << "the line came out protected";
    }
}

// Sixteen colours in four planes, or three planes of three bits: bitmaps that no screen of ours makes. The
// picture keeps its room, filled, as the native reader fills it.
TEST(TransferBlock, ABitmapThatCannotBeMadeCostsOnlyItsImage) {
    const auto blocks = OlderBlocks();
    for (const auto& [planes, depth] : {std::pair(4, 1), {3, 3}}) {
        // Only the first two entries are used: in them the picture is followed by a field, so a
        // reader that loses its place after the bitmap would spoil the rest of the line.
        for (const auto& [older, described] : {blocks[0], blocks[1]}) {
            SCOPED_TRACE(older.Format.substr(0, 2) == U16({0}) ? "legacy" : "1.11");
            Block block = older;
            // Two rows of two bytes for every plane make 8 bytes of data for four planes and 12
            // for three, where the sound bitmap has 4.
            const std::string bitmap =
                U32({0, 2, 2, 2}) + U16({planes, depth}) + U32({0}) + std::string(2 * 2 * planes, '\x55');
            // The new bitmap is longer, so all records after it move. The expected text can come
            // out only if the reader passes over exactly the size that the bitmap's own record
            // gives.
            block.Format.replace(block.Format.find(DeviceBitmap()), DeviceBitmap().size(), bitmap);
            Editor editor;
            ASSERT_TRUE(Insert(editor, block));
            EXPECT_EQ(Describe(editor), described + "\n");
            editor.MoveTo({0, 2});
            EXPECT_EQ(editor.Send<PictureSizeMode>(SBM_GETPICTURESIZEMODE), PictureSizeMode::Stretch);
        }
    }
}

TEST(TransferBlock, DrawingsComeBackReversedAndNoStoredHandleIsUsed) {
    // One drawing item: a link to the next and nine words, the second of which is read back as X1.
    // A link other than 0 says that another item follows, and 0 ends the list.
    const auto item = [](int next, int x) { return U32({next}) + U16({0, x, 0, 0, 0, 0, 0, 0, 0}); };
    const Block block{"\5\6", Header(0x0400DF, 1, 600) + U16({2, 0, 0, 0x0C, 0}) + U16({0, 1, 5, 1, 0, 0}) +
                                  U16({0, 0, 30, 10, 0, 99}) + U32({0x7777}) + item(0x7777, 1) + item(0, 2) +
                                  U16({0, 0, 7, 1, 0, 0}) + U16({0, 0, 30, 10, 0}) + U32({0x7777}) +
                                  U16({2}) + U32({1}) + "x"};
    Editor editor;
    ASSERT_TRUE(Insert(editor, block));
    const EngineRecord& engine = editor.Engine();
    const PlacedRun run = RunAtCaret(engine);
    const auto drawing = ReadBlock<DrawingObject>(engine, run.Object);
    EXPECT_EQ(drawing.ItemCount, 2);
    // The item stored last, with x 2, has become the first, as each one read goes in front of
    // those before it. The count is that of the items found in the block, 2.
    EXPECT_EQ(ReadBlock<DrawingItem>(engine, drawing.FirstItem).X1, 2);
    // The block has 0x7777 in places for handles. It means nothing in this process, so the display
    // handle must be 0 after reading.
    EXPECT_EQ(ReadBlock<EmbeddedObject>(engine, ReadRun(engine, run.Next).Object).Display, 0u);

    const std::string before = Describe(editor);
    editor.Send(SBM_SELECTALL);
    editor.Send(WM_CUT);
    editor.Send(WM_PASTE);
    EXPECT_EQ(Describe(editor), before);
}

TEST(TransferBlock, OnlyAMarkedBlockCarriesOutlineData) {
    const std::string run = U16({0, 0, 0, 1, 0, 0});
    // Its first two bytes, the level and the kind, stand where an ordinary line has a word of 0.
    // The flags 0x4014 tell the reader that more data follows before the runs.
    const std::string outline = U8({3, KindLevel}) + U32({8, 8}) + "data";
    Block block{"a\r\nb", Header(0x0400DF, 2, 600) + U16({1, 0, 0, 0x4014}) + outline + run +
                              U16({1, 0, 0, 0x0C, 0}) + run};
    const std::string kindAndLevel = U32({KindLevel, 3});
    // Header writes an ordinary kind and level 0 here. The replacement has the same length, so
    // nothing behind it moves.
    block.Format.replace(offsetof(TransferHeader, Kind), kindAndLevel.size(), kindAndLevel);
    Editor editor;
    ASSERT_TRUE(Insert(editor, block));

    editor.Select({0, 0}, {1, 1});
    // The same selection is copied twice, first without the mark, so that the mark alone accounts
    // for the outline data in the second copy.
    EXPECT_THAT(Copy(editor).Format, testing::Not(HasSubstr("data")));
    editor.Engine().StateFlags.BlockMarked = true;
    const Block marked = Copy(editor);
    EXPECT_EQ(marked.Format.substr(offsetof(TransferHeader, Kind), kindAndLevel.size()), kindAndLevel);
    EXPECT_THAT(marked.Format, HasSubstr(U16({0x4014}) + outline));
}

TEST(TransferBlock, LongLinesAreBrokenRatherThanOverfilled) {
    Editor editor;
    // With word wrap off, a line can be broken only by its length and not by the width of the
    // window.
    editor.Send(SBM_SETWORDWRAP, FALSE);
    const std::string full(8000, 'a');
    editor.SetText(full + "\n" + full);
    editor.Send(SBM_SELECTALL);
    const Block twoLines = Copy(editor);
    editor.Select({0, 0}, {0, 200});
    const Block piece = Copy(editor);

    editor.MoveTo({0, 4000});
    Insert(editor, twoLines);
    // At column 4000 the first line becomes 4000 + 8000 letters and the second 8000 + 4000.
    // Neither fits into one stored line, but the breaks made for that are soft and do not show in
    // the text.
    EXPECT_EQ(editor.Text(), std::string(12000, 'a') + "\n" + std::string(12000, 'a') + "\n" + full);
    editor.Send(SBM_UNDO);
    Insert(editor, piece);
    // Undo has to restore the caret as well, since the piece goes in at column 4000 again. 8000 +
    // 200 letters are too many for one line, so the line is split after the piece into 4200 and
    // 4000, this time with a line break that shows.
    EXPECT_EQ(editor.Text(), std::string(4200, 'a') + "\n" + std::string(4000, 'a') + "\n" + full);
    editor.Send(SBM_UNDO, 1);
    EXPECT_EQ(editor.Text(), full + "\n" + full);
}

TEST(TransferBlock, AFullFirstHalfRunsOnIntoTheLineAfterIt) {
    // 8150 letters fit into a line, but not with the 100 of the block's first line after them.
    // Those must go to a line of their own, joined to the full one by a soft break.
    const std::string full(8150, 'a'), first(100, 'x');
    Editor source;
    source.Send(SBM_SETWORDWRAP, FALSE);
    source.SetText(first + "\nz");
    source.Send(SBM_SELECTALL);
    const Block twoLines = Copy(source);

    Editor editor;
    editor.Send(SBM_SETWORDWRAP, FALSE);
    editor.SetText(full + "\nb");
    editor.MoveTo({0, 8150});
    ASSERT_TRUE(Insert(editor, twoLines));
    // The hard end that stood after the full line now follows "z", so "b" still begins a line.
    EXPECT_EQ(editor.Text(), full + first + "\nz\nb");
    // As a host reads each line: its length, its hard end and its soft wrap.
    const std::tuple<LRESULT, LRESULT, LRESULT> lines[] = {{8150, 0, 1}, {100, 1, 0}, {1, 1, 0}, {1, 1, 0}};
    ASSERT_EQ(editor.Send(SBM_GETLINECOUNT), std::ssize(lines));
    for (int line = 0; line < std::ssize(lines); ++line) {
        editor.MoveTo({line, 0});
        EXPECT_EQ(std::tuple(editor.Send(SBM_LINELENGTH, 0, line), editor.Send(SBM_GETLINEBREAKFLAG),
                             editor.Send(SBM_GETLINEFEEDFLAG)),
                  lines[line])
            << line;
    }
    // One step takes back the added lines and the changed line end together.
    editor.Send(SBM_UNDO);
    EXPECT_EQ(editor.Text(), full + "\nb");
}

TEST(TransferBlock, ABadBlockChangesNothing) {
    // Header and line record are sound here, so that a refusal must come from the records that
    // follow or from the text.
    const std::string header = Header(0x0400DF, 1, 600);
    const std::string line = U16({2, 0, 0, 0x0C, 0});
    // The line of 9000 agrees with its text and its run, and is refused only because no line may
    // be that long. The last two blocks have a picture whose bitmap size is -1 or only 4 bytes.
    std::vector<Block> blocks = {
        {"a", header + line + U16({0, 0, 0, 2, 0, 0})},                     // too little text
        {"abc", header + line + U16({0, 0, 0, 3, 0, 0})},                   // runs longer than the line
        {"ab", header + line + U16({0, 0, 0, 2, 0, 1})},                    // no such font
        {"ab", header + line + U16({0, 0, 0, 2, 0x0200, 0})},               // no such colour
        {"ab", Header(0x0400DF, -1, 600) + line + U16({0, 0, 0, 2, 0, 0})}, // lines that are not there
        {std::string(9000, 'a'), header + U16({9000, 0, 0, 0x0C, 0}) + U16({0, 0, 0, 9000, 0, 0})},
        {"\4",
         header + U16({1, 0, 0, 0x0C, 0}) + U16({0, 0, 6, 1, 0, 0}) + std::string(48, '\0') + U32({-1})},
        {"\4",
         header + U16({1, 0, 0, 0x0C, 0}) + U16({0, 0, 6, 1, 0, 0}) + std::string(48, '\0') + U32({4, 40})},
    };
    // Cuts each older block after 1, 8, 15 and so on bytes, so that the data ends within records
    // of nearly every sort. The text stays whole, and the refusal has to come from the missing
    // format.
    for (const auto& [block, described] : OlderBlocks())
        for (std::size_t size = 1; size < block.Format.size(); size += 7)
            blocks.push_back({block.Text, block.Format.substr(0, size)});

    Editor editor;
    editor.SetText("kept");
    editor.Send(SBM_SELECTALL);
    for (const Block& block : blocks) EXPECT_FALSE(Insert(editor, block)) << &block - blocks.data();
    // One notification for each refused block, neither none nor several. The selection must
    // survive too, so a block has to be checked before the text it replaces is deleted.
    EXPECT_EQ(editor.Count(SBN_FAILED), std::ssize(blocks));
    EXPECT_EQ(editor.SelectedText(), "kept");
    EXPECT_TRUE(editor.Engine().CanEdit());
}

TEST(TransferBlock, DamagedBlocksLeaveTheDocumentSound) {
    Editor editor;
    WriteSampleDocument(editor);
    InsertSamplePicture(editor);
    InsertField(editor, 10, "value");
    editor.Send(SBM_SELECTALL);
    // One block in the current layout and six older ones. As seven is odd, each sample meets both
    // even and odd rounds, and so is tried with and without the undo below.
    std::vector<Block> samples{Copy(editor)};
    for (const auto& [block, described] : OlderBlocks()) samples.push_back(block);

    std::mt19937 random(1);
    for (int round = 0; round < 240; ++round) {
        Block block = samples[round % samples.size()];
        // One to three bytes are changed. A third of the new values lie between 0 and 7, since
        // small numbers pass more easily for counts and kinds and so get further into the reader
        // than random ones.
        for (int changes = 1 + random() % 3; changes > 0; --changes)
            block.Format[random() % block.Format.size()] =
                static_cast<char>(random() % 3 ? random() : random() % 8);
        editor.Send(SBM_NEWDOCUMENT);
        // Each round starts afresh with the caret between two letters, so an insertion has to
        // split existing text.
        editor.Send(SBM_REPLACESEL, 0, "ab");
        editor.MoveTo({0, 1});
        // Whether a damaged block is taken or refused is left open. Either way, and after an undo
        // as well, the document must be consistent and open to editing.
        if (Insert(editor, block) && round % 2) editor.Send(SBM_UNDO);
        ASSERT_TRUE(editor.Engine().CanEdit()) << "round " << round;
        ASSERT_EQ(CheckDocument(editor.Engine()), "") << "round " << round;
    }
}

// As in a native file, a field name too long for the field table costs only that name: the field still comes
// in with the rest of the block.
TEST(TransferBlock, AFieldNameTooLongForTheTableCostsOnlyThatName) {
    Editor source;
    InsertField(source, 10, "value");
    source.Send(SBM_SELECTALL);
    const Block copied = Copy(source);
    // The field's record gives the length of its name, "name10", which the block's text holds.
    const std::size_t nameLength = copied.Format.find(U16({6}) + U16({0x2C}));
    ASSERT_NE(nameLength, std::string::npos);
    // The longest name that the table takes and one letter more. The text gets the same length, so
    // that the block stays consistent and the name's length is the only thing tried.
    for (const std::size_t length : {kMaxFieldText, kMaxFieldText + 1}) {
        SCOPED_TRACE(length);
        Block block = copied;
        block.Format.replace(nameLength, 2, U16({static_cast<int>(length)}));
        block.Text = std::string(length, 'n');
        Editor editor;
        editor.SetText("ab");
        editor.MoveTo({0, 1});
        EXPECT_TRUE(Insert(editor, block));
        // The field is there between the two letters, as the byte 1, whether or not its name could
        // be entered.
        EXPECT_EQ(editor.Text(), "a\1b");
        EXPECT_EQ(CheckDocument(editor.Engine()), "");
    }
}

} // namespace
} // namespace qvrtc::test
