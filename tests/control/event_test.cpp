/*
 * Checks the events that the control sends to its parent, the arguments they carry and what a
 * reply changes. The fixture's HostProc stores each event and asks the handler in On for the
 * reply, where 0 lets the control go on. Handlers stay in place until On is cleared, while opening
 * a control empties the event list. The later tests cover failures: error codes, files that must
 * survive a failed save, and handlers that destroy the control in the middle of its work.
 */
#include "qvrtc/engine_notifications.h"
#include "tests/control/control_fixture.h"
#include "tests/harness/mouse.h"
#include "tests/harness/sample_pictures.h"

namespace qvrtc::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;
using HostEvents = ControlTest;

EventArguments Error(ControlError error) {
    return {static_cast<LONG>(error)};
}

TEST_F(HostEvents, AKeyIsOfferedFirstAndAReplyKeepsItFromTextAndShortcuts) {
    OpenWith("text");
    // A nonzero reply swallows the key, so neither the deletion nor the formatting takes place.
    On[RTCN_KEYDOWN] = [](const EventArguments&) { return 1; };
    Press(VK_DELETE);
    Press('B', Ctrl | Shift);
    // The second argument holds the modifiers: 0 for none and 3 for Ctrl with Shift.
    EXPECT_THAT(Raised(RTCN_KEYDOWN), ElementsAre(EventArguments{VK_DELETE, 0}, EventArguments{'B', 3}));
    // Outside an event the arguments are empty again.
    EXPECT_EQ(*FromParam<const EventArguments*>(Tell(RTCM_GETEVENTARGS)), EventArguments{});
    EXPECT_EQ(Text(), "text");
    EXPECT_EQ(Tell(RTCM_GETCHARSTYLE), 0);

    On.clear();
    Press(VK_DELETE);
    Type("n");
    EXPECT_EQ(Text(), "next");
    // The deletion turns "text" into "ext" and typing makes it "next". These are two edits but one
    // event, because it marks the change from unmodified to modified.
    EXPECT_THAT(Raised(RTCN_MODIFIED), SizeIs(1));
}

TEST_F(HostEvents, MouseFocusAndScrollingReachTheParent) {
    // Without this a right click would open the menu and wait there.
    Set("PopMenu", false);
    Set("HScrollBar", true);
    OpenWith(NumberedLines(60));
    const std::pair<UINT, WORD> kInput[] = {
        {WM_MOUSEMOVE, RTCN_MOUSEMOVE},     {WM_MBUTTONDOWN, RTCN_BUTTONDOWN}, {WM_MBUTTONUP, RTCN_BUTTONUP},
        {WM_RBUTTONDOWN, RTCN_RBUTTONDOWN}, {WM_RBUTTONUP, RTCN_RBUTTONUP},    {WM_LBUTTONUP, RTCN_BUTTONUP},
        {WM_LBUTTONDBLCLK, RTCN_DBLCLK},
    };
    for (const auto& [message, event] : kInput) {
        Events.clear();
        Send(Engine(), message, 0, MAKELPARAM(12, 8));
        EXPECT_THAT(Raised(event), SizeIs(1)) << message;
    }
    // The double click at the end of the table has selected the word under the mouse.
    EXPECT_THAT(String("rtcSelectedText"), testing::StartsWith("line"));

    PlaceCaret(1, 1);
    Call("rtcScroll", {1});
    Send(Engine(), WM_HSCROLL, SB_PAGERIGHT);
    EXPECT_THAT(Raised(RTCN_VSCROLL), SizeIs(1));
    EXPECT_THAT(Raised(RTCN_HSCROLL), SizeIs(1));

    SetFocus(Frame);
    // Drops the loss of focus caused by moving to Frame.
    Events.clear();
    SetFocus(Window());
    EXPECT_EQ(GetFocus(), Engine());
    EXPECT_THAT(Raised(RTCN_KILLFOCUS), SizeIs(1));
    // The control's window gains the focus and hands it on to the engine, which makes two gains
    // with one loss between them.
    EXPECT_THAT(Raised(RTCN_SETFOCUS), SizeIs(2));
}

TEST_F(HostEvents, EnterOnAnObjectNamesIt) {
    Open();
    PutFile("picture.bmp", QuarteredBitmapFile({20, 20}));
    Call("rtcInputFieldInsert", {"Customer"});
    Call("rtcInsertPicture", {"picture.bmp"});
    PlaceCaret(1, 1);
    Press(VK_RETURN);
    ASSERT_THAT(Raised(RTCN_INPUTFIELDDBLCLK), SizeIs(1));
    // The name arrives in lower case, as a pointer to text that can still be read after the event
    // is over.
    EXPECT_STREQ(FromParam<const char*>(Raised(RTCN_INPUTFIELDDBLCLK)[0][0]), "customer");

    // The field takes up a single column, so the picture follows in column 2.
    PlaceCaret(1, 2);
    Press(VK_RETURN);
    EXPECT_THAT(Raised(RTCN_PICTUREDBLCLK), SizeIs(1));
    EXPECT_STREQ(FromParam<const char*>(Tell(RTCM_GETCARETOBJECTNAME)), "bitmap");
}

