// A line's bytes and their class words. Nothing here touches the runs, which the caller brings in step.
#pragma once

#include "engine/storage/record_pool.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace qvrtc {

// The UsedLen elements of one of a line's blocks, locked. A lock that fails throws.
template <class T, HeapHandle LineRecord::*Block>
class LineBlock {
public:
    LineBlock(const EngineRecord& engine, const LineRecord& line) : lock_(*engine.Heap, line.*Block) {
        if (lock_.size() < line.UsedLen) throw PageUnreadable();
        used_ = lock_.first(line.UsedLen);
    }

    std::span<T> Span() const { return used_; }
    std::string_view View() const { return {used_.data(), used_.size()}; }
    int Size() const { return static_cast<int>(used_.size()); }

    // 0 outside the line, so that neighbours can be looked at without a test.
    std::remove_const_t<T> operator[](int index) const {
        return index >= 0 && index < Size() ? used_[index] : 0;
    }

private:
    HeapLock<T> lock_;
    std::span<T> used_;
};

using LineText = LineBlock<const char, &LineRecord::Text>;
using LineClasses = LineBlock<const CharClass, &LineRecord::CharFlags>;
using WritableLineText = LineBlock<char, &LineRecord::Text>;
using WritableLineClasses = LineBlock<CharClass, &LineRecord::CharFlags>;

// The length that the user sees: the last line's end mark is not text.
inline int LineTextLength(const LineRecord& line, RecordRef ref) {
    return ref == kLastLine && line.UsedLen > 0 ? line.UsedLen - 1 : line.UsedLen;
}

inline int LineTextLength(const EngineRecord& engine, RecordRef line) {
    return LineTextLength(ReadLine(engine, line), line);
}

// Makes room for `length` bytes, so that inserting up to there cannot fail. False above kMaxLineLength
// and when memory runs out; the text is unharmed either way.
bool LineReserve(EngineRecord& engine, LineRecord& line, int length);

// Inserts bytes that do not lie in this line. Without `classes` their class words are 0.
bool LineInsertBytes(EngineRecord& engine, LineRecord& line, int at, std::string_view bytes,
                     std::span<const CharClass> classes = {});

// Removes bytes and gives back the memory that they took.
void LineEraseBytes(EngineRecord& engine, LineRecord& line, int at, int count);

// Moves bytes with their class words. A failure leaves both lines as they were.
bool LineMoveBytes(EngineRecord& engine, LineRecord& target, int at, LineRecord& source, int from, int count);

// Blocks for a line of `length` bytes, set aside before an edit that may have to be undone where no memory is
// left: a line that must then grow that far takes them in place of its own.
class LineSpareRoom {
public:
    LineSpareRoom(EngineRecord& engine, int length);
    LineSpareRoom(LineSpareRoom&& other) noexcept
        : engine_(other.engine_), heap_(other.heap_), length_(other.length_),
          text_(std::exchange(other.text_, 0)), classes_(std::exchange(other.classes_, 0)) {}
    LineSpareRoom& operator=(LineSpareRoom&&) = delete;
    ~LineSpareRoom();

    explicit operator bool() const { return text_ && classes_; }

    // Makes room in the line for `length` bytes, from the spare blocks when its own are too small. False only
    // when it needs more than was set aside.
    bool Lend(LineRecord& line, int length);

private:
    EngineRecord* engine_;
    std::shared_ptr<PagedHeap> heap_; // the document's, which a parent may replace meanwhile
    int length_;
    HeapHandle text_ = 0;
    HeapHandle classes_ = 0;
};

} // namespace qvrtc
