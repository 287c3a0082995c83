/*
 * Finds lines by number and widens a range one line at a time until it meets paragraph ends.
 */
#include "engine/layout/edit/paragraph_range.h"

namespace qvrtc {
namespace {

PlacedLine Place(const EngineRecord& engine, RecordRef line, int lineNo) {
    return {ReadLine(engine, line), line, lineNo};
}

} // namespace

PlacedLine PlacedLineAt(const EngineRecord& engine, int lineNo) {
    return Place(engine, TextFindLine(engine, lineNo), lineNo);
}

LineRange ParaWiden(const EngineRecord& engine, LineRange range) {
    auto& [first, last] = range;
    // The line above must end a paragraph for the start to stay; the document's own ends stop both
    // walks.
    while (!first.IsFirst() && !ReadLine(engine, first.Prev).EndsParagraph())
        first = Place(engine, first.Prev, first.Number - 1);
    while (!last.IsLast() && !last.EndsParagraph()) last = Place(engine, last.Next, last.Number + 1);
    return range;
}

} // namespace qvrtc
