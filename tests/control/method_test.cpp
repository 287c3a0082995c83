/*
 * Calls the control's script methods by name and checks the typed results, including type, flags
 * and null state. A table of signatures drives two sweeps that need no working control: one
 * without a window or with nulls, one with a foreign window. The remaining tests open a real
 * document and follow selection, formatting, clipboard, search, files, header and footer bands,
 * and scrolling. Script numbers often differ from those the messages use, so several tests read a
 * setting back through both.
 */
#include "tests/control/control_fixture.h"

namespace qvrtc::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Methods = ControlTest;
using enum VmType;

// An expected result. Methods that return a string use Number 0, as the text itself is not
// compared.
struct Typed {
    VmType Type;
    LONG Number;
};

// Default is the answer without a window or with a null; NoRecord is the answer when the window is
// not a control. NoRecord copies Default unless given, so it must stay declared after it, and only
// rows where the two differ spell it out. For example, rtcInsertDocument answers Int -1 in the
// first case and an empty string in the second.
struct Signature {
    const char* Name;
    std::vector<ScriptArgument> Arguments;
    Typed Default;
    Typed NoRecord = Default;
};

// Shared between tests as a by-reference argument, so a test that checks its value sets it first.
VmVariable scratch;
VmObject windowless;

// Each row lists every argument the null sweep should cover, since that sweep replaces them one at
// a time. An argument left out here is not tried as null.
const Signature kMethods[] = {
    {"rtcCanUndo", {}, {Boolean, 0}},
    {"rtcClear", {}, {Long, -1}, {Boolean, 0}},
    {"rtcCopy", {}, {Long, -1}, {Boolean, 0}},
    {"rtcCut", {}, {Long, -1}, {Boolean, 0}},
    {"rtcFind", {"a", true, true, false, false}, {Int, -1}},
    {"rtcFindNext", {}, {Int, -1}, {Boolean, 0}},
    {"rtcGetAlignment", {}, {Alignment, -1}, {Alignment, 0}},
    {"rtcGetParagraphSetting", {0}, {Long, -1}},
    {"rtcGetSpacing", {}, {Spacing, -1}, {Spacing, 0}},
    {"rtcGetText", {0}, {Boolean, 0}},
    {"rtcGetTextColor", {}, {Long, -1}},
    {"rtcInputFieldChangeData", {"a", "b"}, {Int, -1}},
    {"rtcInputFieldCurrentName", {}, {VmType::String, 0}},
    {"rtcInputFieldDeleteCurrent", {}, {Int, -1}},
    {"rtcInputFieldGetData", {"a"}, {VmType::String, 0}},
    {"rtcInputFieldInsert", {"a"}, {Int, -1}},
    {"rtcInputFieldLocate", {0, "a"}, {VmType::String, 0}},
    {"rtcInsertDocument", {"a", true, true}, {Int, -1}, {VmType::String, 0}},
    {"rtcInsertPicture", {"a"}, {Int, -1}},
    {"rtcIsPreview", {}, {Boolean, 0}},
    {"rtcLineCount", {}, {Long, -1}, {Int, -1}},
    {"rtcLineLength", {}, {Int, -1}},
    {"rtcPageCount", {}, {Int, -1}},
    {"rtcPaste", {}, {Int, -1}},
    {"rtcPasteRTF", {"a", 0}, {Long, -1}, {VmType::String, 0}},
    {"rtcPreview", {true}, {Int, -1}},
    {"rtcReplaceText", {"a"}, {Int, -1}},
    {"rtcSaveDocument", {"a", true}, {Int, -1}},
    {"rtcScroll", {1}, {Int, -1}},
    {"rtcScrollNextPage", {}, {Long, -1}},
    {"rtcScrollNextRow", {}, {Long, -1}},
    {"rtcScrollPriorPage", {}, {Long, -1}},
    {"rtcScrollPriorRow", {}, {Long, -1}},
    {"rtcScrollToRow", {1}, {Int, -1}},
    {"rtcSelectText", {1, 1, 1, 1, 0}, {Long, -1}},
    {"rtcSelectTextAll", {0}, {Long, -1}},
    {"rtcSelectTextLine", {}, {Int, -1}},
    {"rtcSelectTextWord", {}, {Int, -1}},
    {"rtcSelectedColumn", {}, {Long, -1}},
    {"rtcSelectedLength", {}, {Long, -1}},
    {"rtcSelectedLine", {}, {Long, -1}},
    {"rtcSelectedPage", {}, {Long, -1}},
    {"rtcSelectedStart", {}, {Int, -1}},
    {"rtcSelectedText", {}, {VmType::String, 0}},
    {"rtcSetAlignment", {0}, {Int, -1}},
    {"rtcSetParagraphSetting", {0, 0}, {Int, -1}},
    {"rtcSetSpacing", {0}, {Int, -1}},
    {"rtcSetTextColor", {0}, {Int, -1}},
    {"rtcSetTextStyle", {true, true, true, true, true, true}, {Int, -1}},
    {"rtcShowHeadFoot", {true}, {Int, -1}},
    {"rtcTextLine", {}, {VmType::String, 0}},
    {"rtcUndo", {}, {Int, -1}},
    {"rtcgsShareData", {&windowless}, {Int, -1}},
};

