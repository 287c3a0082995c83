/*
 * Exercises named input fields through script calls and window messages: a round trip through a
 * file, length limits, locating, deleting, and which value a name leads to. The tests open a
 * document, often with fields already in it, change fields by name or at the caret, and read them
 * back by another route. Caret position is shared state: locating moves it, and calls without a
 * name act on the field it stands in.
 */
#include "support/global_memory.h"
#include "tests/control/control_fixture.h"

namespace qvrtc::test {
namespace {

// The enumerators go to rtcInputFieldLocate as plain numbers, 0 to 3, so their order is part of
// the script interface.
enum Location { First, Last, Next, Previous };

using InputFields = ControlTest;

TEST_F(InputFields, ManyFieldsAndALongNameSurviveAFile) {
    Open();
    // These two names are 301 characters long and differ in the last one alone, so cutting either
    // short would make the fields collide.
    std::vector<std::string> names{std::string(300, 'n') + "1", std::string(300, 'n') + "2"};
    for (int number = 0; number < 40; ++number) names.push_back("Field" + std::to_string(number));
    for (const std::string& name : names) {
        EXPECT_EQ(Number("rtcInputFieldInsert", {name}), 1);
        // The value is built from the name's last two characters: "of n1" for the first long name,
        // "of d7" for Field7, "of 12" for Field12.
        EXPECT_EQ(Number("rtcInputFieldChangeData", {name, "of " + name.substr(name.size() - 2)}), 1);
    }
    ASSERT_EQ(Number("rtcSaveDocument", {"fields.rtf"}), 1);
    // Starts from an empty document, so the values read below must come from the file.
    Tell(RTCM_NEWDOCUMENT);
    ASSERT_EQ(Number("rtcInsertDocument", {"fields.rtf", true}), 1);
    for (const std::string& name : names) EXPECT_EQ(Value(name), "of " + name.substr(name.size() - 2));
}

TEST_F(InputFields, ValuesAreLimitedWhenSetButNotWhenRead) {
    OpenWith(RtfField("a"));
    // 15999 characters is the longest value the script call takes. The accepted call spells the
    // name "A", which also shows that lookup ignores case.
    EXPECT_EQ(Number("rtcInputFieldChangeData", {"a", std::string(16000, 'v')}), -1);
    EXPECT_EQ(Number("rtcInputFieldChangeData", {"A", std::string(15999, 'v')}), 1);
    PlaceCaret(1, 1);
    const std::string longer(16300, 'h');
    // This message has no name and acts on the field at the caret. It takes 16300 characters,
    // beyond the script limit, and both ways of reading must return them uncut.
    ASSERT_EQ(Tell(RTCM_SETCURRENTFIELDTEXT, 0, longer.c_str()), 1);
    EXPECT_EQ(Value("a"), longer);
    EXPECT_EQ(FromParam<const char*>(Tell(RTCM_GETFIELDDATA)), longer);
}

TEST_F(InputFields, LocateFindsAFieldAtEitherEndAndWrapsAround) {
    OpenWith(RtfField("One") + " " + RtfField("two") + "\\par " + RtfField("one") + RtfField("three"));
    // Each step starts where the last one left the caret. Next from the last field wraps to the
    // first, and Previous from there wraps back to "three".
    for (const auto& [location, name] :
         {std::pair{First, "one"}, {Next, "two"}, {Last, "three"}, {Next, "one"}, {Previous, "three"}})
        EXPECT_EQ(String("rtcInputFieldLocate", {location}), name);
    EXPECT_EQ(String("rtcInputFieldLocate", {Last, "ONE"}), "one");
    EXPECT_EQ(Number("rtcSelectedLine"), 2);
    EXPECT_EQ(String("rtcInputFieldLocate", {9}), "one");

    EXPECT_EQ(Number("rtcInputFieldDeleteCurrent"), 1);
    // Here the caret stands in no field, so the current name is empty and deleting is refused.
    PlaceCaret(1, 2);
    EXPECT_EQ(String("rtcInputFieldCurrentName"), "");
    EXPECT_EQ(Number("rtcInputFieldDeleteCurrent"), -1);
    EXPECT_STREQ(FromParam<const char*>(Tell(RTCM_GETCARETOBJECTNAME)), "rte text");
}

TEST_F(InputFields, DeletingByNameTakesAllEvenTheOneAtTheCaret) {
    OpenWith(RtfField("a") + "1" + RtfField("a") + RtfField("b") + "\\par 2" + RtfField("a"));
    Call("rtcInputFieldChangeData", {"b", "B"});
    PlaceCaret(1, 1);
    Tell(RTCM_DELETEFIELDSNAMED, 0, "a");
    // First and Last both answering "b" proves that it is the one field left.
    EXPECT_EQ(String("rtcInputFieldLocate", {First}), "b");
    EXPECT_EQ(String("rtcInputFieldLocate", {Last}), "b");
}

TEST_F(InputFields, NamesNeverReachAnotherFieldsValue) {
    OpenWith("text ");
    EXPECT_EQ(Value("unknown"), "");
    EXPECT_EQ(Number("rtcInputFieldChangeData", {"unknown", "x"}), -1);
    Call("rtcPasteRTF", {Rtf(RtfField("pasted"))});
    Call("rtcInputFieldChangeData", {"pasted", "mine"});
    // Asked again now that a field exists, which an unknown name must not fall back on.
    EXPECT_EQ(Number("rtcInputFieldChangeData", {"unknown", "x"}), -1);

    // A field that arrives behind the control's back takes the id that is next in line.
    const GlobalBlock rtf = GlobalFromText(Rtf(R"({\field{\*\fldinst unseen}{\fldrslt kept}})"));
    Send(Engine(), SBM_PASTERTF, 0, rtf.Get());
    Press(VK_END, Ctrl);
    Call("rtcInputFieldInsert", {"fresh"});
    Call("rtcInputFieldChangeData", {"fresh", "new"});
    // If "fresh" had shared an id with this field, its value "new" would turn up here.
    EXPECT_EQ(Value("unseen"), "kept");
    EXPECT_EQ(Value("pasted"), "mine");

    // A load that fails has emptied the document all the same.
    EXPECT_EQ(Number("rtcInsertDocument", {"missing.rtf", true}), -1);
    Call("rtcPasteRTF", {Rtf(RtfField("other"))});
    // The old name must be forgotten, or "x" would land in the field pasted since.
    EXPECT_EQ(Number("rtcInputFieldChangeData", {"pasted", "x"}), -1);
}

TEST_F(InputFields, ADocumentCannotBeInsertedIntoOne) {
    OpenWith(RtfField("a"));
    PutFile("more.txt", "more");
    PlaceCaret(1, 1);
    WithDialog(
        [this] {
            EXPECT_EQ(Number("rtcInsertDocument", {"more.txt", false}), -1);
        },
        [](HWND box) {
            EXPECT_EQ(WindowText(box), "RichText Error");
            EXPECT_TRUE(
                FindWindowExA(box, nullptr, "Static", "Cannot insert a document into an input field"));
            // The box is modal, so the script call above returns only after this.
            EndDialog(box, IDOK);
        });
}

using InputFieldsInDbcs = ControlTest;

TEST_F(InputFieldsInDbcs, ATrailByteIsNoLetter) {
    Open();
    const std::string katakana = "\x83\x41", other = "\x83\x61"; // their trail bytes are 'A' and 'a'
    for (const std::string& name : {katakana, other}) {
        Call("rtcInputFieldInsert", {name + "x"});
        // The field is inserted with "x" and addressed with "X", so ASCII letters must match in
        // either case. If the trail bytes were folded too, both names would be one and the second
        // pass would overwrite the first field's value.
        Call("rtcInputFieldChangeData", {name + "X", name});
    }
    EXPECT_EQ(Value(katakana + "x"), katakana);
    EXPECT_EQ(String("rtcInputFieldLocate", {First}), katakana + "x");
}

} // namespace
} // namespace qvrtc::test
