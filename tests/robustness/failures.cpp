/*
 * Stands between the program and its allocators and file calls, to refuse chosen calls, count live
 * blocks and poison freed ones. Allocations, reads and writes ask Failure::Denies before they go
 * on to the real function. ForEachFailure drives this from outside, moving the failing call
 * further along with each attempt. The counters and tables are globals, shared by whatever runs in
 * the process.
 */
#include "tests/robustness/failures.h"

#include "engine/core/engine_record.h"
#include "engine/storage/paged_heap.h"
#include "tests/harness/imports.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>

namespace qvrtc::test {
namespace {

constexpr unsigned char kPoison = 0xDD;

int cppBlocks = 0;
HWND crampedEngine = nullptr;
std::size_t pageLimit = 0;

// Freed blocks wait here, so that their poison outlasts the next allocations.
std::array<void*, 2048> quarantine{};
std::size_t quarantined = 0;

void* Allocate(std::size_t size) {
    // At least one byte is asked for, so that Release has a first byte to check and the size less
    // one cannot wrap below zero.
    void* const block = Failure::Denies(CppHeap) ? nullptr : std::malloc(std::max<std::size_t>(size, 1));
    if (block) ++cppBlocks;
    return block;
}

void Release(void* block) {
    if (!block) return;
    --cppBlocks;
    std::memset(block, kPoison, _msize(block));
    // A block comes out of its slot 2048 releases later and is checked only then. In the first
    // round the slots are still null.
    auto* const oldest =
        static_cast<unsigned char*>(std::exchange(quarantine[quarantined++ % quarantine.size()], block));
    if (!oldest) return;
    // Once the first byte is known to be poison, comparing the block with itself shifted by one
    // byte covers all the others.
    if (oldest[0] != kPoison || std::memcmp(oldest, oldest + 1, _msize(oldest) - 1) != 0) {
        std::printf("A block of %u bytes was written to after it was freed\n", _msize(oldest));
        std::abort();
    }
    std::free(oldest);
}

// Ours, by handle. A fixed table, because the C++ heap is being counted.
std::array<HGLOBAL, 8192> globalBlocks{};
std::size_t globalCount = 0;

// The last live entry moves into the gap, so order is not kept: with 3 blocks, forgetting the
// first copies entry 2 to entry 0. False means that the block is not in the table.
bool Forget(HGLOBAL block) {
    const auto live = std::span(globalBlocks).first(globalCount);
    const auto entry = std::ranges::find(live, block);
    if (entry == live.end()) return false;
    *entry = globalBlocks[--globalCount];
    return true;
}

HGLOBAL WINAPI OnGlobalAlloc(UINT flags, SIZE_T size);
HGLOBAL WINAPI OnGlobalFree(HGLOBAL block);
HANDLE WINAPI OnSetClipboardData(UINT format, HANDLE data);
UINT WINAPI OnRead(HFILE file, void* bytes, UINT count);
UINT WINAPI OnWrite(HFILE file, const char* bytes, UINT count);

const auto realGlobalAlloc = Intercept("GlobalAlloc", OnGlobalAlloc);
const auto realGlobalFree = Intercept("GlobalFree", OnGlobalFree);
const auto realSetClipboardData = Intercept("SetClipboardData", OnSetClipboardData);
const auto realRead = Intercept("_lread", OnRead);
const auto realWrite = Intercept("_lwrite", OnWrite);

HGLOBAL WINAPI OnGlobalAlloc(UINT flags, SIZE_T size) {
    const HGLOBAL block = Failure::Denies(GlobalMemory) ? nullptr : realGlobalAlloc(flags, size);
    if (block) globalBlocks.at(globalCount++) = block;
    return block;
}

HGLOBAL WINAPI OnGlobalFree(HGLOBAL block) {
    // Poisoning has to come before the real call, while the handle can still be locked. Blocks not
    // in the table are freed untouched.
    if (Forget(block)) {
        if (void* bytes = GlobalLock(block)) std::memset(bytes, kPoison, GlobalSize(block));
        GlobalUnlock(block);
    }
    return realGlobalFree(block);
}

HANDLE WINAPI OnSetClipboardData(UINT format, HANDLE data) {
    const HANDLE taken = realSetClipboardData(format, data);
    // On success the system owns the block. On failure it is still the caller's to free, and stays
    // counted.
    if (taken) Forget(data);
    return taken;
}

UINT WINAPI OnRead(HFILE file, void* bytes, UINT count) {
    return Failure::Denies(FileReads) ? HFILE_ERROR : realRead(file, bytes, count);
}

// As on a full disk, some of the bytes may get there.
UINT WINAPI OnWrite(HFILE file, const char* bytes, UINT count) {
    if (!Failure::Denies(FileWrites)) return realWrite(file, bytes, count);
    // Of 5 bytes 2 are passed on, of a single byte none, so the caller has to compare the count
    // returned.
    return count > 1 ? realWrite(file, bytes, count / 2) : 0;
}

bool IsAtPageLimit() {
    const EngineRecord* engine = crampedEngine ? EngineOf(crampedEngine) : nullptr;
    return engine && engine->Heap->PagesInMemory() >= pageLimit;
}

} // namespace

// With 2 successes planned, two matching calls bring left_ to 0 and the third is denied. denied_
// keeps the one kind that was hit, so a lasting failure that struck a write still lets reads
// through.
bool Failure::Denies(Resource resource) {
    Failure* const plan = armed_;
    if (!plan || !(plan->resources_ & resource)) return false;
    if (plan->Struck()) return plan->lasting_ && plan->denied_ == resource;
    if (plan->left_-- == 0) plan->denied_ = resource;
    return plan->Struck();
}

void ShowLife() {
    constexpr DWORD kMilliseconds = 60'000;
    static DWORD shown = GetTickCount();
    // The unsigned difference holds across a wrap of the tick count. The first call only starts
    // the clock.
    if (GetTickCount() - shown < kMilliseconds) return;
    shown = GetTickCount();
    std::printf("still at work\n");
}

int Stride(int usual) {
    return std::getenv("QVRTC_THOROUGH") ? 1 : usual;
}

// The two series start at different offsets: a stride of 9 tries 3, 12, 21 and so on passing, then
// 6, 15, 24 lasting, while a stride of 1 starts both at 0. The attempt must run its action through
// During, or nothing strikes and each series ends after one try.
void ForEachFailure(unsigned resources, int usualStride, const std::function<void(Failure&)>& attempt) {
    const int stride = Stride(usualStride);
    for (const bool lasting : {false, true}) {
        const int first = lasting ? stride * 2 / 3 : stride / 3;
        for (int successes = first; !testing::Test::HasFailure(); successes += stride) {
            SCOPED_TRACE(testing::Message()
                         << (lasting ? "lasting" : "passing") << " failure after " << successes << " calls");
            Failure failure(resources, successes, lasting);
            attempt(failure);
            ShowLife();
            if (!failure.Struck()) break;
        }
    }
}

FewPages::FewPages(HWND engine, std::size_t pages) {
    crampedEngine = engine;
    pageLimit = pages;
}

// Lifts the limit altogether instead of restoring an earlier one, so two of these must not
// overlap.
FewPages::~FewPages() {
    crampedEngine = nullptr;
}

int LiveCppBlocks() {
    return cppBlocks;
}

int LiveGlobalBlocks() {
    return globalCount;
}

// PagedHeap::Alloc and PagedHeap::Realloc, as the linker's --wrap names them.
extern "C" {

HeapHandle __thiscall __real__ZN5qvrtc9PagedHeap5AllocEj(PagedHeap* heap, std::size_t size);
HeapHandle __thiscall __real__ZN5qvrtc9PagedHeap7ReallocEjj(PagedHeap* heap, HeapHandle block,
                                                            std::size_t size);

HeapHandle __thiscall __wrap__ZN5qvrtc9PagedHeap5AllocEj(PagedHeap* heap, std::size_t size) {
    return Failure::Denies(HeapBlocks) ? 0 : __real__ZN5qvrtc9PagedHeap5AllocEj(heap, size);
}

HeapHandle __thiscall __wrap__ZN5qvrtc9PagedHeap7ReallocEjj(PagedHeap* heap, HeapHandle block,
                                                            std::size_t size) {
    // A refusal never reaches the real function, so the old block keeps its handle and contents.
    return Failure::Denies(HeapBlocks) ? 0 : __real__ZN5qvrtc9PagedHeap7ReallocEjj(heap, block, size);
}

} // extern "C"

} // namespace qvrtc::test

void* operator new(std::size_t size) {
    if (void* block = qvrtc::test::Allocate(size)) return block;
    throw std::bad_alloc();
}

// This is how the paged heap asks for a page.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The limit is tested first, so a page refused by it does not use up a success of the planned
    // failure.
    return qvrtc::test::IsAtPageLimit() ? nullptr : qvrtc::test::Allocate(size);
}

void operator delete(void* block) noexcept {
    qvrtc::test::Release(block);
}

void operator delete(void* block, std::size_t) noexcept {
    qvrtc::test::Release(block);
}
