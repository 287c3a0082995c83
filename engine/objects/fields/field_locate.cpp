#include "engine/objects/fields/field_locate.h"

#include "engine/storage/blocks.h"
#include "engine/storage/object_runs.h"

namespace qvrtc {
namespace {

// The columns from First up to, but not including, End.
struct Columns {
    int First = 0;
    int End = kMaxLineLength;
};

class FieldSearch {
public:
    FieldSearch(const EngineRecord& engine, const FieldIdList& ids, FieldLocateFlags flags)
        : engine_(engine), ids_(ids), flags_(flags) {}

    // The first acceptable field among the columns or, going backward, the last.
    std::optional<FoundField> InLine(const LineRecord& line, int lineNo, Columns columns) const {
        std::optional<FoundField> found;
        for (const PlacedRun& run : RunsOf(engine_, line)) {
            if (run.Start < columns.First || run.Start >= columns.End || !Accepts(line, run)) continue;
            found = {run.Type, run.Start, lineNo};
            if (flags_ & FieldLocateForward) break;
        }
        return found;
    }

private:
    bool Accepts(const LineRecord& line, const PlacedRun& run) const {
        if (!run.IsField() || (ids_ && !IsListed(ids_, run.Type))) return false;
        const auto field = ReadBlock<FieldObject>(engine_, run.Object);
        const bool editable = field.Has(FieldAttrEditable) || engine_.OptionFlags.FieldLocation;
        const bool visible = (field.IsVisible() || engine_.ViewFlags.FieldFrames) && line.Has(LineShown) &&
                             !line.Has(LineHidden);
        return (editable || !(flags_ & FieldLocateEditableOnly)) &&
               (visible || !(flags_ & FieldLocateVisibleOnly));
    }

    const EngineRecord& engine_;
    const FieldIdList& ids_;
    FieldLocateFlags flags_;
};

// A caret can be in front of a field and yet on text. It counts as on one that cannot be seen, or else
// searching again would never get past that.
bool CaretIsOnField(const EngineRecord& engine) {
    const auto run = FieldAtCaret(engine);
    if (!run) return false;
    const bool unseen =
        !ReadBlock<FieldObject>(engine, run->Object).IsVisible() && !engine.ViewFlags.FieldFrames;
    return engine.CaretItemKind == run->Type || unseen;
}

} // namespace

std::optional<FoundField> FieldLocate(EngineRecord& engine, const FieldIdList& ids, FieldLocateFlags flags) {
    const FieldSearch search(engine, ids, flags);
    const bool forward = flags & FieldLocateForward;
    const Columns before{.End = engine.CaretColumn};
    const Columns after{.First = engine.CaretColumn + (CaretIsOnField(engine) ? 1 : 0)};

    LineRecord line = ReadLine(engine, engine.CaretLine);
    int lineNo = engine.CaretLineNo;
    if (const auto found = search.InLine(line, lineNo, forward ? after : before)) return found;

    // Once round the ring, which ends with the other part of the caret's line.
    for (int step = 1; step <= engine.LineCount; ++step) {
        lineNo += forward ? 1 : -1;
        if (lineNo < 0 || lineNo == engine.LineCount) {
            if (flags & FieldLocateNoWrap) break;
            lineNo = forward ? 0 : engine.LineCount - 1;
        }
        line = ReadLine(engine, forward ? line.Next : line.Prev);
        const Columns columns = step < engine.LineCount ? Columns{} : forward ? before : after;
        if (const auto found = search.InLine(line, lineNo, columns)) return found;
    }
    return std::nullopt;
}

} // namespace qvrtc
