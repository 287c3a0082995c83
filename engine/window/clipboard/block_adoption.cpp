/*
 * Converts a block's contents in place to the terms of the engine that receives them. AdoptBlock
 * goes through the lines once: it settles marked text first, as that may drop the tab list, then
 * scales the tabs, and then gives each run its attributes and field id. Fonts and fields may be
 * added to the engine's tables on the way, but colours are only looked up.
 */
#include "engine/window/clipboard/block_adoption.h"

#include "engine/storage/field_table.h"
#include "engine/storage/font_table.h"
#include "support/arithmetic.h"

#include <algorithm>

namespace qvrtc {
namespace {

// Turns the block's font and colour indexes into the engine's own. The fonts are resolved once, in
// the constructor, and a missing one becomes font 0.
class AttributeMap {
public:
    AttributeMap(EngineRecord& engine, const BlockContents& block) : engine_(engine), block_(block) {
        for (const std::optional<BlockFont>& font : block.Fonts) fonts_.push_back(font ? Find(*font) : 0);
    }

    CharAttributes operator()(CharAttributes attributes) const {
        std::uint16_t font = fonts_.empty() ? 0 : fonts_[attributes.Font];
        // Such fonts come without a style, and runs of different styles may share one, so the
        // styled font is derived for each run.
        if (block_.FontsLackStyle)
            font = FontOrDefault(engine_, FontDeriveStyle(engine_, font, attributes.Style));
        return {attributes.Style, ColorFor(attributes.Color), font};
    }

private:
    std::uint16_t Find(BlockFont font) const {
        const bool bySize = font.Format.Size > 0;
        // The font is a copy, so its height can be overwritten. A Size of 48 quarter points is 12
        // points.
        if (bySize) font.Format.LogFont.lfHeight = font.Format.Size;
        const HeightUnit unit = bySize ? HeightUnit::QuarterPoints : HeightUnit::PrinterPixels;
        return FontOrDefault(engine_, FontFindOrAdd(engine_, font.Format, font.Style, unit));
    }

    std::uint8_t ColorFor(std::size_t index) const {
        const std::vector<COLORREF>& own = engine_.Store.ColorTable;
        // Matched by colour value: if the block's colour 3 is the engine's colour 1, the result is
        // 1. A colour that the engine lacks becomes 0.
        if (!block_.Colors.empty()) index = std::ranges::find(own, block_.Colors[index]) - own.begin();
        return index < own.size() ? static_cast<std::uint8_t>(index) : 0;
    }

    EngineRecord& engine_;
    const BlockContents& block_;
    std::vector<std::uint16_t> fonts_;
};

std::int64_t ForOwnPrinter(const EngineRecord& engine, const BlockContents& block, std::int64_t length) {
    // Multiplied before dividing, to keep precision: 900 from a 300 dpi printer is 1800 at 600
    // dpi. Without a resolution the length stays as it is.
    return block.DpiX ? length * PrnGetSetup(engine).DpiX / block.DpiX : length;
}

// Ids start at the same number in every document, so the one that comes along may be taken.
bool AdoptField(EngineRecord& engine, BlockRun& run, const FieldObject& field) {
    const FieldEntry* holder = engine.Store.Fields ? engine.Store.Fields->Find(run.Type) : nullptr;
    const bool isNamed = field.IsInput() && !run.Text.empty();
    // The id can stay if its holder has the same name, ignoring case, or if the run is not a named
    // input field. Otherwise the id is looked up by name.
    if (holder && (!isNamed || MbEqualsNoCase(holder->Name.value_or(""), run.Text))) return true;

    if (holder || !IsFieldType(run.Type)) run.Type = FieldTableFindName(engine, run.Text);
    if (!IsFieldType(run.Type)) return false;
    return FieldTableGetData(engine, run.Type) || FieldTableAdd(engine, run.Type, run.Text);
}

// Marked text that comes without the marker that opens it is plain text, and its tab list has no meaning.
void AdoptMarkedText(BlockLine& line) {
    for (BlockRun& run : line.Runs) {
        // Only marked runs before the first opening marker are changed.
        if (run.Type == RunMarker && run.Text.starts_with(kMarkOpenByte)) return;
        if (run.Type != RunMarkedText) continue;
        run.Type = RunText;
        line.Tabs.reset();
    }
}

void AdoptTabs(const EngineRecord& engine, const BlockContents& block, std::vector<TabItem>& items) {
    for (TabItem& item : items) {
        if (block.TabsLackUnits) item.DocPosition = DeviceToDocX(engine, item.Position);
        item.Position = Saturate<std::int32_t>(ForOwnPrinter(engine, block, item.Position));
    }
}

} // namespace

bool AdoptBlock(EngineRecord& engine, BlockContents& block) {
    const AttributeMap ownAttributes(engine, block);
    for (BlockLine& line : block.Lines) {
        AdoptMarkedText(line);
        if (line.Tabs) AdoptTabs(engine, block, *line.Tabs);
        for (BlockRun& run : line.Runs) {
            run.Attributes = ownAttributes(run.Attributes);
            // Null for a run without an object as well as for other kinds of object.
            auto* field = std::get_if<FieldObject>(run.Object.get());
            if (!field) continue;
            if (field->HasWidth())
                field->Width = Saturate<std::uint16_t>(ForOwnPrinter(engine, block, field->Width));
            // Lines already converted stay so, and so do the table entries made for them.
            if (!AdoptField(engine, run, *field)) return false;
        }
    }
    return true;
}

} // namespace qvrtc
