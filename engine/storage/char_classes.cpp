/*
 * Keeps one class word for each byte of a line, so that other code can tell double-byte pairs from
 * single bytes. A lead byte waits with the bare lead class until its other half is classified,
 * possibly in a later call; then both halves receive the pair's group.
 */
#include "engine/storage/char_classes.h"

#include "engine/storage/font_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/runs.h"
#include "support/dbcs.h"

#include <algorithm>

namespace qvrtc {
namespace {

CharClass GroupOf(MbCode pair) {
    if (pair >= 0xA3C1 && pair <= 0xA3FA) return kClassWideLetter;
    if (pair >= 0xA3B0 && pair <= 0xA3B9) return kClassWideDigit;
    return kClassOtherPair;
}

} // namespace

void EditSetCharFlags(EngineRecord& engine, const LineRecord& line, int start, int count) {
    if (count <= 0) return;
    const WritableLineClasses lock(engine, line);
    const std::span<CharClass> classes = lock.Span();
    // Old classes go before the code page is checked, so text in a single-byte code page ends up
    // with zeros.
    std::ranges::fill(classes.subspan(start, count), 0);
    if (!MbIsMultiByte()) return;

    const LineText text(engine, line);
    for (const PlacedRun& run : RunsOf(engine, line)) {
        // Tabs, markers, objects and symbols are laid out byte by byte.
        if (!run.IsPlainText() || FontShowsSymbols(engine, run.Attributes.Font)) continue;
        for (int at = std::max(run.Start, start); at < std::min(run.End(), start + count); ++at) {
            // The byte before `start` keeps its class, so a pair split between two calls is still
            // joined. The test is for equality because a completed lead byte also carries a group
            // and must not pair again. A zero byte never completes a pair.
            if (lock[at - 1] == kClassLeadByte && text[at] != '\0') {
                const CharClass group = GroupOf(MbCodeAt(text.View(), at - 1));
                classes[at - 1] |= group;
                classes[at] = kClassTrailByte | group;
            } else if (MbIsLeadByte(text[at])) {
                classes[at] = kClassLeadByte;
            }
        }
    }
}

void EditSettleLeadByte(EngineRecord& engine, const LineRecord& line, int column) {
    // A lead byte whose pair is complete also carries a group, so it does not match and stays as
    // it is.
    if (EditGetCharFlags(engine, line, column - 1) == kClassLeadByte)
        WritableLineClasses(engine, line).Span()[column - 1] = 0;
}

CharClass EditGetCharFlags(const EngineRecord& engine, const LineRecord& line, int column) {
    return MbIsMultiByte() ? LineClasses(engine, line)[column] : 0;
}

} // namespace qvrtc