// Checks one result completely. Null is the lowest flag bit, so adding the bool turns 0x0500 into
// 0x0501 for an Int. A type missing from the map makes at() throw, so a method with a new result
// type needs an entry. The ASSERT leaves only this function, which keeps the lines after it from
// using an absent value.
void ExpectResult(const ScriptResult& result, Typed expected, bool isNull) {
    const std::map<VmType, int> flags{
        {Int, 0x0500},       {Boolean, 0x0500}, {Long, 0x1D00},        {VmType::String, 0x0D00},
        {Alignment, 0x0502}, {Spacing, 0x0502}, {VmType::Band, 0x0502}};
    EXPECT_EQ(result.Status, 1);
    ASSERT_TRUE(result.Value);
    EXPECT_EQ(result.Value->Type, expected.Type);
    EXPECT_EQ(result.Value->Flags, flags.at(expected.Type) + isNull);
    EXPECT_EQ(result.Number(), expected.Number);
}

TEST_F(Methods, GiveTheirDefaultWithoutAWindowAndForAnyNull) {
    for (const Signature& method : kMethods) {
        SCOPED_TRACE(method.Name);
        // No window has been opened at this point, so this pass checks the defaults and that they
        // are not null.
        ExpectResult(Call(method.Name, method.Arguments), method.Default, false);
    }
    OpenWith("untouched");
    for (const Signature& method : kMethods) {
        SCOPED_TRACE(method.Name);
        for (std::size_t index = 0; index < method.Arguments.size(); ++index) {
            // Works on a fresh copy each time, so exactly one argument is null per call:
            // rtcSelectText with its five arguments is called five times.
            std::vector<ScriptArgument> arguments = method.Arguments;
            arguments[index] = ScriptNull{};
            ExpectResult(Call(method.Name, arguments), method.Default, true);
        }
        // Marks the object itself as null, which is the only null that methods without arguments
        // can meet.
        const ScopedValue nullObject(Object().IsNull, true);
        ExpectResult(Call(method.Name, method.Arguments), method.Default, true);
    }
    // Cut, clear, replace and the rest were all called above, and none may have touched the
    // document.
    EXPECT_EQ(Text(), "untouched");
}

TEST_F(Methods, TellAWindowThatIsNoControlAndThreeLookForASecondOne) {
    OpenWith("text");
    // Taken before the object is pointed at another window, because the real control is needed
    // again as the second window below.
    const HWND control = Window();
    const ScopedValue foreign(Object().Window, Parent);
    for (const Signature& method : kMethods) {
        SCOPED_TRACE(method.Name);
        ExpectResult(Call(method.Name, method.Arguments), method.NoRecord, false);
    }
    ExpectResult(Call("rtcCopyRTF"), {VmType::String, 0}, false);
    scratch.Value = 9;
    ExpectResult(Call("rtcPosition", {&scratch, &scratch}), {VmType::Band, 0}, false);
    // With a foreign window the arguments keep their values, whereas without any window they are
    // set to 0, as the next test shows.
    EXPECT_EQ(scratch.Value, 9);

    // Window still points at the foreign window, so the paste can reach the control only through
    // this handle. The 4 is the length of "more".
    Object().SecondWindow = control;
    EXPECT_EQ(Number("rtcPasteRTF", {Rtf("more")}), 4);
    EXPECT_THAT(String("rtcCopyRTF", {false}), HasSubstr("more"));
}

