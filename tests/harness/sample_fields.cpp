/*
 * Puts fields into a document through the engine's messages and reads them back in two ways: from
 * the field table by id, or by message for the field at the caret.
 */
#include "tests/harness/sample_fields.h"

#include "engine/storage/field_table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvrtc::test {

void InsertField(const Editor& editor, FieldId id, const char* value, std::uint16_t flags) {
    const std::string name = "name" + std::to_string(id);
    const InsertFieldBlock block{id, flags, name.c_str()};
    EXPECT_EQ(editor.Send(SBM_INSERTFIELD, 0, &block), 1);
    if (value) editor.Send(SBM_SETFIELDTEXT, id, value);
}

void InsertOwnTextField(Editor& editor, FieldId id) {
    const TextPosition at = editor.Caret();
    InsertField(editor, id, nullptr, kUsualFieldFlags | FieldAttrOwnWidth);
    // The message that removes flags takes no id, so the caret must first return to where the
    // field went in.
    editor.MoveTo(at);
    editor.Send(SBM_REMOVECURFIELDFLAGS, FieldAttrInput | FieldAttrOwnWidth);
}

std::string FieldValue(const Editor& editor, FieldId id) {
    const std::string* value = FieldTableGetData(editor.Engine(), id);
    return value ? *value : "(no such id)";
}

std::string CaretFieldText(const Editor& editor) {
    // A negative length would turn into a huge size.
    std::string text(std::max(editor.Send<int>(SBM_GETFIELDTEXTLENGTH), 0), '\0');
    editor.Send(SBM_GETFIELDTEXT, 0, text.data());
    return text;
}

} // namespace qvrtc::test