TEST_F(HostEvents, AnExistingFileIsNamedEvenAfterAnEarlierEventAndMayBeKept) {
    Open();
    Call("rtcInputFieldInsert", {"a"});
    PlaceCaret(1, 1);
    Set("Modified", false);
    Type("typed"); // the save will commit this, which raises RTCN_MODIFIED
    PutFile("old.rtf", "precious");
    // A nonzero reply keeps the existing file and makes the save return -1. Without a handler the
    // reply is 0 and the file is replaced.
    On[RTCN_FILEEXISTS] = [](const EventArguments& arguments) {
        EXPECT_STREQ(FromParam<const char*>(arguments[0]), "old.rtf");
        return 1;
    };
    EXPECT_EQ(Number("rtcSaveDocument", {"old.rtf"}), -1);
    EXPECT_EQ(FileContents("old.rtf"), "precious");

    On.clear();
    EXPECT_EQ(Tell(RTCM_SAVEDOCUMENT, 0, "old.rtf"), 1);
    EXPECT_THAT(FileContents("old.rtf"), testing::HasSubstr("typed"));
}

TEST_F(HostEvents, FailuresComeAsErrorCodes) {
    OpenWith("text");
    EXPECT_EQ(Number("rtcInsertDocument", {"missing.txt", false}), -1);
    Tell(RTCM_COPY);
    Tell(WM_COMMAND, MAKEWPARAM(kEngineId, SBN_BADFORMAT), Engine());
    {
        // The fault ends with this block, so just the one save runs into it.
        const ScopedVmFault fault(VmFault::FileWrite);
        EXPECT_EQ(Number("rtcSaveDocument", {"full.rtf"}), -1);
    }
    EXPECT_THAT(Raised(RTCN_ERROR), ElementsAre(Error(ControlError::ReadError), Error(ControlError::Refused),
                                                Error(ControlError::WriteError)));
}

TEST_F(HostEvents, ASaveThatFailsKeepsTheEarlierFile) {
    OpenWith("earlier");
    CreateDirectoryA("kept", nullptr);
    for (const bool rtf : {true, false}) {
        const std::string name = rtf ? "kept\\doc.rtf" : "kept\\doc.txt";
        ASSERT_EQ(Number("rtcSaveDocument", {name, rtf}), 1);
        const std::string earlier = FileContents(name);
        Type("later ");
        {
            // The failed save must leave the file as the previous save wrote it, and the same call
            // must succeed once the fault is gone.
            const ScopedVmFault fullDisk(VmFault::FileWrite);
            EXPECT_EQ(Number("rtcSaveDocument", {name, rtf}), -1);
        }
        EXPECT_EQ(FileContents(name), earlier);
        EXPECT_EQ(Number("rtcSaveDocument", {name, rtf}), 1);
        EXPECT_THAT(FileContents(name), testing::HasSubstr("later"));
    }
    // The directory is used for nothing else, so a leftover temporary file would show up here.
    EXPECT_THAT(FilesIn("kept"), testing::UnorderedElementsAre("doc.rtf", "doc.txt"));
    EXPECT_THAT(Raised(RTCN_ERROR),
                ElementsAre(Error(ControlError::WriteError), Error(ControlError::WriteError)));
}

TEST_F(HostEvents, AnyHandlerMayDestroyTheControl) {
    for (const char* property : {"ToolBar", "TabBar", "HeaderFooter"}) Set(property, true);
    PutFile("exists.rtf", Rtf("file"));
    // Pairs an event with an action that raises it. The control is destroyed inside that event, so
    // the code that raised it must return without touching what is gone.
    const std::pair<WORD, std::function<void()>> kCases[] = {
        {RTCN_KEYDOWN, [&] { Press('B', Ctrl); }},
        {RTCN_MODIFIED, [&] { Type("x"); }},
        {RTCN_MODIFIED, [&] { Call("rtcPasteRTF", {Rtf("x" + RtfField("a"))}); }},
        {RTCN_MODIFIED,
         [&] {
             Call("rtcInsertDocument", {"exists.rtf", false});
         }},
        {RTCN_MODIFIED, [&] { Call("rtcPreview", {true}); }},
        {RTCN_BUTTONDOWN,
         [&] {
             QueueClick(Engine(), {5, 5});
         }},
        {RTCN_KILLFOCUS, [&] { SetFocus(Window()); }},
        {RTCN_SETFOCUS, [&] { SetFocus(Frame), Call("rtcCopyRTF", {false}); }},
        {RTCN_FILEEXISTS, [&] { Call("rtcSaveDocument", {"exists.rtf"}); }},
        {RTCN_ERROR,
         [&] {
             Call("rtcInsertDocument", {"missing.rtf", true});
         }},
        {RTCN_PRINTHEADER,
         [&] {
             Call("rtcPrint", {2, "", true, true});
         }},
    };
    for (const auto& [event, cause] : kCases) {
        OpenWith("text");
        On[event] = [this](const EventArguments&) {
            // The handle is cleared before the window is destroyed, so the script object no longer
            // refers to it while destruction runs. The comma makes the reply 0.
            return DestroyWindow(std::exchange(Object().Window, nullptr)), 0;
        };
        cause();
        EXPECT_FALSE(Window()) << "event " << event;
        // Checked in each round so that a leak can be tied to its event; the fixture's own check
        // comes after the last one.
        EXPECT_EQ(CurrentVmMemoryUse().Pools, 0) << "event " << event;
        // Otherwise the handler could destroy the next control while it is being opened.
        On.clear();
    }
}

} // namespace
} // namespace qvrtc::test