TEST_F(Methods, ThreeHaveNullRulesOfTheirOwn) {
    EXPECT_EQ(Call("rtcCopyRTF").Text, "");
    scratch.Value = 9;
    ExpectResult(Call("rtcPosition", {&scratch, &scratch}), {VmType::Band, 0}, false);
    EXPECT_EQ(scratch.Value, 0);

    OpenWith("text");
    const ScriptResult copy = Call("rtcCopyRTF", {ScriptNull{}});
    EXPECT_EQ(copy.Text, "");
    // A null argument yields empty text here, not a null result as it does for the methods in the
    // table.
    EXPECT_FALSE(copy.IsNull());
    // A null first argument makes the result null, while nulls in the other three are accepted and
    // the call answers 1.
    ExpectResult(Call("rtcPrint", {ScriptNull{}, "", true, false}), {Int, -1}, true);
    ExpectResult(Call("rtcPrint", {1, ScriptNull{}, ScriptNull{}, ScriptNull{}}), {Int, 1}, false);
}

TEST_F(Methods, RestrictedModeKeepsScriptsFromFiles) {
    OpenWith("text");
    for (const std::string method : {"SaveDocument", "InsertDocument", "InsertPicture"}) {
        // A refused call has status -1 and no value at all, so ExpectResult cannot be used here.
        // The error text is the method name without its "rtc" prefix.
        const ScriptResult result = Call("rtc" + method, {"secret.rtf", true}, ScriptMode::Restricted);
        EXPECT_EQ(result.Status, -1);
        EXPECT_FALSE(result.Value);
        EXPECT_EQ(result.ErrorCode, 0x5059);
        EXPECT_EQ(result.ErrorText, method);
    }
    // Empty contents show that the refused save wrote nothing.
    EXPECT_EQ(FileContents("secret.rtf"), "");
}

TEST_F(Methods, SelectAndReportOneBasedInclusiveRanges) {
    OpenWith(R"(first line\par second\par third row)");
    const auto position = [this] {
        VmVariable line, column, endLine, endColumn;
        Call("rtcPosition", {&line, &column, &endLine, &endColumn});
        return std::vector{line.Value, column.Value, endLine.Value, endColumn.Value};
    };
    // Both ends are included and may be given backwards: columns 5 to 2 of "third" are "hird",
    // four characters. The position comes back in the order it was given.
    EXPECT_EQ(Number("rtcSelectText", {3, 5, 3, 2}), 4);
    EXPECT_EQ(String("rtcSelectedText"), "hird");
    EXPECT_THAT(position(), ElementsAre(3, 5, 3, 2));
    // The start is the end the selection was begun from, one past column 5, while the column below
    // is its left edge, 2.
    EXPECT_EQ(Number("rtcSelectedStart"), 6);
    EXPECT_EQ(Number("rtcSelectedColumn"), 2);
    EXPECT_EQ(Number("rtcSelectedLine"), 3);

    // An end must be given whole or left out as 0, 0, and a start needs a line and a column of at
    // least 1. The check after the loop shows that refused calls leave the old selection in place.
    for (const auto& refused : std::vector<std::vector<ScriptArgument>>{
             {2, 1, 0, 4}, {2, 1, 2, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, -1, -1}})
        EXPECT_EQ(Number("rtcSelectText", refused), -1);
    EXPECT_EQ(Number("rtcSelectedLength"), 4);

    // Runs backwards over a line break, from the "c" of "second" to the "l" of "line". The break
    // counts as two characters in the text.
    Call("rtcSelectText", {2, 3, 1, 7});
    EXPECT_EQ(String("rtcSelectedText"), "line\r\nsec");
    EXPECT_EQ(Number("rtcSelectText", {99, 7, 0, 0}), 1);
    EXPECT_THAT(position(), ElementsAre(3, 7, 0, 0));
    EXPECT_EQ(Number("rtcSelectTextWord"), 3);
    EXPECT_EQ(Number("rtcSelectTextLine"), 9);
    EXPECT_EQ(String("rtcTextLine"), "third row");
    EXPECT_EQ(Number("rtcLineLength"), 9);
    EXPECT_EQ(Number("rtcLineCount"), 3);
    EXPECT_EQ(Number("rtcSelectTextAll"), Tell(WM_GETTEXTLENGTH));
}

