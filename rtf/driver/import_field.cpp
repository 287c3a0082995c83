#include "rtf/driver/import_field.h"

#include "engine/objects/fields/field_insert.h"
#include "engine/objects/fields/field_properties.h"
#include "engine/storage/field_table.h"
#include "engine/storage/font_table.h"
#include "rtf/driver/rtf_units.h"
#include "support/dbcs.h"

#include <algorithm>
#include <utility>

namespace qvrtc {
namespace {

constexpr std::string_view kParagraphBreak = "\r\n";
constexpr std::string_view kLineBreak = "\n";

} // namespace

bool RtfFieldImport::Begin() {
    if (++depth_ == 1) field_ = {};
    field_.InResult = false;
    return FlushResult();
}

bool RtfFieldImport::End() {
    if (depth_ == 0) return true;
    if (--depth_ > 0) return FlushResult();
    const bool made = MakeField();
    field_ = {};
    return made;
}

void RtfFieldImport::BeginInstruction(int ignorableDepth) {
    if (IsOpen() && !InInstruction() && ignorableDepth <= 1) field_.InstructionDepth = ignorableDepth;
}

void RtfFieldImport::EndInstruction(int ignorableDepth) {
    if (ignorableDepth <= field_.InstructionDepth) field_.InstructionDepth.reset();
}

void RtfFieldImport::SetWidth(int twips) {
    field_.Width = std::max(MulDiv(twips, PrnGetSetup(engine_).DpiX, kTwipsPerInch), 0);
}

bool RtfFieldImport::AddText(const RtfRun& run, int ignorableDepth) {
    if (depth_ == 1 && field_.InstructionDepth == ignorableDepth) return AddInstruction(run, ignorableDepth);
    if (ignorableDepth > 0) return true;
    if (depth_ == 1 && field_.InResult && !field_.ResultIsText) return AddResult(run);
    return text_.RtfImportText(run, TextOf(run));
}

// A name is one run. An instruction of more than that is somebody else's formula.
bool RtfFieldImport::AddInstruction(const RtfRun& run, int ignorableDepth) {
    if (std::exchange(field_.Name, std::nullopt))
        return ignorableDepth > 0 || text_.RtfImportText(run, TextOf(run));
    field_.Name = '{' + std::string(MbTruncate(TextOf(run), kMaxFieldText - 2)) + '}';
    field_.Format = run; // an empty result brings no run of its own
    return true;
}

bool RtfFieldImport::AddResult(const RtfRun& run) {
    const std::string_view lastBreak = std::exchange(field_.Break, {});
    if (!field_.Value) {
        field_.Format = run;
        field_.Value = lastBreak;
    } else if (field_.MultiLine) {
        *field_.Value += lastBreak.empty() ? kParagraphBreak : lastBreak;
    } else {
        return FlushResult() && text_.RtfImportText(run, TextOf(run));
    }
    *field_.Value += TextOf(run);
    return true;
}

bool RtfFieldImport::TakeBreak(UINT code) {
    if (!IsOpen() || !field_.MultiLine) return false;
    if (!field_.InResult || field_.ResultIsText) return code == IXN_PAR;
    if (!field_.Break.empty()) field_.Value = std::move(field_.Value).value_or("").append(field_.Break);
    field_.Break = code == IXN_PAR ? kParagraphBreak : kLineBreak;
    return true;
}

bool RtfFieldImport::FlushResult() {
    const auto value = std::exchange(field_.Value, std::nullopt);
    if (!value) return true;
    field_.Name.reset();
    field_.Break = {};
    field_.ResultIsText = true;
    return text_.RtfImportText(field_.Format, *value);
}

bool RtfFieldImport::MakeField() {
    std::string value = field_.Value.value_or("").append(field_.Break);
    const FieldId id = FieldTableFindName(engine_, field_.Name.value_or(""));

    // All fields of one name show one value, so a field that would change what its namesake shows, or be
    // changed by it, keeps its text as words. A value that was never set, or an empty result, says nothing
    // and gives way to the other.
    const auto saysNothing = [](std::string_view shown) {
        return shown.empty() || shown == kUnsetFieldValue;
    };
    bool keepsText = value.size() > kMaxFieldText;
    if (const std::string* earlier = FieldTableGetData(engine_, id); earlier && *earlier != value) {
        if (saysNothing(value))
            value = *earlier;
        else if (saysNothing(*earlier))
            changedEarlierFields_ = true;
        else
            keepsText = true;
    }

    // As does a value too long for a field, or a field too many for the table.
    if (keepsText || !FieldTableAdd(engine_, id)) {
        field_.Value = std::move(value);
        return FlushResult();
    }

    // With the value in the table first, the line is measured once and no other line is visited.
    if (!FieldTableSetData(engine_, id, value)) return false;
    if (field_.Format.Size == 0) field_.Format.Size = FontGetEntry(engine_, engine_.CurFont).Size / 2;
    text_.TakeFormat(field_.Format); // with a full font table the previous font will do

    NewField field{id, field_.Name, FieldAttrEditable | FieldAttrVisible, engine_.CurAttributes()};
    if (field_.Width != 0) field.Flags |= FieldAttrOwnWidth;
    if (field_.MultiLine) field.Flags |= FieldAttrMultiLine;
    if (!FieldInsert(engine_, field, FieldNotice::None)) return false;
    if (field_.Width != 0) FieldSetWidth(engine_, field_.Width, WidthUnit::Device);
    ++engine_.CaretColumn;
    return true;
}

} // namespace qvrtc
