/*
 * Keeps the undo records, newest first, and moves their positions along when fitting lines shifts
 * text. UndoAdd merges an edit into the newest record or pushes a new one, and each wrap or join
 * then goes through AdjustNewest, which updates the records that can follow and drops the older
 * ones. The Fitting and ReplacesPrevious flags, set in UndoAdd, decide how many stay. Pop and
 * PutBack work as a pair around an attempt to undo, while Busy keeps UndoAdd and UndoClear off the
 * stack.
 */
#include "engine/storage/undo_stack.h"

#include "engine/storage/line_text.h"
#include "engine/storage/undo_record.h"

#include <algorithm>
#include <iterator>

namespace qvrtc {
namespace {

// A deletion whose place the newest record took stays with it: that record knows where the place has gone.
// An insertion that is being fitted goes along with the newest edit before it.
void AdjustNewest(EngineRecord& engine, const auto& notice) {
    if (!engine.Store.Undo) return;
    UndoStack& stack = *engine.Store.Undo;
    std::size_t kept = 0;
    // Goes past records that are being fitted to the first that is not. With a fitting insertion,
    // then an insertion that replaced a deletion, then that deletion, three records stay, and the
    // deletion's own positions are left for Pop to set.
    while (UndoRecord* record = stack.At(static_cast<int>(kept))) {
        Follow(record->From, notice);
        Follow(record->To, notice);
        ++kept;
        if (!record->Fitting) {
            kept += record->ReplacesPrevious;
            break;
        }
    }
    stack.Trim(kept);
}

// Typing merges only where the newest typing ended, on the same line and by a single byte. After a
// record from column 4 to 5, a character typed from 5 to 6 moves its end to 6, and one undo
// removes both.
bool MergeTyping(UndoRecord* newest, const UndoPlace& place, TextPosition to, const UndoEdit& edit) {
    const auto* typing = std::get_if<UndoTyping>(&edit);
    auto* earlier = newest ? std::get_if<UndoTyping>(&newest->Edit) : nullptr;
    if (!typing || !earlier) return false;
    const bool padded = to.Column > place.From.Column + 1;
    if (padded || newest->To != place.From || newest->From.Line != to.Line) return false;

    std::ranges::copy(typing->Overwritten, std::back_inserter(earlier->Overwritten));
    newest->To = to;
    return true;
}

// Holds_alternative asks for the exact type, so an insertion after an UndoCut does not count as
// replacing it.
bool Replaces(const UndoRecord* newest, const UndoPlace& place, const UndoEdit& edit) {
    return newest && std::holds_alternative<UndoInsertText>(edit) &&
           std::holds_alternative<UndoDeleteSelection>(newest->Edit) && newest->From == place.From;
}

// An insertion leaves the text before it where it was, so while the insertion's lines are fitted, the newest
// edit before it can follow their wraps as the newest edit, if that is where it lies.
bool FitsAfter(const UndoRecord* newest, const UndoPlace& place, const UndoEdit& edit) {
    return newest && std::holds_alternative<UndoInsertText>(edit) &&
           std::max(newest->From, newest->To) <= place.From;
}

} // namespace

void Follow(TextPosition& position, const WrapNotice& wrap) {
    if (position.Line == wrap.LineNo) {
        if (position.Column > wrap.Offset) position = {position.Line + 1, position.Column - wrap.Offset};
    } else if (position.Line > wrap.LineNo && wrap.NewLine) {
        ++position.Line;
    } else if (position.Line == wrap.LineNo + 1) {
        position.Column += wrap.Moved;
    }
}

void Follow(TextPosition& position, const JoinNotice& join) {
    if (position.Line != join.LineNo) {
        if (position.Line > join.LineNo && join.WholeLine) --position.Line;
    } else if (join.WholeLine || position.Column < join.Moved) {
        position = {position.Line - 1, position.Column + join.PreviousLength};
    } else {
        position.Column -= join.Moved;
    }
}

// These are defined here because the header only declares UndoRecord, and the list needs the
// complete type to destroy its records.
UndoStack::UndoStack() = default;
UndoStack::UndoStack(UndoStack&&) noexcept = default;
UndoStack& UndoStack::operator=(UndoStack&&) noexcept = default;
UndoStack::~UndoStack() = default;

UndoRecord* UndoStack::At(int index) {
    return index >= 0 && index < std::ssize(records_) ? &*std::next(records_.begin(), index) : nullptr;
}

void UndoStack::Push(UndoRecord record) {
    // An edit that a notified parent makes while an insertion's lines are shown is the newer one.
    if (!Empty()) records_.front().Fitting = false;
    records_.push_front(std::move(record));
    Trim(depth_);
}

// The stack must not be empty. Splicing moves the list node itself, so the emptied node is there
// for PutBack to refill without allocating.
UndoRecord UndoStack::Pop() {
    emptied_.splice(emptied_.begin(), records_, records_.begin(), std::next(records_.begin()));
    emptied_.resize(1);
    UndoRecord record = std::move(emptied_.front());
    // The replaced deletion did not follow wraps and joins while this record stood on top, so it
    // takes its place from here.
    if (record.ReplacesPrevious && !Empty()) records_.front().From = records_.front().To = record.From;
    return record;
}

void UndoStack::PutBack(UndoRecord record) {
    if (emptied_.empty()) return Push(std::move(record));
    emptied_.front() = std::move(record);
    records_.splice(records_.begin(), emptied_, emptied_.begin());
    Trim(depth_);
}

void UndoStack::Trim(std::size_t count) {
    while (records_.size() > count) records_.pop_back();
}

void UndoStack::SetDepth(int depth) {
    // The depth is at least 1, so the trim in Push never drops the record just added.
    depth_ = std::clamp(depth, 1, kMaxDepth);
    Trim(depth_);
}

void UndoAdjustForWrap(EngineRecord& engine, const WrapNotice& wrap) {
    AdjustNewest(engine, wrap);
}

void UndoAdjustForJoin(EngineRecord& engine, const JoinNotice& join) {
    AdjustNewest(engine, join);
}

void UndoClear(EngineRecord& engine) {
    if (engine.Store.Undo && !engine.Store.Undo->Busy) engine.Store.Undo->Trim(0);
}

UndoPlace UndoPlaceAtCaret(const EngineRecord& engine) {
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    const int column = std::min(engine.CaretColumn, LineTextLength(line, engine.CaretLine));
    return {{engine.CaretLineNo, column}, engine.CaretY, engine.CurAttributes(), line.Has(LineProtected)};
}

bool UndoIsRecording(const EngineRecord& engine, Undo undo) {
    return undo == Undo::Record && engine.OptionFlags.UndoOn && engine.Store.Undo && !engine.Store.Undo->Busy;
}

void UndoAdd(EngineRecord& engine, Undo undo, const UndoPlace& place, TextPosition to, UndoEdit edit) {
    // Should there be no memory for this record, the older ones must not stay either.
    ScopeExit unrecorded([&engine] { UndoClear(engine); });
    // Leaving here runs the scope exit too, so an edit that is not recorded empties the stack,
    // unless it is busy.
    if (!UndoIsRecording(engine, undo)) return;

    UndoStack& stack = *engine.Store.Undo;
    if (!MergeTyping(stack.At(0), place, to, edit)) {
        // Both questions are about the record before this one, so they must be asked before Push
        // puts a new one in front.
        const bool replaces = Replaces(stack.At(0), place, edit);
        const bool fitting = FitsAfter(stack.At(0), place, edit);
        stack.Push({place, to, std::move(edit), replaces, fitting});
    }
    unrecorded.Dismiss();
}

void UndoInsertionFitted(EngineRecord& engine) {
    if (UndoRecord* newest = engine.Store.Undo ? engine.Store.Undo->At(0) : nullptr) newest->Fitting = false;
}

void UndoAdd(EngineRecord& engine, Undo undo, UndoEdit edit) {
    const UndoPlace place = UndoPlaceAtCaret(engine);
    UndoAdd(engine, undo, place, place.From, std::move(edit));
}

} // namespace qvrtc