TEST_F(Methods, FormatsReadBack) {
    OpenWith("text");
    Call("rtcSelectTextAll");
    EXPECT_EQ(Number("rtcSetTextStyle", {true, false, false, false, true, false}), 1);
    EXPECT_EQ(Number("rtcSetTextColor", {RGB(0, 0, 255)}), 1);
    // The first and fifth flags read back as 5, bits 0 and 2, and below as styles 0 and 1 of
    // rtcGetText. The three orders differ, so an index from one cannot be used in another.
    EXPECT_EQ(Tell(RTCM_GETCHARSTYLE), 5);
    EXPECT_EQ(Number("rtcGetTextColor"), LONG{RGB(0, 0, 255)});
    for (int style = 0; style < 10; ++style) EXPECT_EQ(Number("rtcGetText", {style}), style < 2) << style;

    EXPECT_EQ(Number("rtcSetAlignment", {1}), 1);
    // The engine numbers alignments differently: script value 1 is its 2. The refused 4 below
    // leaves the alignment at 1.
    EXPECT_EQ(Send(Engine(), SBM_GETALIGNMENT), 2);
    EXPECT_EQ(Number("rtcSetAlignment", {4}), -1);
    EXPECT_EQ(Number("rtcGetAlignment"), 1);
    EXPECT_EQ(Number("rtcSetSpacing", {2}), 1);
    EXPECT_EQ(Number("rtcGetSpacing"), 2);

    // Values are thousandths of an inch, which RTF holds as 1440ths: 500 becomes 720, 300 becomes
    // 432 and 750 becomes 1080. Setting 0 is the first line indent, 1 the left and 2 the right.
    for (const auto& [setting, value] : {std::pair{1, 500}, {0, 300}, {2, 750}}) {
        EXPECT_EQ(Number("rtcSetParagraphSetting", {setting, value}), 1);
        EXPECT_EQ(Number("rtcGetParagraphSetting", {setting}), value);
    }
    EXPECT_THAT(String("rtcCopyRTF", {false}),
                testing::AllOf(HasSubstr("\\li720"), HasSubstr("\\fi432"), HasSubstr("\\ri1080")));
}

TEST_F(Methods, ClipboardAndUndoAnswerWithLengths) {
    OpenWith("one two");
    // With nothing selected the answer is 0, not the -1 of a failed call.
    EXPECT_EQ(Number("rtcCut"), 0);
    Call("rtcSelectText", {1, 1, 1, 4});
    EXPECT_EQ(Number("rtcCopy"), 4);
    EXPECT_EQ(Number("rtcCut"), 4);
    // Cutting "one " leaves "two", so column 4 is its end and the paste gives "twoone ".
    PlaceCaret(1, 4);
    EXPECT_EQ(Number("rtcPaste"), 4);
    EXPECT_EQ(Text(), "twoone ");
    Call("rtcSelectText", {1, 1, 1, 3});
    EXPECT_EQ(Number("rtcReplaceText", {"2, "}), 3);
    Call("rtcSelectText", {1, 4, 1, 6});
    EXPECT_EQ(Number("rtcClear"), 3);
    EXPECT_TRUE(Number("rtcCanUndo"));
    // Takes back only the clearing, so "one" returns while the earlier replacement "2, " stays.
    Call("rtcUndo");
    EXPECT_EQ(Text(), "2, one ");
}

TEST_F(Methods, FindHonoursEachFlag) {
    OpenWith(R"(Cat concat\par cat cats)");
    const auto found = [this](LONG length) {
        return length > 0 ? Number("rtcSelectedLine") * 100 + Number("rtcSelectedColumn") : length;
    };
    // There is no earlier search to repeat yet.
    EXPECT_EQ(Number("rtcFindNext"), -1);
    EXPECT_EQ(found(Number("rtcFind", {"cat", true, true, false, false})), 101);
    // With case respected "Cat" is skipped, and the match is the end of "concat".
    EXPECT_EQ(found(Number("rtcFind", {"cat", true, false, false, false})), 108);
    EXPECT_EQ(found(Number("rtcFindNext")), 201);
    // Searches backwards from the caret at 201, and whole words skips "concat". Had the last flag
    // been false, the search would have begun at the end of the document, as the next call does
    // when it goes from 101 to 205.
    EXPECT_EQ(found(Number("rtcFind", {"cat", false, true, true, true})), 101);
    EXPECT_EQ(found(Number("rtcFind", {"cat", false, false, false, false})), 205);
    EXPECT_EQ(found(Number("rtcFind", {"dog", true, true, false, false})), 0);
    EXPECT_EQ(found(Number("rtcFind", {"*", true, true, false, false})), -1);
}

