/*
 * Drives the functions that store lines, their bytes and their formatting runs, and compares the
 * outcome with plain strings. The fixture sets up the least that a document needs, and its helpers
 * add lines and insert letters together with the run that covers them. Since a letter's colour is
 * the letter, the text can be rebuilt from the runs alone and must equal the stored bytes. When a
 * test ends, TearDown checks the document as a whole, so each test must leave it consistent.
 */
#include "engine/storage/runs.h"

#include "engine/storage/blocks.h"
#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/lines.h"
#include "engine/storage/object_records.h"
#include "tests/harness/consistency.h"

#include <gmock/gmock.h>

#include <random>

namespace qvrtc::test {
namespace {

// A document without a window. In its model each letter is a byte whose colour is the letter itself.
class StorageTest : public testing::Test {
protected:
    // The order matters: the font, the first line and its format run are all stored through the
    // heap's engine, so the heap is opened first. Without a window it has nothing to notify.
    void SetUp() override {
        engine.Heap = std::make_shared<PagedHeap>();
        engine.ParaMark = '.';
        ASSERT_TRUE(engine.Heap->Open(nullptr));
        ASSERT_TRUE(FontFindOrAdd(engine, {.Size = 40}, 0, HeightUnit::QuarterPoints));
        ASSERT_TRUE(TextCreateFirstLine(engine));
        ASSERT_TRUE(TextBeginFormatRun(engine, *LineLock(engine, kLastLine), 1));
    }
    void TearDown() override { EXPECT_EQ(CheckDocument(engine), ""); }

    // Lines go in before another one, at the latest before kLastLine, so the number of the caret's
    // line is raised by hand. Whoever deletes a line here has to lower it again.
    RecordRef AddLine(RecordRef before = kLastLine, std::uint16_t flags = LineShown) {
        ++engine.CaretLineNo;
        return TextNewLine(engine, before, Placement::Before, 0, flags).value();
    }

    // The letters must not be empty and must all be the same, since the first one decides the kind
    // and colour of the whole run: "aa" gives one run of length 2 and colour 'a'. A drawing byte
    // gets an object run with an object of its own.
    void Insert(RecordRef ref, int column, const std::string& letters) {
        const LineLock line(engine, ref);
        const RunRecord run = letters[0] == kDrawingByte
                                  ? MakeObjectRun(RunDrawing, MemAllocCopy(engine, BytesOf(DrawingObject{})))
                                  : MakeTextRun({.Color = static_cast<BYTE>(letters[0])}, letters.size());
        ASSERT_TRUE(LineInsertBytes(engine, *line, column, letters) &&
                    TextInsertRun(engine, *line, column, run));
    }

    // Rebuilds the text without looking at the stored bytes, so that a run of wrong length or in
    // the wrong place shows up as a different string.
    std::string AsTheRunsHaveIt(RecordRef line) {
        std::string letters;
        for (const PlacedRun& run : RunsOf(engine, ReadLine(engine, line)))
            letters.append(run.Length, run.IsObject() ? kDrawingByte : run.Attributes.Color);
        return letters;
    }

