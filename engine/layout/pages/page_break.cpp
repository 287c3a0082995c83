#include "engine/layout/pages/page_break.h"

#include "engine/layout/pages/level_lines.h"
#include "engine/layout/pages/page_metrics.h"
#include "engine/storage/line_text.h"

#include <cstdint>

namespace qvrtc {
namespace {

// A line goes to the next page when it would run past the foot of the body. One taller than the body would
// do so on any page: it stays below the lines before it, a heading say, if it begins in the body and the
// sheet holds it from there, and otherwise has a page of its own, whose top gives it the sheet's most room.
// The end mark alone is not worth a page. Without a printer pages have no height, and no end.
bool Overflows(const PlacedLine& line, int used, int height, PageRoom room) {
    if (room.Body <= 0 || height == 0 || (line.IsLast() && LineTextLength(line, line.Ref) == 0)) return false;
    const std::int64_t bottom = std::int64_t{used} + height;
    if (height <= room.Body) return bottom > room.Body;
    return used >= room.Body || bottom > room.Sheet;
}

bool ParentWantsBreak(EngineRecord& engine, const PlacedLine& line) {
    return IsLevelLine(line) && PageFieldTextToHost(engine, line, SBN_FIELDEVALUATE) != 0;
}

bool IsStale(const EngineRecord& engine, unsigned revision) {
    return engine.Destroyed || engine.Pagination.Revision != revision;
}

// The keep-together test: looks ahead from a level line to the end of its group. A group that does not fit
// goes to the next page from its innermost heading on.
void PageBreakOne(EngineRecord& engine, const PlacedLine& heading, PageRoom room, PageFill& fill) {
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
        if (Overflows(line, used, height, room)) {
            fill.BreakLineNo = groupStartNo;
            return;
        }
        if (line.Has(LinePageBreak)) return;
        used += height;
    }
}

} // namespace

bool PageBreaksBefore(EngineRecord& engine, const PlacedLine& line, int height, PageRoom room,
                      PageFill& fill) {
    const unsigned revision = engine.Pagination.Revision;
    const bool wanted = ParentWantsBreak(engine, line) || Overflows(line, fill.Used, height, room);
    // A group that has the top of a page already cannot do better.
    const bool opensGroup =
        IsLevelLine(line) && line.Level > 0 && line.Number >= fill.ScanEndNo && fill.Used > 0;
    if (!wanted && opensGroup && fill.BreakLineNo != line.Number && !IsStale(engine, revision))
        PageBreakOne(engine, line, room, fill);
    return fill.Used > 0 && (wanted || fill.BreakLineNo == line.Number);
}

} // namespace qvrtc
