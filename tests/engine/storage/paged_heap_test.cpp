/*
 * Checks a paged heap alone and together with other programs: which block sizes it takes, whether
 * contents survive random use and the way through the swap file, and what becomes of that file.
 * The fixture opens the heap on a child window, whose parent records the notifications it gets.
 * The helpers fill a block with one byte value and look for that value later, so that a page mixed
 * up with another shows. Two tests also run commands on the host: one kills a second process of
 * this program, the other takes up the swap file names beforehand.
 */
#include "engine/storage/paged_heap.h"

#include "qvrtc/engine_notifications.h"
#include "support/scope.h"
#include "support/unique_handle.h"
#include "support/window.h"
#include "tests/harness/surroundings.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>

namespace qvrtc::test {
namespace {

// Global because a window procedure has no fixture to write to. It outlives each test, so SetUp
// has to empty it.
std::vector<WORD> notifications;

using OwnedHandle = UniqueHandle<HANDLE, CloseHandle>;

// The swap file as another program may open it: as one that the system is to delete.
OwnedHandle OpenSwapFile(const std::string& name, DWORD access) {
    const HANDLE file =
        CreateFileA(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    // CreateFileA reports failure as INVALID_HANDLE_VALUE, not as null, so that value is turned
    // into null before it gets an owner.
    return OwnedHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A control's notification code is the high word of wParam; the control's id in the low word
    // is not kept.
    if (message == WM_COMMAND) notifications.push_back(HIWORD(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

class PagedHeapTest : public testing::Test {
protected:
    void SetUp() override {
        notifications.clear();
        // The procedure is in place before the heap opens, so a notification sent during Open
        // would be recorded too.
        SetWindowLongA(parent.Get(), GWL_WNDPROC, ToParam(RecordingProc));
        ASSERT_TRUE(heap.Open(CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 0, 0, parent.Get(), 0, 0, 0)));
    }

    void Fill(HeapHandle block, std::size_t size, int value) {
        std::fill_n(HeapLock<BYTE>(heap, block).begin(), size, value);
    }

    // The size is compared first, so that the count never runs past the end of a smaller block. As
    // the value is a BYTE, numbers wrap just as they do in Fill: 300 is written and looked for as
    // 44.
    bool Holds(HeapHandle block, std::size_t size, BYTE value) {
        const HeapLock<const BYTE> bytes(heap, block);
        return bytes.size() >= size && std::count(bytes.begin(), bytes.begin() + size, value) == int(size);
    }

    // Each block is as large as the heap allows and so takes a page of its own, which lets the
    // tests count pages by counting blocks. The fill value is the page number modulo 256.
    std::vector<HeapHandle> FillPages(int count) {
        std::vector<HeapHandle> blocks;
        for (int page = 0; page < count; ++page) {
            blocks.push_back(heap.Alloc(PagedHeap::kMaxBlockSize));
            Fill(blocks.back(), PagedHeap::kMaxBlockSize, page);
        }
        return blocks;
    }

    // Declared before the heap and so destroyed after it: the heap's child window lasts as long as
    // the heap does.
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
        // Sizes are 1 to 200 bytes, but every ninth step may ask for up to 9000, so that small and
        // large blocks compete for the same pages. The fixed seed makes a failure repeatable.
        const std::size_t index = random() % blocks.size(), size = 1 + random() % (step % 9 ? 200 : 9000);
        auto& [block, used] = blocks[index];
        if (block && random() % 3 == 0) {
            ASSERT_TRUE(Holds(block, used, index));
            heap.Free(std::exchange(block, 0));
            used = 0;
            continue;
        }
        block = block ? heap.Realloc(block, size) : heap.Alloc(size);
        // Realloc has to keep the bytes that both sizes share: from 50 to 20 bytes, 20 are
        // compared. A new block has used 0, so there only its size is checked.
        ASSERT_TRUE(Holds(block, std::min(used, size), index));
        Fill(block, used = size, index);
    }
    // Slots that are empty by now pass 0 to Free, which must leave the counts alone.
    for (const auto& [block, used] : blocks) heap.Free(block);
    EXPECT_EQ(heap.BytesInUse(), 0u);
    EXPECT_EQ(heap.PagesInMemory(), 0u);
}

TEST_F(PagedHeapTest, SwapsOutBeyondItsLimitAndRemovesTheFile) {
    const std::vector<HeapHandle> blocks = FillPages(400);
    EXPECT_EQ(heap.PagesInMemory(), 300u);
    const std::string swapFile = heap.SwapFileName();
    // Of 400 pages 300 stay in memory, so the file holds 100 of 16390 bytes each after its first
    // 128, 1639128 in all.
    EXPECT_EQ(GetFileSize(OpenSwapFile(swapFile, GENERIC_READ).Get(), nullptr), 128u + 100 * 16390);

    // Block 0 stays locked while all 400 pages pass through room for 300, so its page must stay
    // where it is and keep its zeros.
    const HeapLock<const BYTE> pinned(heap, blocks[0]);
    for (int page = 0; page < 400; ++page) ASSERT_TRUE(Holds(blocks[page], 16384, page)) << page;
    EXPECT_EQ(pinned[100], 0);

    for (int page = 1; page < 400; ++page) heap.Free(blocks[page]);
    // The locked block is left: its 16384 bytes and 4 more that the heap counts for it. Close must
    // succeed although that block is neither unlocked nor freed.
    EXPECT_EQ(heap.BytesInUse(), 16388u);
    EXPECT_TRUE(heap.Close());
    EXPECT_EQ(GetFileAttributesA(swapFile.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(PagedHeapTest, ALostPageFailsItsLockRatherThanShowAnother) {
    const std::vector<HeapHandle> blocks = FillPages(310);
    {
        // 1000 bytes are less than one stored page, so none can be read back whole. The inner
        // scope closes this handle before the heap turns to the file again.
        const OwnedHandle file = OpenSwapFile(heap.SwapFileName(), GENERIC_WRITE);
        SetFilePointer(file.Get(), 1000, nullptr, FILE_BEGIN);
        ASSERT_TRUE(SetEndOfFile(file.Get()));
    }

    EXPECT_FALSE(HeapLock<BYTE>(heap, blocks[5]));
    // Even shrinking has to read the old contents, so it fails as the lock did, with a second
    // notification. Block 309 is still in memory and unharmed.
    EXPECT_EQ(heap.Realloc(blocks[5], 10), 0u);
    EXPECT_THAT(notifications, testing::ElementsAre(SBN_FAILED, SBN_FAILED));
    EXPECT_TRUE(Holds(blocks[309], 16384, 309 % 256));
    EXPECT_EQ(heap.PagesLocked(), 0u);
}

constexpr char kReadyEvent[] = "paged heap test: the swap file is made";
constexpr char kChildReport[] = "swap file.txt"; // its name and the Windows process id

TEST_F(PagedHeapTest, NoSwapFileOutlivesAProcessThatIsKilled) {
    // Made before the other process starts, which can only open an event that exists. It is reset
    // by hand, so it stays set however late the wait begins.
    const OwnedHandle ready(CreateEventA(nullptr, TRUE, FALSE, kReadyEvent));
    ASSERT_TRUE(RunOnHost(R"(("$QVRTC_WINE" "$QVRTC_PROGRAM" --gtest_also_run_disabled_tests )"
                          R"(--gtest_filter=PagedHeapTest.DISABLED_SwapsOutAndWaits & echo $! > child.pid) )"
                          ">/dev/null 2>&1"));
    ASSERT_EQ(WaitForSingleObject(ready.Get(), 60000), WAIT_OBJECT_0) << "the other process has not started";
    std::ifstream report(kChildReport);
    std::string swapFile;
    DWORD process = 0;
    ASSERT_TRUE(std::getline(report, swapFile) && report >> process);
    // The host's process id in child.pid serves for the kill and the Windows id for this handle.
    // It is opened while the process still runs, so that its end can be waited for.
    const OwnedHandle child(OpenProcess(SYNCHRONIZE, FALSE, process));
    EXPECT_NE(GetFileAttributesA(swapFile.c_str()), INVALID_FILE_ATTRIBUTES);

    // A KILL signal cannot be caught, so no code of the other process gets to delete the file.
    ASSERT_TRUE(RunOnHost("kill -KILL $(cat child.pid)"));
    ASSERT_EQ(WaitForSingleObject(child.Get(), 60000), WAIT_OBJECT_0);
    EXPECT_EQ(GetFileAttributesA(swapFile.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The other process of the test above, which fills its swap file and waits to be killed.
TEST_F(PagedHeapTest, DISABLED_SwapsOutAndWaits) {
    FillPages(310);
    // The temporary stream closes at the end of the statement, so the report is complete before
    // the event is set.
    std::ofstream(kChildReport) << heap.SwapFileName() << "\n" << GetCurrentProcessId() << "\n";
    const OwnedHandle ready(OpenEventA(EVENT_MODIFY_STATE, FALSE, kReadyEvent));
    SetEvent(ready.Get());
    Sleep(60000);
}

// Another program's swap files, in the temporary folder, under the names that a swap file may take. They are
// names of two files, so that emptying any of them shows in all, and deleting one in their count.
class TakenNames : Pinned {
public:
    TakenNames() {
        GetEnvironmentVariableA("TMP", temporary_, sizeof temporary_);
        CreateDirectoryA(kFolder, nullptr);
        GetFullPathNameA(kFolder, sizeof folder_, folder_, nullptr);
        std::ofstream names(std::string(kFolder) + "\\names");
        // With a number other than 0, GetTempFileNameA only puts a name together and creates
        // nothing. Its numbers have 16 bits, which makes 65535 names. Name reads folder_, which
        // therefore has to be set by now.
        for (UINT number = 1; number <= 0xFFFF; ++number)
            names << std::strrchr(Name(number).c_str(), '\\') + 1 << "\n";
        names.close();
        made_ = RunOnHost(std::string("cd ") + kFolder + " && python3 -c \"" + kMake + "\"");
        // TMP is changed last, when the folder is full, and put back by the destructor.
        SetEnvironmentVariableA("TMP", folder_);
    }
    ~TakenNames() {
        SetEnvironmentVariableA("TMP", temporary_);
        RunOnHost(std::string("rm -r ") + kFolder);
    }
    explicit operator bool() const { return made_; }

    std::string Name(UINT number) const {
        char name[MAX_PATH] = "";
        GetTempFileNameA(folder_, "SB", number, name);
        return name;
    }
    // Whether `count` of the names lead to the file, which holds what it held.
    bool Intact(int count) const {
        return RunOnHost(std::string("cd ") + kFolder + " && python3 -c \"" + kCheck + "\" " +
                         std::to_string(count));
    }

private:
    static constexpr char kFolder[] = "taken";
    // The names are hard links, dealt out in turn: 32768 to the first file and 32767 to the
    // second. Some file systems could not give one file so many; ext4 stops at 65000. The script
    // stands in double quotes on the command line, so it may use only single ones.
    static constexpr char kMake[] =
        "import os; files = ['one', 'two']; [open(file, 'w').write('another program') for file in files]; "
        "[os.link(files[at % 2], name) for at, name in enumerate(open('names').read().split())]";
    // One link of each file is its own name and is left out of the sum. A true result makes the
    // exit status 1, which counts as failure.
    static constexpr char kCheck[] =
        "import os, sys; files = ['one', 'two']; sys.exit(any(open(file).read() != 'another program' "
        "for file in files) or sum(os.stat(file).st_nlink - 1 for file in files) != int(sys.argv[1]))";
    char temporary_[MAX_PATH] = "";
    char folder_[MAX_PATH] = "";
    bool made_ = false;
};

TEST_F(PagedHeapTest, ASwapFileTakesOnlyANameThatNothingHas) {
    heap.Close();
    const TakenNames taken;
    ASSERT_TRUE(taken);
    EXPECT_FALSE(heap.Open(parent.Get()));
    EXPECT_TRUE(heap.SwapFileName().empty());
    EXPECT_TRUE(taken.Intact(0xFFFF));

    // Now exactly one name is free, so Open must find that one among all the others.
    const std::string free = taken.Name(0x1234);
    ASSERT_TRUE(DeleteFileA(free.c_str()));
    ASSERT_TRUE(heap.Open(parent.Get()));
    EXPECT_EQ(heap.SwapFileName(), free);
    FillPages(310);
    EXPECT_TRUE(heap.Close());
    EXPECT_EQ(GetFileAttributesA(free.c_str()), INVALID_FILE_ATTRIBUTES);
    // One fewer than before, for the name deleted above. The heap's own file was a new one and
    // never a link to either of the two.
    EXPECT_TRUE(taken.Intact(0xFFFE));
}

} // namespace
} // namespace qvrtc::test
