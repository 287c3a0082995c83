#include "engine/storage/doc_stream.h"

#include "qvrtc/native_modes.h"
#include "tests/harness/surroundings.h"

#include <gmock/gmock.h>

#include <random>

namespace qvrtc::test {
namespace {

// Writes, reads and seeks at random, and returns what the stream should then hold.
std::string Exercise(DocStream& stream) {
    std::mt19937 random(7);
    std::string model;
    for (int step = 0; step < 400; ++step) {
        const std::size_t at = stream.Position();
        std::string bytes(random() % (step % 5 ? 100 : 9000), static_cast<char>(step));
        switch (random() % 3) {
        case 0:
            EXPECT_TRUE(stream.Write(AsBytes(bytes)));
            model.replace(at, bytes.size(), bytes);
            break;
        case 1:
            if (stream.Read(std::as_writable_bytes(std::span(bytes))))
                EXPECT_TRUE(bytes == model.substr(at, bytes.size())) << "step " << step;
            else
                EXPECT_GT(at + bytes.size(), model.size());
            break;
        default: EXPECT_TRUE(stream.Seek(step % 2 ? model.size() : random() % (model.size() + 1)));
        }
    }
    EXPECT_FALSE(stream.Seek(-1));
    EXPECT_FALSE(stream.Seek(model.size() + 1));
    EXPECT_TRUE(stream.Close());
    return model;
}

TEST(DocStreamTest, FileAndMemoryHoldTheSameBytes) {
    DocStream file, memory;
    ASSERT_TRUE(file.OpenFile("stream.bin", OF_CREATE | OF_READWRITE));
    memory.CreateMemory();
    const std::string expected = Exercise(file);
    EXPECT_TRUE(FileContents("stream.bin") == expected);
    Exercise(memory);
    const GlobalBlock block = memory.TakeBlock();
    EXPECT_TRUE(AsText(GlobalView<const std::byte>(block).first(memory.Size())) == expected);
}

TEST(DocStreamTest, AppendsOverTheLastFourBytesAndRefusesShorterFiles) {
    PutFile("short.bin", "abc");
    EXPECT_FALSE(DocStream().OpenFile("short.bin", OF_READ));

    PutFile("append.bin", "bodyTAIL");
    DocStream stream;
    ASSERT_TRUE(stream.OpenFile("append.bin", DocStream::kAppend));
    stream.Write(AsBytes("-more-end"));
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(FileContents("append.bin"), "body-more-end");
}

// Modes that write over a file in place start from a copy of it, so that the result is what it always was.
TEST(DocStreamTest, AWrittenFileTakesTheNamedOnesPlaceOnlyWhenClosed) {
    const std::pair<UINT, std::string> kCases[] = {
        {kCreateFileMode, "later"},
        {OF_READWRITE | OF_SHARE_DENY_NONE, "laterer"},
        {DocStream::kAppend, "earlater"},
    };
    CreateDirectoryA("streams", nullptr);
    for (const auto& [mode, expected] : kCases) {
        SCOPED_TRACE(mode);
        PutFile("streams\\kept.bin", "earlier");
        {
            DocStream unclosed;
            ASSERT_TRUE(unclosed.OpenFile("streams\\kept.bin", mode));
            for (int block = 0; block < 3; ++block)
                unclosed.Write(AsBytes(std::string(DocStream::kBufferSize, 'x')));
        }
        EXPECT_EQ(FileContents("streams\\kept.bin"), "earlier");
        EXPECT_THAT(FilesIn("streams"), testing::ElementsAre("kept.bin"));

        DocStream stream;
        ASSERT_TRUE(stream.OpenFile("streams\\kept.bin", mode));
        stream.Write(AsBytes("later"));
        EXPECT_TRUE(stream.Close());
        EXPECT_EQ(FileContents("streams\\kept.bin"), expected);
        EXPECT_THAT(FilesIn("streams"), testing::ElementsAre("kept.bin"));
    }
}

TEST(DocStreamTest, ALostWriteFailsTheClose) {
    PutFile("readonly.bin", "contents");
    DocStream stream;
    ASSERT_TRUE(stream.OpenFile("readonly.bin", OF_READ));
    EXPECT_TRUE(stream.Write(AsBytes("buffered")));
    EXPECT_FALSE(stream.Write(AsBytes(std::string(DocStream::kBufferSize, 'x'))));
    EXPECT_FALSE(stream.Close());
}

} // namespace
} // namespace qvrtc::test
