#include "engine/storage/paged_heap.h"

#include "qvrtc/engine_notifications.h"
#include "support/window.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <ranges>

namespace qvrtc {
namespace {

constexpr std::size_t kMaxPages = 0xFFFF;

// With so few pages in memory, swapping cannot make up for a shortage.
constexpr std::size_t kFewestUsefulPages = 3;

} // namespace

// The link that leads to the first free block at or after `offset`.
std::uint16_t* PagedHeap::Page::LinkToFirstFreeFrom(std::uint16_t offset) {
    std::uint16_t* link = &FirstFree;
    while (*link < offset) link = &HeaderAt(*link).NextFree;
    return link;
}

// Takes `size` bytes off the front of the free block behind `link`, or all of it when the rest
// would hold no data. Returns what was taken.
std::uint16_t PagedHeap::Page::Carve(std::uint16_t* link, std::uint16_t size) {
    const BlockHeader free = HeaderAt(*link);
    if (free.Size <= size + sizeof free) {
        size = free.Size;
        *link = free.NextFree;
    } else {
        *link += size;
        HeaderAt(*link) = {free.NextFree, static_cast<std::uint16_t>(free.Size - size)};
    }
    FreeBytes -= size;
    Dirty = true;
    if (free.Size == LargestFree) {
        LargestFree = 0;
        for (std::uint16_t at = FirstFree; at != kEndOfList; at = HeaderAt(at).NextFree)
            LargestFree = std::max(LargestFree, HeaderAt(at).Size);
    }
    return size;
}

// First fit. LargestFree must have promised the room.
std::uint16_t PagedHeap::Page::Take(std::uint16_t size) {
    std::uint16_t* link = &FirstFree;
    while (HeaderAt(*link).Size < size) link = &HeaderAt(*link).NextFree;
    const std::uint16_t offset = *link;
    const std::uint16_t taken = Carve(link, size);
    HeaderAt(offset).Size = taken;
    return offset;
}

// Puts a block on the free list, joined with the free blocks that it touches.
void PagedHeap::Page::Give(std::uint16_t offset) {
    FreeBytes += HeaderAt(offset).Size;
    Dirty = true;

    std::uint16_t previous = kEndOfList;
    for (std::uint16_t at = FirstFree; at < offset; at = HeaderAt(at).NextFree) previous = at;
    std::uint16_t& link = previous == kEndOfList ? FirstFree : HeaderAt(previous).NextFree;
    HeaderAt(offset).NextFree = std::exchange(link, offset);

    for (const std::uint16_t at : {offset, previous}) {
        if (at == kEndOfList) break;
        BlockHeader& block = HeaderAt(at);
        if (at + block.Size == block.NextFree) {
            const BlockHeader next = HeaderAt(block.NextFree);
            block = {next.NextFree, static_cast<std::uint16_t>(block.Size + next.Size)};
        }
        LargestFree = std::max(LargestFree, block.Size);
    }
}

bool PagedHeap::Page::ResizeInPlace(std::uint16_t offset, std::uint16_t size) {
    BlockHeader& block = HeaderAt(offset);
    if (size > block.Size) {
        const std::uint16_t end = offset + block.Size;
        std::uint16_t* link = LinkToFirstFreeFrom(end);
        if (*link != end || block.Size + HeaderAt(end).Size < size) return false;
        block.Size += Carve(link, size - block.Size);
    } else if (size + sizeof block < block.Size) {
        HeaderAt(offset + size).Size = block.Size - size;
        block.Size = size;
        Give(offset + size);
    }
    return true;
}

bool PagedHeap::Open(HWND owner) {
    Close();
    owner_ = owner;
    resident_.reserve(kMaxPagesInMemory);
    swapFileName_.reserve(MAX_PATH); // once the file exists, nothing may keep its name from being stored
    SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS);

    // The system deletes the file once the heap lets go of it, and so also when the process is ended.
    char folder[MAX_PATH];
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) return false;
    swapFile_ = HostFile::Scratch(folder, "SB", swapFileName_);
    return static_cast<bool>(swapFile_);
}

bool PagedHeap::Close() {
    resident_.clear();
    pages_.clear();
    nextSwapOffset_ = kFirstSwapSlot;
    swapFileName_.clear();
    return swapFile_.Close();
}

HeapHandle PagedHeap::Alloc(std::size_t size) {
    if (size == 0 || size > kMaxBlockSize) return 0;
    const std::uint16_t need = size + sizeof(BlockHeader);
    Page* page = FindRoom(need);
    return page ? MAKELONG(page->Take(need) + sizeof(BlockHeader), page->PageNo) : 0;
}

