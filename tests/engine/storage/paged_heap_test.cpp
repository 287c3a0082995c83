#include "engine/storage/paged_heap.h"

#include "qvrtc/engine_notifications.h"
#include "support/window.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <random>

namespace qvrtc::test {
namespace {

std::vector<WORD> notifications;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) notifications.push_back(HIWORD(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

class PagedHeapTest : public testing::Test {
protected:
    void SetUp() override {
        notifications.clear();
        SetWindowLongA(parent.Get(), GWL_WNDPROC, ToParam(RecordingProc));
        ASSERT_TRUE(heap.Open(CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 0, 0, parent.Get(), 0, 0, 0)));
    }

    void Fill(HeapHandle block, std::size_t size, int value) {
        std::fill_n(HeapLock<BYTE>(heap, block).begin(), size, value);
    }

    bool Holds(HeapHandle block, std::size_t size, BYTE value) {
        const HeapLock<const BYTE> bytes(heap, block);
        return bytes.size() >= size && std::count(bytes.begin(), bytes.begin() + size, value) == int(size);
    }

    std::vector<HeapHandle> FillPages(int count) {
        std::vector<HeapHandle> blocks;
        for (int page = 0; page < count; ++page) {
            blocks.push_back(heap.Alloc(PagedHeap::kMaxBlockSize));
            Fill(blocks.back(), PagedHeap::kMaxBlockSize, page);
        }
        return blocks;
    }

    OwnedWindow parent{CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, 0, 0, 0, 0)};
    PagedHeap heap;
};

TEST_F(PagedHeapTest, RefusesSizesThatNoPageHolds) {
    EXPECT_EQ(heap.Alloc(0), 0u);
    EXPECT_EQ(heap.Alloc(16385), 0u);
    const HeapHandle whole = heap.Alloc(16384);
    EXPECT_EQ(whole, 0x00010004u);
    EXPECT_EQ(heap.Realloc(whole, 16385), 0u);
    EXPECT_FALSE(HeapLock<BYTE>(heap, 0));
    EXPECT_THROW(*HeapLock<BYTE>(heap, 0), PageUnreadable);
}

TEST_F(PagedHeapTest, RandomUseKeepsEveryBlockAndFreesEveryPage) {
    std::mt19937 random(1);
    std::vector<std::pair<HeapHandle, std::size_t>> blocks(600);
    for (int step = 0; step < 20000; ++step) {
        const std::size_t index = random() % blocks.size(), size = 1 + random() % (step % 9 ? 200 : 9000);
        auto& [block, used] = blocks[index];
        if (block && random() % 3 == 0) {
            ASSERT_TRUE(Holds(block, used, index));
            heap.Free(std::exchange(block, 0));
            used = 0;
            continue;
        }
        block = block ? heap.Realloc(block, size) : heap.Alloc(size);
        ASSERT_TRUE(Holds(block, std::min(used, size), index));
        Fill(block, used = size, index);
    }
    for (const auto& [block, used] : blocks) heap.Free(block);
    EXPECT_EQ(heap.BytesInUse(), 0u);
    EXPECT_EQ(heap.PagesInMemory(), 0u);
}

TEST_F(PagedHeapTest, SwapsOutBeyondItsLimitAndRemovesTheFile) {
    const std::vector<HeapHandle> blocks = FillPages(400);
    EXPECT_EQ(heap.PagesInMemory(), 300u);
    const std::string swapFile = heap.SwapFileName();
    EXPECT_EQ(HostFile(swapFile.c_str(), OF_READ | OF_SHARE_DENY_NONE).Seek(0, FILE_END), 128u + 100 * 16390);

    const HeapLock<const BYTE> pinned(heap, blocks[0]);
    for (int page = 0; page < 400; ++page) ASSERT_TRUE(Holds(blocks[page], 16384, page)) << page;
    EXPECT_EQ(pinned[100], 0);

    for (int page = 1; page < 400; ++page) heap.Free(blocks[page]);
    EXPECT_EQ(heap.BytesInUse(), 16388u);
    EXPECT_TRUE(heap.Close());
    EXPECT_EQ(GetFileAttributesA(swapFile.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PagedHeapTest, ALostPageFailsItsLockRatherThanShowAnother) {
    const std::vector<HeapHandle> blocks = FillPages(310);
    const HFILE file = _lopen(heap.SwapFileName().c_str(), OF_WRITE | OF_SHARE_DENY_NONE);
    _llseek(file, 1000, FILE_BEGIN);
    ASSERT_EQ(_lwrite(file, "", 0), 0u);
    _lclose(file);

    EXPECT_FALSE(HeapLock<BYTE>(heap, blocks[5]));
    EXPECT_EQ(heap.Realloc(blocks[5], 10), 0u);
    EXPECT_THAT(notifications, testing::ElementsAre(SBN_FAILED, SBN_FAILED));
    EXPECT_TRUE(Holds(blocks[309], 16384, 309 % 256));
    EXPECT_EQ(heap.PagesLocked(), 0u);
}

} // namespace
} // namespace qvrtc::test
