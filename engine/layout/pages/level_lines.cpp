/*
 * Describes a line to the parent through the engine's shared Notify fields. The two entry points
 * fill in what is particular to their message, then NotifyWithText adds the text, kind and level
 * and sends it. The text goes as a global memory block, which the parent can reach through
 * Notify.Value only during the call.
 */
#include "engine/layout/pages/level_lines.h"

#include "engine/layout/printing/print_run.h"
#include "engine/storage/blocks.h"
#include "engine/storage/object_records.h"
#include "engine/storage/runs.h"
#include "support/arithmetic.h"
#include "support/window.h"

#include <optional>
#include <string>

namespace qvrtc {
namespace {

// What SBN_FIELDQUERY says that a line begins with; mostly the kinds of the drawing items.
enum QueryCode : std::uint16_t {
    QueryText = 0,
    QueryTab = 3,
    QueryPicture = 4,
    QueryDrawing = 5,
    QueryField = 6,
    QueryScaledPicture = 8,
    QueryLevelLine = 13,
    QueryUnknown = 0xFFFF,
};

// The extra block holds the text's length, two further bytes, and the text.
std::optional<std::string> AttachedText(const EngineRecord& engine, const LineRecord& line) {
    constexpr std::size_t kTextOffset = 4;
    const HeapLock<const char> block(*engine.Heap, line.Has(LineHasExtra) ? line.Extra : 0);
    if (block.size() < kTextOffset) return std::nullopt;
    const std::string_view rest(block.data() + kTextOffset, block.size() - kTextOffset);
    // The length is stored low byte first, and substr cuts it to what the block holds: a length of
    // 10 in a block of 9 bytes gives 5 characters. A length of 0 gives an empty text, which is not
    // the same as none.
    return std::string(rest.substr(0, MAKEWORD(block[0], block[1])));
}

LRESULT NotifyWithText(EngineRecord& engine, WORD code, const LineRecord& line,
                       const std::optional<std::string>& text) {
    const GlobalBlock block = text ? GlobalFromText(*text) : GlobalBlock();
    engine.Notify.Value = ToParam(block.Get());
    // One more than the text's size, so "abc" gives 4; without a block it is 0.
    engine.Notify.TextLen = block ? Saturate<std::uint16_t>(text->size() + 1) : 0;
    engine.Notify.BlockByte1 = line.Kind;
    engine.Notify.BlockByte2 = line.Level;
    // Declared after the block and so run before the block is destroyed, which keeps Value from
    // outliving the handle it holds.
    const ScopeExit forget([&] { engine.Notify.Value = 0; });
    return WndNotifyParent(engine, code);
}

QueryCode CodeOf(const EngineRecord& engine, const RunRecord& run) {
    if (run.IsPlainText()) return QueryText;
    if (run.Type == RunTab) return QueryTab;
    if (run.Type == RunDrawing) return QueryDrawing;
    // Tabs and drawings are already dealt with, so any other object that is not a picture is
    // reported as a field.
    if (!run.IsPicture()) return run.IsObject() ? QueryField : QueryUnknown;
    const bool natural = ReadBlock<PictureObject>(engine, run.Object).SizeMode == PictureSizeMode::Natural;
    return natural ? QueryPicture : QueryScaledPicture;
}

} // namespace

bool IsLevelLine(const LineRecord& line) {
    return LineLevelTest(line, 0) == KindLevel;
}

void PageNotifyFieldText(EngineRecord& engine) {
    // No run in progress, no line found, or the last line: in each case the parent hears nothing.
    if (!engine.Page.Run || !PrintFindLine(engine) || engine.Page.Run->Line.IsLast()) return;
    const LineRecord line = engine.Page.Run->Line;
    const RunRecord first = *RunsOf(engine, line);
    std::optional<std::string> text;
    // These lines are described by their attached text, whatever run they begin with; others go by
    // their first run.
    if (IsLevelLine(line) || line.Kind == KindGroupInner) {
        engine.Notify.QueryData = QueryLevelLine;
        text = AttachedText(engine, line);
    } else {
        engine.Notify.QueryData = CodeOf(engine, first);
        if (first.IsField()) text = HeapLock<const FieldObject>(*engine.Heap, first.Object)->Text();
    }
    // The run's own type goes along, so the parent can tell apart objects that share QueryField.
    engine.Notify.QueryExtra = first.Type;
    NotifyWithText(engine, SBN_FIELDQUERY, line, text);
}

LRESULT PageFieldTextToHost(EngineRecord& engine, const PlacedLine& line, WORD code) {
    // Without attached text the parent is not asked. The page break code takes a nonzero answer as
    // a wish for a break, so 0 asks for none.
    const std::optional<std::string> text = AttachedText(engine, line);
    if (!text) return 0;
    engine.Notify.Pos = line.Number;
    engine.Notify.PosHigh = 0;
    return NotifyWithText(engine, code, line, text);
}

} // namespace qvrtc