HeapHandle PagedHeap::Realloc(HeapHandle block, std::size_t size) {
    if (size == 0 || size > kMaxBlockSize) return 0;
    HeapHandle moved = 0;
    {
        const HeapLock<const std::byte> from(*this, block);
        if (!from) return 0;
        if (PageOf(block)->ResizeInPlace(HeaderOffset(block), size + sizeof(BlockHeader))) return block;

        moved = Alloc(size);
        const HeapLock<std::byte> to(*this, moved);
        if (!to) return 0;
        std::memcpy(to.data(), from.data(), from.size());
    }
    Free(block);
    return moved;
}

void PagedHeap::Free(HeapHandle block) {
    Page* page = PageOf(block);
    if (!page || (!page->Buffer && !SwapIn(*page))) return;
    page->Give(HeaderOffset(block));
    if (page->IsEmpty() && page->LockCount == 0) {
        page->Buffer.reset();
        std::erase(resident_, page);
    }
}

std::size_t PagedHeap::PagesLocked() const {
    return std::ranges::count_if(resident_, [](const Page* page) { return page->LockCount > 0; });
}

std::size_t PagedHeap::BytesInUse() const {
    std::size_t bytes = 0;
    for (const auto& page : pages_) bytes += kPageSize - page->FreeBytes;
    return bytes;
}

// The newest page in memory that has the room; failing that, any page worth bringing in.
PagedHeap::Page* PagedHeap::FindRoom(std::uint16_t size) {
    for (Page* page : resident_ | std::views::reverse)
        if (page->LargestFree >= size) return page;

    // Reading pages back for their last crumbs would make every allocation a disk access.
    const auto roomy = std::ranges::find_if(pages_, [size](const auto& page) {
        return page->LargestFree >= size && page->FreeBytes >= kPageSize / 2;
    });
    Page* page = roomy != pages_.end() ? roomy->get() : AddPage();
    return page && SwapIn(*page) ? page : nullptr;
}

PagedHeap::Page* PagedHeap::AddPage() try {
    if (pages_.size() == kMaxPages) return nullptr;
    Page* page = pages_.emplace_back(std::make_unique<Page>()).get();
    page->PageNo = pages_.size();
    return page;
} catch (const std::bad_alloc&) {
    return nullptr;
}

// Gives a page its buffer, filled from the swap file or, for an empty page, with one free block.
bool PagedHeap::SwapIn(Page& page) {
    std::unique_ptr<PageImage> buffer = GetBuffer();
    if (page.Buffer) return true; // the parent, told of a failure just now, has used the page
    if (!buffer) return false;
    if (!page.IsEmpty()) {
        const auto bytes = std::as_writable_bytes(std::span(buffer.get(), 1));
        if (!swapFile_.Seek(page.SwapOffset) || !swapFile_.Read(bytes) || buffer->Size != kPageSize) {
            Report(SBN_FAILED);
            return false;
        }
    }
    resident_.push_back(&page);
    page.Buffer = std::move(buffer);
    page.Dirty = page.IsEmpty();
    if (page.IsEmpty()) {
        page.FirstFree = 0;
        page.HeaderAt(0) = {kEndOfList, kPageSize};
    }
    return true;
}

bool PagedHeap::SwapOut(Page& page) {
    constexpr std::int32_t kSlotSize = sizeof(PageImage);
    if (!page.Dirty) return true;
    if (!swapFile_) return false;
    if (page.SwapOffset == 0) page.SwapOffset = std::exchange(nextSwapOffset_, nextSwapOffset_ + kSlotSize);
    if (swapFile_.Seek(page.SwapOffset) && swapFile_.Write(BytesOf(*page.Buffer))) return true;
    Report(SBN_SWAPWRITEFAILED);
    return false;
}

// Below the limit new memory comes first, and above it swapping; each is the other's fallback.
std::unique_ptr<PagedHeap::PageImage> PagedHeap::GetBuffer() {
    const bool atLimit = resident_.size() >= kMaxPagesInMemory;
    std::unique_ptr<PageImage> buffer = atLimit ? EvictOldest() : nullptr;
    if (!buffer) buffer.reset(new (std::nothrow) PageImage());
    if (buffer || atLimit) return buffer;

    if (resident_.size() >= kFewestUsefulPages) return EvictOldest();
    Report(SBN_FAILED);
    return nullptr;
}

std::unique_ptr<PagedHeap::PageImage> PagedHeap::EvictOldest() {
    const auto oldest = std::ranges::find(resident_, 0, &Page::LockCount);
    if (oldest == resident_.end() || !SwapOut(**oldest)) return nullptr;
    std::unique_ptr<PageImage> buffer = std::move((*oldest)->Buffer);
    resident_.erase(oldest);
    return buffer;
}

void PagedHeap::Report(WORD code) const {
    SendCommandToParent(owner_, code);
}

} // namespace qvrtc
