#include "engine/objects/fields/field_insert.h"

#include "engine/layout/edit/selection.h"
#include "engine/objects/fields/field_properties.h"
#include "engine/objects/object_edit.h"
#include "engine/storage/field_table.h"
#include "engine/storage/line_text.h"
#include "engine/storage/object_runs.h"
#include "engine/storage/undo_stack.h"

namespace qvrtc {
namespace {

ByteWriter MakeFieldObject(EngineRecord& engine, const NewField& field) {
    const std::string_view name = UpToNul(field.Name.value_or(""));
    FieldObject object{.Attributes = field.Attributes,
                       .Width = 1,
                       .TextLength = static_cast<std::uint16_t>(name.size()),
                       .Flags = static_cast<std::uint16_t>(field.Flags | FieldAttrInput),
                       .LineCount = 1};
    if (object.Has(FieldAttrOwnWidth)) object.Width = FieldWidthOfText(engine, field.Attributes, name);

    ByteWriter record;
    record.Write(object);
    record.AppendText(name);
    return record;
}

} // namespace

bool FieldInsert(EngineRecord& engine, const NewField& field, FieldNotice notice) {
    if (field.Id < kFirstFieldId || !ObjectMakeWay(engine) || !FieldTableAdd(engine, field.Id, field.Name))
        return false;
    if (!ObjectInsertRun(engine, field.Id, MakeFieldObject(engine, field).Written())) return false;

    UndoClear(engine);
    engine.SetCurAttributes(field.Attributes);
    engine.LastTabList.reset(); // the parent hears the paragraph format again
    ObjectRemeasureCaretLine(engine);
    WndMarkModified(engine);
    if (notice == FieldNotice::TableChange) WndNotifyParent(engine, SBN_FIELDTABLECHANGE);
    return ObjectShowInserted(engine);
}

bool FieldDeleteCurrent(EngineRecord& engine) {
    if (!IsObjectType(engine.CaretItemKind) || !FieldAtCaret(engine)) return false;
    SelDrop(engine); // its ends would no longer be where they were in the text
    {
        const LineLock line(engine, engine.CaretLine);
        if (!line || engine.CaretColumn >= line->UsedLen) return false;
        TextDeleteRuns(engine, *line, engine.CaretColumn, 1);
        LineEraseBytes(engine, *line, engine.CaretColumn, 1);
    }
    UndoClear(engine);
    ObjectRemeasureCaretLine(engine);
    WndMarkModified(engine);
    return true;
}

} // namespace qvrtc