TEST_F(Methods, FilesAreRtfUnlessTheNameOrTheFlagSaysText) {
    OpenWith(R"({\b bold})");
    const auto saved = [this](std::vector<ScriptArgument> arguments, const char* name) {
        EXPECT_EQ(Number("rtcSaveDocument", std::move(arguments)), 1);
        return FileContents(name);
    };
    // The flag is left out here, so the name decides: only the txt ending, in any case, means
    // plain text. An explicit false overrides the name, as "b.rtf" shows.
    EXPECT_THAT(saved({"a.doc"}, "a.doc"), HasSubstr("{\\rtf"));
    EXPECT_THAT(saved({"a.TXT"}, "a.TXT"), testing::StartsWith("bold"));
    EXPECT_THAT(saved({"b.rtf", false}, "b.rtf"), testing::StartsWith("bold"));
    EXPECT_EQ(Number("rtcSaveDocument", {""}), -1);

    EXPECT_EQ(Number("rtcInsertDocument", {"a.doc", false}), 1);
    EXPECT_EQ(Text(), "boldbold");
    // The last argument false reads the file as plain text, so its RTF source shows up as
    // characters in the document.
    EXPECT_EQ(Number("rtcInsertDocument", {"a.doc", true, false}), 1);
    EXPECT_THAT(Text(), HasSubstr("{\\rtf"));
    EXPECT_EQ(Number("rtcInsertPicture", {"a.doc"}), -1);
}

TEST_F(Methods, PastingIntoABandLeavesTheBodyActiveAndSelectingThereDoesNot) {
    // Turns on the panes that the band calls below need; the next test leaves this out and has
    // them refused.
    Set("HeaderFooter", true);
    OpenWith("body text");
    Call("rtcSelectText", {1, 1, 1, 4});
    const std::string rtf = String("rtcCopyRTF");
    // Without arguments only the selection is copied; passing false, as other tests do, copies the
    // whole document.
    EXPECT_THAT(rtf, Not(HasSubstr("text")));
    EXPECT_EQ(Number("rtcPasteRTF", {rtf, 1}), 4);
    EXPECT_EQ(Tell(RTCM_GETACTIVEBAND), 1);
    EXPECT_EQ(Number("rtcPasteRTF", {"no RTF", 2}), -1);
    EXPECT_EQ(Tell(RTCM_GETACTIVEBAND), 1);
    // An unknown band answers 0, unlike the -1 for text that is not RTF.
    EXPECT_EQ(Number("rtcPasteRTF", {rtf, 7}), 0);

    EXPECT_EQ(Number("rtcSelectTextAll", {1}), 5); // with the end mark
    // The script calls this band 1 while the message below calls it 2, so the two numberings must
    // not be mixed. Unlike pasting, selecting has made the band active, and the colour calls that
    // follow apply there.
    EXPECT_EQ(Number("rtcPosition", {&scratch, &scratch}), 1);
    EXPECT_EQ(Tell(RTCM_GETACTIVEBAND), 2);
    Call("rtcSetTextColor", {RGB(255, 0, 0)});
    EXPECT_EQ(Number("rtcGetTextColor"), LONG{RGB(255, 0, 0)});
}

TEST_F(Methods, WithoutPanesABandIsRefusedAndTypingStaysInTheBody) {
    OpenWith("body");
    EXPECT_EQ(Tell(RTCM_SELECTHEADER), -1);
    EXPECT_EQ(Number("rtcSelectTextAll", {2}), -1);
    EXPECT_EQ(Number("rtcPasteRTF", {Rtf("head"), 1}), -1);
    EXPECT_EQ(String("rtcCopyRTF", {false, 1}), "");
    // The refused calls must not have moved the focus away from the body, or this text would be
    // lost to it.
    Type("a ");
    EXPECT_EQ(Text(), "a body");
}

TEST_F(Methods, ScrollAndCountPages) {
    OpenWith(NumberedLines(150));
    const LONG pages = Number("rtcPageCount");
    EXPECT_GE(pages, 3);
    EXPECT_EQ(Number("rtcScrollNextPage"), 1);
    const LONG line = Number("rtcSelectedLine");
    EXPECT_GT(line, 10);
    EXPECT_EQ(Number("rtcScroll", {3}), 1);
    // Scrolling takes the caret along, which is why the selected line can be used to measure it.
    EXPECT_GE(Number("rtcSelectedLine"), line + 3);
    EXPECT_EQ(Number("rtcScrollNextRow"), -1);
    PlaceCaret(150, 1);
    EXPECT_EQ(Number("rtcSelectedPage"), pages);
    // The message counts pages from 0 and the script from 1, so the last page is one less here.
    EXPECT_EQ(Tell(RTCM_GETCURRENTPAGE), pages - 1);
    EXPECT_EQ(Number("rtcScrollPriorPage"), 1);
    EXPECT_LT(Number("rtcSelectedLine"), 145);
}

} // namespace
} // namespace qvrtc::test
