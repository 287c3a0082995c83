// The edits that can be taken back. Executing an undo needs the editing commands and lives above them.
#pragma once

#include <cstddef>
#include <list>

namespace qvrtc {

struct EngineRecord;
struct TextPosition;
struct UndoRecord;

class UndoStack {
public:
    static constexpr int kDefaultDepth = 10;
    static constexpr int kMaxDepth = 32767; // hosts take the depth for a signed 16-bit number

    UndoStack();
    UndoStack(UndoStack&&) noexcept;
    UndoStack& operator=(UndoStack&&) noexcept;
    ~UndoStack();

    bool Empty() const { return records_.empty(); }
    // Counts from the newest record; null when there is no such record.
    UndoRecord* At(int index);

    void Push(UndoRecord record);
    UndoRecord Pop();
    // Returns the record that Pop gave, to be tried again, into the place that Pop left: this needs no
    // memory.
    void PutBack(UndoRecord record);
    // Drops all but the `count` newest records.
    void Trim(std::size_t count);

    int Depth() const { return depth_; }
    void SetDepth(int depth); // from 1 to kMaxDepth

    bool Busy = false; // records are being undone: the edits made meanwhile leave the stack alone

private:
    std::list<UndoRecord> records_; // newest first
    std::list<UndoRecord> emptied_; // the place of the record that Pop gave
    int depth_ = kDefaultDepth;
};

// The tail of a line went down to the next one.
struct WrapNotice {
    int LineNo;   // the line that was broken
    int Offset;   // its first byte that went down
    int Moved;    // bytes
    bool NewLine; // they went into a line made for them
};

// The head of a line went up to the one before it.
struct JoinNotice {
    int LineNo;         // the line that gave the text, as numbered before
    int Moved;          // bytes
    int PreviousLength; // of the receiving line, before
    bool WholeLine;     // the giving line is gone
};

// Keep a position on its text. One exactly at a wrap stays at the end of the upper line.
void Follow(TextPosition& position, const WrapNotice& wrap);
void Follow(TextPosition& position, const JoinNotice& join);

// Only the newest record can follow moving text, so both drop the older ones. Like UndoClear, they do nothing
// in a document without an undo stack.
void UndoAdjustForWrap(EngineRecord& engine, const WrapNotice& wrap);
void UndoAdjustForJoin(EngineRecord& engine, const JoinNotice& join);

// For every change of the text that leaves no record: the older records would undo the wrong text.
void UndoClear(EngineRecord& engine);

} // namespace qvrtc
