/*
 * Builds small documents with fields, sends the editor messages that work on several fields at
 * once, and then asks one field at a time what came of it. A field list is an array whose first
 * element is the count and whose rest are ids, in words or, for the messages ending in B, in
 * bytes. The fixture adds a three-line document with the fields 10 to 13 for the searches, which
 * start at the caret and leave it on the field they find.
 */
#include "tests/harness/sample_fields.h"

#include <gmock/gmock.h>

#include <numeric>

namespace qvrtc::test {
namespace {

using testing::ElementsAre;

TEST(FieldLists, EachFlagMessageTakesItsOwnPartOfWParam) {
    constexpr int kStart = FieldAttrInput | FieldAttrVisible | FieldAlignRight;
    // Two ids follow the count. No field has the id 77, yet the answer is 1, so one match in the
    // list is enough. Field 11 is not listed and has to keep kStart.
    const FieldId words[] = {2, 77, 10};
    const BYTE bytes[] = {2, 77, 10};
    const struct {
        UINT Message;
        const void* List;
        WPARAM Value;
        int Expected;
    } cases[] = {
        {SBM_SETFIELDFLAGS, words, 0x0304, FieldAttrInput | FieldAttrEditable | FieldAttrMultiLine},
        {SBM_SETFIELDFLAGSB, bytes, 0x0420, FieldAttrInput | FieldAttrEditable},
        {SBM_ADDFIELDFLAGS, words, 0x0480, kStart | FieldAttrEditable},
        {SBM_ADDFIELDFLAGSB, bytes, 0x0480, kStart | FieldAttrEditable},
        {SBM_REMOVEFIELDFLAGS, words, 0x0120, FieldAttrInput | FieldAttrVisible},
        {SBM_REMOVEFIELDFLAGSB, bytes, 0x0120, FieldAttrInput | FieldAlignRight},
    };
    Editor editor;
    for (const auto& [message, list, value, expected] : cases) {
        editor.Send(SBM_NEWDOCUMENT);
        InsertField(editor, 11, nullptr, kStart);
        editor.Type("\n");
        InsertField(editor, 10, nullptr, kStart);
        EXPECT_EQ(editor.Send(message, value, nullptr), 0);
        EXPECT_EQ(editor.Send(message, value, list), 1);
        editor.MoveTo({1, 0});
        EXPECT_EQ(editor.Send(SBM_GETCURFIELDFLAGS), expected) << message;
        editor.MoveTo({0, 0});
        EXPECT_EQ(editor.Send(SBM_GETCURFIELDFLAGS), kStart) << message;
    }
}

TEST(FieldLists, WidthsGoToFieldsThatHaveOneAndAreReported) {
    Editor editor;
    editor.Send(SBM_SETUNITS, kUnitsInch);
    InsertField(editor, 69, "fixed", kUsualFieldFlags | FieldAttrOwnWidth);
    InsertField(editor, 10, "free");
    LRESULT reported = 0;
    editor.On[SBN_FIELDUPDATE] = [&] { return reported = editor.Send(SBM_GETFIELDUPDATEDATA); };

    // The count 60 is followed by the ids 10 to 69, so the two fields are the first and the last
    // of the list, and a loop that stopped one short would miss field 69.
    BYTE sixty[61] = {60};
    std::iota(sixty + 1, std::end(sixty), 10);
    editor.Send(SBM_SETFIELDWIDTHSB, 1500, sixty);
    EXPECT_EQ(reported, 1500);
    EXPECT_EQ(editor.Screen(), editor.Repainted());
    editor.MoveTo({0, 0});
    EXPECT_EQ(editor.Send(SBM_GETFIELDWIDTH), 1500);
    editor.MoveTo({0, 1});
    EXPECT_EQ(editor.Send(SBM_GETFIELDWIDTH), -1);
}

class FieldLocation : public testing::Test {
protected:
    FieldLocation() {
        editor.Type("a");
        InsertField(editor, 10);
        InsertField(editor, 11, nullptr, FieldAttrVisible);
        editor.Type("\nno field here\n");
        InsertField(editor, 12, nullptr, FieldAttrEditable);
        editor.Type("b");
        InsertField(editor, 13);
    }

    // The ids that up to five searches in a row find, from the middle line on.
    std::vector<int> Tour(FieldLocateFlags flags, const FieldId* list = nullptr) {
        editor.MoveTo({1, 3});
        std::vector<int> ids;
        // A search that wraps could go on for ever, so the number of ids is limited; an answer of
        // 0 means that nothing more was found.
        while (ids.size() < 5) {
            const int id = editor.Send(SBM_LOCATEFIELD, MAKEWORD(0, flags), list);
            if (id == 0) break;
            ids.push_back(id);
        }
        return ids;
    }

    Editor editor;
};

TEST_F(FieldLocation, GoesRoundTheDocumentInBothDirections) {
    EXPECT_THAT(Tour(FieldLocateForward), ElementsAre(12, 13, 10, 11, 12));
    EXPECT_EQ(editor.Caret(), (TextPosition{2, 0}));
    EXPECT_THAT(Tour(0), ElementsAre(11, 10, 13, 12, 11));
    EXPECT_EQ(editor.Caret(), (TextPosition{0, 2}));
    EXPECT_THAT(Tour(FieldLocateForward | FieldLocateNoWrap), ElementsAre(12, 13));
    EXPECT_THAT(Tour(FieldLocateNoWrap), ElementsAre(11, 10));

    editor.MoveTo({0, 3}); // behind the line's last field
    EXPECT_EQ(editor.Send(SBM_LOCATEFIELD, MAKEWORD(0, FieldLocateForward)), 12);
    editor.MoveTo({0, 3});
    const BYTE both[] = {2, 10, 11};
    EXPECT_EQ(editor.Send(SBM_LOCATEFIELDB, 0, both), 11);
}

TEST_F(FieldLocation, ListAndFlagsNarrowTheSearch) {
    const FieldId only[] = {1, 11};
    EXPECT_THAT(Tour(FieldLocateForward, only), ElementsAre(11)); // the field at the caret is not found again

    constexpr FieldLocateFlags kEditable = FieldLocateNoWrap | FieldLocateEditableOnly;
    EXPECT_THAT(Tour(kEditable), ElementsAre(10));
    editor.Send(SBM_SETFIELDSTATEBIT, TRUE);
    EXPECT_THAT(Tour(kEditable), ElementsAre(11, 10));

    constexpr FieldLocateFlags kVisible = FieldLocateForward | FieldLocateVisibleOnly;
    EXPECT_THAT(Tour(kVisible), ElementsAre(13, 10, 11, 13, 10));
    editor.Send(SBM_SETFIELDFRAMES, TRUE);
    // Setting replaces the flags, so 11 is no longer visible and now controls its line. The whole
    // first line is hidden, which takes field 10 out of the search too.
    editor.Send(SBM_SETFIELDFLAGS, FieldAttrControlsLine, only);
    EXPECT_THAT(Tour(kVisible), ElementsAre(12, 13, 12, 13, 12));
}

} // namespace
} // namespace qvrtc::test