    EngineRecord engine;
};

TEST_F(StorageTest, RandomEditsKeepTextRunsAndSlotsInStep) {
    std::mt19937 random(3);
    const auto upTo = [&](std::size_t most) { return static_cast<int>(random() % (most + 1)); };
    // A new document has one segment for lines and one for runs, each a block of the largest size.
    // Their contents are taken off here, and the sum at the end puts them back for each segment.
    const std::size_t emptyDocument = engine.Heap->BytesInUse() - 2 * PagedHeap::kMaxBlockSize;
    std::vector<std::pair<RecordRef, std::string>> lines{{AddLine(), ""}};
    for (int step = 0; step < 30000; ++step) {
        const int index = upTo(lines.size() - 1);
        auto& [ref, text] = lines[index];
        auto& [otherRef, otherText] = lines[upTo(lines.size() - 1)];
        // Half of the steps insert, one in twenty of them all a drawing; the rest erase, move
        // text, add lines or delete one.
        const int at = upTo(text.size()), count = upTo(text.size() - at), choice = upTo(19);
        if (choice < 10) {
            const std::string letters =
                choice ? std::string(1 + upTo(20), 'a' + upTo(3)) : std::string{kDrawingByte};
            Insert(ref, at, letters);
            text.insert(at, letters);
        } else if (choice < 13) {
            // Runs and bytes are stored apart, so both calls must get the same range, or the two
            // fall out of step.
            TextDeleteRuns(engine, *LineLock(engine, ref), at, count);
            LineEraseBytes(engine, *LineLock(engine, ref), at, count);
            text.erase(at, count);
        } else if (choice < 17 && ref != otherRef) {
            const int to = upTo(otherText.size());
            ASSERT_TRUE(
                TextMoveText(engine, *LineLock(engine, otherRef), to, *LineLock(engine, ref), at, count));
            otherText.insert(to, text, at, count);
            // A move within one line is not tried: such a choice falls through to the next branch
            // and adds a line. The last line of the model is never deleted either, as the draws
            // above need at least one.
            text.erase(at, count);
        } else if (choice < 19 || lines.size() == 1) {
            lines.insert(lines.begin() + index, {AddLine(ref), ""});
        } else {
            TextDeleteLine(engine, ref);
            --engine.CaretLineNo;
            lines.erase(lines.begin() + index);
        }
    }
    ASSERT_EQ(CheckDocument(engine), "");
    // Makes sure that the edits went beyond the first segments, so that links between segments
    // were tried.
    EXPECT_GT(engine.Store.LineSegs.size(), 2u);
    EXPECT_GT(engine.Store.RunSegs.size(), 2u);

    for (const auto& [ref, text] : lines) {
        ASSERT_EQ(TextFirstLine(engine), ref);
        ASSERT_EQ(LineText(engine, ReadLine(engine, ref)).View(), text);
        ASSERT_EQ(AsTheRunsHaveIt(ref), text);
        TextDeleteLine(engine, ref);
        --engine.CaretLineNo;
    }
    const std::size_t segments = engine.Store.LineSegs.size() + engine.Store.RunSegs.size();
    // The 8 are the heap's 4 extra bytes for each of the two first segments, counted again in the
    // product. With two segments the sum equals the size at the start.
    EXPECT_EQ(engine.Heap->BytesInUse(), emptyDocument - 8 + segments * (PagedHeap::kMaxBlockSize + 4));
}

TEST_F(StorageTest, InsertedBytesNeverGrowAnObject) {
    const RecordRef ref = AddLine();
    Insert(ref, 0, "aa");
    Insert(ref, 2, "bb");
    Insert(ref, 4, {kDrawingByte});
    Insert(ref, 0, {kDrawingByte});
    // The line is "\5aabb\5", and going from right to left keeps the smaller columns valid. At 6
    // and 0 only an object is adjacent, so a new run of colour 0 appears. At 5 the run "bb" before
    // the object grows, and at 3, between "aa" and "bb", the one that starts there.
    for (const int column : {6, 5, 3, 0}) {
        const LineLock line(engine, ref);
        ASSERT_TRUE(LineInsertBytes(engine, *line, column, "x") && TextGrowRuns(engine, *line, column, 1));
    }
    EXPECT_EQ(AsTheRunsHaveIt(ref), std::string("\0\5aabbbb\5\0", 10));
    // The line's end, column 10, belongs to no run's bytes, yet the search must give a position
    // there.
    EXPECT_EQ(TextFindRun(engine, ReadLine(engine, ref), 10).Start, 10);
}

TEST_F(StorageTest, ALineRefusesMoreThanItsLimit) {
    const RecordRef ref = AddLine();
    Insert(ref, 0, std::string(kMaxLineLength, 'a'));
    EXPECT_FALSE(LineInsertBytes(engine, *LineLock(engine, ref), 5, "b"));
}

TEST_F(StorageTest, WalksCountLinesPagesAndHeightsAndPassOverHiddenLines) {
    const RecordRef first = AddLine(kLastLine, LineShown | LinePageBreak);
    AddLine(kLastLine, LineShown | LineHidden);
    const RecordRef third = AddLine(kLastLine, LineShown | LineAutoPageBreak);
    const int height = ReadLine(engine, first).Height();
    const auto facts = [](const LineWalk& walk) {
        return std::tuple(walk.Line, walk.Lines, walk.Pages, walk.Height);
    };

    // Nine steps are asked for but only three lines lie ahead, so the walk stops at the last line.
    // With all lines stepped over, the hidden one counts with its height, and both page breaks are
    // passed.
    EXPECT_EQ(facts(TextStepLines(engine, first, 9, StepOver::AllLines)),
              std::tuple(kLastLine, 3, 2, 3 * height));
    EXPECT_EQ(facts(TextStepLines(engine, kLastLine, -2, StepOver::ShownLines)),
              std::tuple(third, -1, -1, -height));
    EXPECT_EQ(facts(TextFindParagraphEnd(engine, first, Direction::Forward)), std::tuple(third, 2, 1, 0));

    // The hidden line counts as a line but adds no height. The goal of height + 1 falls within the
    // third line, which is counted whole: 2 * height walked, height - 1 too far.
    const HeightWalk down = TextWalkByHeight(engine, first, height + 1);
    EXPECT_EQ(facts(down), std::tuple(third, 3, 1, 2 * height));
    EXPECT_EQ(down.Overshoot, height - 1);
    // The document begins after 2 * height of the 5 asked for, and the 3 left over come back as
    // Overshoot, with the sign of the walk.
    const HeightWalk up = TextWalkByHeight(engine, kLastLine, -5 * height);
    EXPECT_EQ(facts(up), std::tuple(first, -3, -2, -2 * height));
    EXPECT_EQ(up.Overshoot, -3 * height);
}

} // namespace
} // namespace qvrtc::test
