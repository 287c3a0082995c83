// The memory that documents live in: small blocks in pages of 16 KB, of which only so many stay in
// memory while the rest wait in a temporary swap file. A block has an address only while it is locked.
#pragma once

#include "engine/core/heap_handle.h"
#include "support/file.h"
#include "support/scope.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace qvrtc {

// Thrown by using a lock that failed. The parent has had SBN_FAILED, and the window procedure ends
// the message; so code that only reads may go on without testing, while an edit tests its locks first.
struct PageUnreadable : std::exception {};

class PagedHeap : public std::enable_shared_from_this<PagedHeap>, Pinned {
public:
    static constexpr std::size_t kMaxBlockSize = 16384;
    static constexpr std::size_t kMaxPagesInMemory = 300;

    enum class Access { Read, Write };

    ~PagedHeap() { Close(); }

    // Failures are reported to the parent of `owner`. False means that there is no swap file: the heap
    // still works, in memory.
    bool Open(HWND owner);

    // Frees every block. False when the swap file, which closing deletes, could not be closed.
    bool Close();

    // These two give 0 on failure, and for a size of 0 or above kMaxBlockSize. A block that moves gets
    // a new handle; one that cannot be resized stays as it was. New bytes are not cleared.
    HeapHandle Alloc(std::size_t size);
    HeapHandle Realloc(HeapHandle block, std::size_t size);
    void Free(HeapHandle block);

    // Use HeapLock instead. The span is empty for handle 0 and when the page cannot be read back.
    std::span<std::byte> Lock(HeapHandle block, Access access) {
        Page* page = PageOf(block);
        if (!page || (!page->Buffer && !SwapIn(*page))) return {};
        ++page->LockCount;
        page->Dirty |= access == Access::Write;
        BlockHeader& header = page->HeaderAt(HeaderOffset(block));
        return {reinterpret_cast<std::byte*>(&header + 1), header.Size - sizeof header};
    }

    void Unlock(HeapHandle block) {
        if (Page* page = PageOf(block); page && page->LockCount > 0) --page->LockCount;
    }

    std::size_t PageCount() const { return pages_.size(); }
    std::size_t PagesInMemory() const { return resident_.size(); }
    std::size_t PagesLocked() const;
    std::size_t BytesInUse() const;
    const std::string& SwapFileName() const { return swapFileName_; }

private:
    struct BlockHeader {
        std::uint16_t NextFree; // in a free block: the next one, in address order
        std::uint16_t Size;     // with this header
    };
    static constexpr std::uint16_t kPageSize = kMaxBlockSize + sizeof(BlockHeader);
    static constexpr std::uint16_t kEndOfList = 0xFFFF;
    static constexpr std::int32_t kFirstSwapSlot = 128;

    // A page as it lies in the swap file.
    struct PageImage {
        std::uint16_t Size = kPageSize;
        std::byte Data[kPageSize];
    };

    struct Page {
        std::unique_ptr<PageImage> Buffer; // null while the page is empty or swapped out
        std::int32_t SwapOffset = 0;       // 0 until it is first written; the slot is then its own for good
        int LockCount = 0;
        std::uint16_t PageNo = 0;
        std::uint16_t FirstFree = 0;
        std::uint16_t FreeBytes = kPageSize;
        std::uint16_t LargestFree = kPageSize;
        bool Dirty = false; // differs from its slot

        bool IsEmpty() const { return FreeBytes == kPageSize; }
        BlockHeader& HeaderAt(std::size_t offset) {
            return *reinterpret_cast<BlockHeader*>(Buffer->Data + offset);
        }
        std::uint16_t* LinkToFirstFreeFrom(std::uint16_t offset);
        std::uint16_t Carve(std::uint16_t* link, std::uint16_t size);
        std::uint16_t Take(std::uint16_t size);
        void Give(std::uint16_t offset);
        bool ResizeInPlace(std::uint16_t offset, std::uint16_t size);
    };

    static std::uint16_t HeaderOffset(HeapHandle block) { return LOWORD(block) - sizeof(BlockHeader); }

    Page* PageOf(HeapHandle block) {
        const std::size_t index = (block >> 16) - 1;
        return index < pages_.size() ? pages_[index].get() : nullptr;
    }

    Page* FindRoom(std::uint16_t size);
    Page* AddPage();
    bool SwapIn(Page& page);
    bool SwapOut(Page& page);
    std::unique_ptr<PageImage> GetBuffer();
    std::unique_ptr<PageImage> EvictOldest();
    void Report(WORD code) const;

    std::vector<std::unique_ptr<Page>> pages_; // by page number, less one
    std::vector<Page*> resident_;              // those with a buffer, longest in memory first
    HostFile swapFile_;
    std::string swapFileName_;
    std::int32_t nextSwapOffset_ = kFirstSwapSlot;
    HWND owner_ = nullptr;
};

// A locked block, as a span of the T that fit in it. Lock it as const to spare the swap file a write.
template <class T>
class HeapLock : public std::span<T>, Pinned {
public:
    HeapLock(PagedHeap& heap, HeapHandle block) : heap_(heap), block_(block) {
        const auto bytes =
            heap.Lock(block, std::is_const_v<T> ? PagedHeap::Access::Read : PagedHeap::Access::Write);
        std::span<T>::operator=({reinterpret_cast<T*>(bytes.data()), bytes.size() / sizeof(T)});
    }
    ~HeapLock() {
        if (this->data()) heap_.Unlock(block_);
    }

    explicit operator bool() const { return !this->empty(); }
    T& operator[](std::size_t index) const {
        if (index >= this->size()) throw PageUnreadable();
        return this->data()[index];
    }
    T& operator*() const { return (*this)[0]; }
    T* operator->() const { return &**this; }

private:
    PagedHeap& heap_;
    HeapHandle block_;
};

} // namespace qvrtc
