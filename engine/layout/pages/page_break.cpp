#include "engine/layout/pages/page_break.h"

#include "engine/layout/pages/level_lines.h"
#include "engine/layout/pages/page_metrics.h"
#include "engine/storage/line_text.h"

#include <cstdint>

namespace qvrtc {
namespace {

// A line that would run past the foot of its page goes to the next, however tall it is: one taller than a
// page then has one of its own, from whose top the sheet gives it the most room. The end mark alone is not
// worth a page. Without a printer pages have no height, and no end.
bool Overflows(const PlacedLine& line, int used, int height, int bodyHeight) {
    if (bodyHeight <= 0 || height == 0 || (line.IsLast() && LineTextLength(line, line.Ref) == 0))
        return false;
    return std::int64_t{used} + height > bodyHeight;
}

bool ParentWantsBreak(EngineRecord& engine, const PlacedLine& line) {
    return IsLevelLine(line) && PageFieldTextToHost(engine, line, SBN_FIELDEVALUATE) != 0;
}

bool IsStale(const EngineRecord& engine, unsigned revision) {
    return engine.Destroyed || engine.Pagination.Revision != revision;
}

// The keep-together test: looks ahead from a level line to the end of its group. A group that does not fit
// goes to the next page from its innermost heading on.
void PageBreakOne(EngineRecord& engine, const PlacedLine& heading, int bodyHeight, PageFill& fill) {
    const unsigned revision = engine.Pagination.Revision;
    int level = heading.Level;
    int groupStartNo = heading.Number;
    int used = fill.Used;
    for (const PlacedLine& line : LinesOf(engine, heading.Ref, heading.Number)) {
        fill.ScanEndNo = line.Number;
        const LineKind kind = line.Number == heading.Number ? KindPlain : LineLevelTest(line, 0);
        if (kind == KindFixed) return;
        if (kind == KindGroupInner) level = line.Level;
        if (kind == KindLevel && line.Level > 0) {
            if (ParentWantsBreak(engine, line)) fill.BreakLineNo = line.Number;
            if (fill.BreakLineNo == line.Number || line.Level <= level || IsStale(engine, revision)) return;
            level = line.Level;
            groupStartNo = line.Number;
        }
        const int height = PageLineHeight(engine, line).Height;
        if (Overflows(line, used, height, bodyHeight)) {
            fill.BreakLineNo = groupStartNo;
            return;
        }
        if (line.Has(LinePageBreak)) return;
        used += height;
    }
}

} // namespace

bool PageBreaksBefore(EngineRecord& engine, const PlacedLine& line, int height, int bodyHeight,
                      PageFill& fill) {
    const unsigned revision = engine.Pagination.Revision;
    const bool wanted = ParentWantsBreak(engine, line) || Overflows(line, fill.Used, height, bodyHeight);
    // A group that has the top of a page already cannot do better.
    const bool opensGroup =
        IsLevelLine(line) && line.Level > 0 && line.Number >= fill.ScanEndNo && fill.Used > 0;
    if (!wanted && opensGroup && fill.BreakLineNo != line.Number && !IsStale(engine, revision))
        PageBreakOne(engine, line, bodyHeight, fill);
    return fill.Used > 0 && (wanted || fill.BreakLineNo == line.Number);
}

} // namespace qvrtc
