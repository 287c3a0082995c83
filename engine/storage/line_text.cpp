/*
 * Keeps a line's bytes and class words in two parallel heap blocks: element i of one belongs to
 * element i of the other, and UsedLen counts both. An insertion makes room in both before it moves
 * anything and raises UsedLen last, so running short of memory leaves the old contents readable.
 * Moving is an insertion followed by an erasure. Spare blocks, set aside early, are swapped in
 * whole.
 */
#include "engine/storage/line_text.h"

#include "engine/storage/blocks.h"
#include "support/arithmetic.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Lines grow by so many characters at a time.
constexpr std::size_t kGrowthStep = 16;

template <class T>
std::size_t BlockSizeFor(int length) {
    // An empty line still gets 16 elements, since the heap refuses a size of 0; 17 characters get
    // 32.
    return RoundUp(std::max(length, 1), kGrowthStep) * sizeof(T);
}

template <class T>
bool Holds(const EngineRecord& engine, HeapHandle block, int length) {
    return std::ssize(HeapLock<const T>(*engine.Heap, block)) >= length;
}

template <class T>
bool Grow(EngineRecord& engine, HeapHandle& block, int length) {
    if (Holds<T>(engine, block, length)) return true;
    const HeapHandle grown = MemAllocRounded(engine, block, BlockSizeFor<T>(length));
    if (grown) block = grown;
    return grown != 0;
}

// A block that cannot be cut down just stays larger than it need be.
template <class T>
void Shrink(EngineRecord& engine, HeapHandle& block, int length) {
    if (const HeapHandle shrunk = engine.Heap->Realloc(block, BlockSizeFor<T>(length))) block = shrunk;
}

template <class T>
std::span<T> OpenGap(std::span<T> block, int used, int at, int count) {
    // Copied from the back because the ranges overlap: with 5 used, at 2 and count 1, elements 2
    // to 4 move to 3 to 5.
    std::copy_backward(block.data() + at, block.data() + used, block.data() + used + count);
    return block.subspan(at, count);
}

template <class T>
void CloseGap(std::span<T> used, int at, int count) {
    std::ranges::copy(used.subspan(at + count), used.begin() + at);
}

} // namespace

bool LineReserve(EngineRecord& engine, LineRecord& line, int length) {
    return length <= kMaxLineLength && Grow<char>(engine, line.Text, length) &&
           Grow<CharClass>(engine, line.CharFlags, length);
}

bool LineInsertBytes(EngineRecord& engine, LineRecord& line, int at, std::string_view bytes,
                     std::span<const CharClass> classes) {
    if (bytes.empty()) return true;
    if (at < 0 || at > line.UsedLen || bytes.size() > kMaxLineLength) return false;
    const int count = std::ssize(bytes);
    // Growing may move the blocks and change their handles, so they are locked only afterwards.
    if (!LineReserve(engine, line, line.UsedLen + count)) return false;

    const HeapLock<char> text(*engine.Heap, line.Text);
    const HeapLock<CharClass> words(*engine.Heap, line.CharFlags);
    if (!text || !words) return false;
    std::ranges::copy(bytes, OpenGap<char>(text, line.UsedLen, at, count).begin());
    const std::span<CharClass> gap = OpenGap<CharClass>(words, line.UsedLen, at, count);
    // Class words are used only when there is one for each byte; a span of another length counts
    // as none.
    if (classes.size() == gap.size())
        std::ranges::copy(classes, gap.begin());
    else
        std::ranges::fill(gap, 0);
    line.UsedLen += count;
    return true;
}

void LineEraseBytes(EngineRecord& engine, LineRecord& line, int at, int count) {
    count = std::min(count, line.UsedLen - at);
    if (at < 0 || count <= 0) return;
    {
        // UsedLen must still be the old length here, as it sets how far these spans reach. The
        // locks end before the blocks are cut down.
        const WritableLineText text(engine, line);
        const WritableLineClasses classes(engine, line);
        CloseGap(text.Span(), at, count);
        CloseGap(classes.Span(), at, count);
    }
    line.UsedLen -= count;
    Shrink<char>(engine, line.Text, line.UsedLen);
    Shrink<CharClass>(engine, line.CharFlags, line.UsedLen);
}

bool LineMoveBytes(EngineRecord& engine, LineRecord& target, int at, LineRecord& source, int from,
                   int count) {
    if (from < 0 || count < 0 || from + count > source.UsedLen) return false;
    // The temporaries keep the source locked until the insertion is over. Erasing comes last, so a
    // failed insertion costs the source nothing.
    if (!LineInsertBytes(engine, target, at, LineText(engine, source).View().substr(from, count),
                         LineClasses(engine, source).Span().subspan(from, count)))
        return false;
    LineEraseBytes(engine, source, from, count);
    return true;
}

LineSpareRoom::LineSpareRoom(EngineRecord& engine, int length)
    : engine_(&engine), heap_(engine.Heap), length_(std::min(length, kMaxLineLength)) {
    // No line can be longer, so lines that would be stay apart.
    text_ = MemAllocRounded(engine, 0, BlockSizeFor<char>(length_));
    classes_ = MemAllocRounded(engine, 0, BlockSizeFor<CharClass>(length_));
}

LineSpareRoom::~LineSpareRoom() {
    // Handles that were lent or moved away are 0 by now.
    heap_->Free(text_);
    heap_->Free(classes_);
}

bool LineSpareRoom::Lend(LineRecord& line, int length) {
    EngineRecord& engine = *engine_;
    if (Holds<char>(engine, line.Text, length) && Holds<CharClass>(engine, line.CharFlags, length))
        return true;
    // The spare blocks can be lent once, as lending sets both handles to 0. Handles mean something
    // only in the heap that gave them out, and the line's present contents must fit too.
    if (!*this || heap_ != engine.Heap || length > length_ || line.UsedLen > length_) return false;
    {
        const LineText text(engine, line);
        const LineClasses classes(engine, line);
        std::ranges::copy(text.Span(), HeapLock<char>(*engine.Heap, text_).begin());
        std::ranges::copy(classes.Span(), HeapLock<CharClass>(*engine.Heap, classes_).begin());
    }
    engine.Heap->Free(std::exchange(line.Text, std::exchange(text_, 0)));
    engine.Heap->Free(std::exchange(line.CharFlags, std::exchange(classes_, 0)));
    return true;
}

} // namespace qvrtc
