/*
 * Takes an editor window from its first document to its end and checks what is announced, what is
 * kept and what is left over. Exercise is a fixed script of messages. InterruptEverywhere runs it
 * once undisturbed to learn which notifications come and how often, then again for each one with
 * an action of the parent in the middle, and three tests supply that action. The other tests end
 * the session or take away the heap, the swap file or the printer, and look at what the window
 * still does.
 */
#include "engine/core/window_list.h"
#include "engine/layout/view/drawing.h"
#include "engine/storage/paged_heap.h"
#include "host/vm/diagnostics.h"
#include "tests/harness/editor.h"
#include "tests/harness/live_handles.h"

#include <gmock/gmock.h>

#include <set>

namespace qvrtc::test {
namespace {

using testing::ElementsAre;

constexpr DWORD kWithPanes = Editor::kUsualStyle | SBS_HEADFOOT;

// Tells whether the attributes can be read, so a directory counts as well and an empty name does
// not.
bool FileExists(const std::string& name) {
    return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(LifeCycle, AnnouncesADocumentAndReportsItsFormatAtTheFirstSizeOnly) {
    Editor editor;
    // Sets aside what the construction of the window brought, so that the list below holds the
    // answer to SBM_NEWDOCUMENT alone.
    editor.TakeNotifications();
    editor.Send(SBM_NEWDOCUMENT);
    // ElementsAre wants the exact order and number, and caret positions are not what is tested
    // here.
    std::erase(editor.Notifications, SBN_POSITION);
    EXPECT_THAT(editor.TakeNotifications(),
                ElementsAre(SBN_SETDEFAULTS, SBN_FONTFACECHANGE, SBN_CHARSTYLECHANGE, SBN_DOCCREATED,
                            SBN_DEFTABCHANGE, SBN_PARAFORMAT));
    editor.Resize({500, 200});
    editor.Resize({400, 200});
    // The SBN_PARAFORMAT in the list above has been taken already, so 1 means that the two new
    // widths together brought a single report.
    EXPECT_EQ(editor.Count(SBN_PARAFORMAT), 1);
}

TEST(LifeCycle, NewDocumentKeepsTheWindowsOptionsAndResetsTheDocuments) {
    Editor editor(kWithPanes);
    editor.Send(SBM_SETUNITS, kUnitsInch);
    editor.Send(SBM_SETTABSVISIBLE, 1);
    editor.Send(SBM_SETFIELDBKCOLOR, 0, RGB(255, 255, 0));
    editor.Send(SBM_SETFIELDNAMESVISIBLE, 1);
    editor.Send(SBM_SETWORDWRAP, 0);
    editor.Send(SBM_SETDEFAULTTAB, 100);
    editor.Type(std::string(300, 'w'));
    // With word wrap off the 300 letters run far past the right edge. Without an offset at this
    // point, the check for a scroll position of 0 below would prove nothing.
    ASSERT_GT(editor.Send(SBM_GETHOFFSET), 0);
    editor.Send(SBM_LAYOUTPANES, 1);

    editor.Send(SBM_NEWDOCUMENT);
    EXPECT_EQ(editor.Text(), "");
    EXPECT_EQ(editor.Send(SBM_GETMODIFY), 0);
    EXPECT_EQ(editor.Send(SBM_HASACTIVEPANE), 0);
    EXPECT_EQ(GetScrollPos(editor.Window(), SB_HORZ), 0);
    EXPECT_TRUE(GetWindowLongA(editor.Window(), GWL_STYLE) & WS_VSCROLL);
    // The body and both panes must agree. Units, visible tabs and field colour stay as set above,
    // while the other three options go back: field names from 1 to 0, word wrap from 0 to 1, the
    // default tab from 100 to 590.
    for (const HWND window : {editor.Window(), editor.Panes().Header, editor.Panes().Footer}) {
        EXPECT_EQ(Send(window, SBM_GETUNITS), kUnitsInch);
        EXPECT_EQ(Send(window, SBM_GETTABSVISIBLE), 1);
        EXPECT_EQ(Send<COLORREF>(window, SBM_GETFIELDBKCOLOR), RGB(255, 255, 0));
        EXPECT_EQ(Send(window, SBM_GETFIELDNAMESVISIBLE), 0);
        EXPECT_EQ(Send(window, SBM_GETWORDWRAP), 1);
        EXPECT_EQ(Send(window, SBM_GETDEFAULTTAB), 590);
    }
}

TEST(LifeCycle, LeavesNothingBehind) {
    // The editor dies when the lambda returns and the file names outlive it. Two rounds make sure
    // that a document replaced in a living window is cleared away too, and not just the last one.
    const auto live = [] {
        Editor editor(kWithPanes);
        std::vector<std::string> swapFiles;
        for (int round = 0; round < 2; ++round) {
            editor.Send(SBM_NEWDOCUMENT);
            swapFiles.push_back(editor.Engine().Heap->SwapFileName());
            EXPECT_TRUE(FileExists(swapFiles.back()));
            editor.Send(SBM_SETFIELDBKCOLOR, 0, RGB(0, 255, 0));
            editor.Type("one\ttwo\n");
            editor.Send(SBM_TOGGLEPAGEBREAK);
            editor.Send(SBM_SNAPSHOT, 0, MAKELONG(0, 1));
        }
        return swapFiles;
    };
    // A trial run before counting: GDI objects that are made once and then kept must not look like
    // a leak in the second run.
    live();
    const int objects = LiveGdiObjects();
    // The second editor is gone before the first name is checked, since live() has returned by
    // then.
    for (const std::string& name : live()) EXPECT_FALSE(FileExists(name));
    EXPECT_EQ(LiveGdiObjects(), objects);
    EXPECT_TRUE(EngineWindowList().empty());
    EXPECT_EQ(TabMarkBitmap(), nullptr);
}

// Something of everything, so that every notification comes up.
void Exercise(Editor& editor) {
    // Later steps build on earlier ones: the keys and the drag make a selection, Shift+Delete cuts
    // it, and undo has that cut to take back.
    editor.Send(SBM_NEWDOCUMENT);
    editor.Type("some words\nand\tmore");
    editor.Send(SBM_SETCHARFORMAT, 1, RGB(255, 0, 0));
    editor.Send(SBM_SETALIGNMENT, Alignment::Center);
    editor.Press(VK_UP, Shift);
    editor.Drag({{5, 5}, {40, 5}});
    editor.Press(VK_DELETE, Shift);
    editor.Send(SBM_UNDO);
    editor.Send(SBM_INSERTFIELD2, MAKEWORD(11, 0x24), "name");
    editor.Send(SBM_MOVECARET, -1, 0);
    editor.Type("x\n");
    editor.Send(SBM_SETTEXTWIDTH, 2000);
    editor.Send(WM_HSCROLL, SB_PAGERIGHT);
    editor.Send(SBM_PAGINATE);
    editor.Send(SBM_SAVERTF, 0x1042, "exercise.rtf");
    // Reads back the file that the line above has just written, so the save has to come first.
    editor.Send(SBM_LOADRTF, 0, "exercise.rtf");
    editor.Send(SBM_LAYOUTPANES, 1);
    editor.Type("header");
    editor.Send(SBM_LAYOUTPANES, 0);
}

// Has the parent act in the middle of each kind of notification, the first and the last time that it comes.
void InterruptEverywhere(void (*act)(Editor&)) {
    // How often each code comes in an undisturbed run. The last turn of a code can't be known
    // without it.
    std::map<WORD, int> counts;
    {
        Editor editor(kWithPanes);
        editor.TakeNotifications();
        Exercise(editor);
        for (const WORD code : editor.Notifications) ++counts[code];
    }
    for (const auto& [code, count] : counts) {
        // The set drops the duplicate: a code that comes once gives one run, a code that comes
        // seven times gives two, with turns 1 and 7.
        for (const int turn : std::set{1, count}) {
            SCOPED_TRACE(testing::Message() << "notification " << code << ", turn " << turn);
            Editor editor(kWithPanes);
            int seen = 0;
            editor.On[code] = [&] {
                // Counting before acting, and testing for equality, makes the act happen once. If
                // SBM_NEWDOCUMENT brings the same code again from inside the handler, seen is
                // already past the turn and the act does not nest.
                if (++seen == turn) act(editor);
                return 0;
            };
            // The script goes on to its end after the act, so its remaining messages also meet a
            // window that is destroyed, emptied or closed down.
            Exercise(editor);
        }
    }
    EXPECT_TRUE(EngineWindowList().empty());
}

TEST(LifeCycle, TheParentMayDestroyTheWindowInAnyNotification) {
    InterruptEverywhere([](Editor& editor) { DestroyWindow(editor.Window()); });
}

TEST(LifeCycle, TheParentMayReplaceTheDocumentInAnyNotification) {
    InterruptEverywhere([](Editor& editor) { editor.Send(SBM_NEWDOCUMENT); });
}

TEST(LifeCycle, TheParentMayEndTheSessionInAnyNotification) {
    InterruptEverywhere([](Editor& editor) { editor.Send(WM_ENDSESSION, TRUE); });
}

TEST(LifeCycle, EndOfSessionRemovesTheSwapFileWhateverPaneIsActive) {
    Editor editor(kWithPanes);
    editor.Type("body");
    editor.Send(SBM_LAYOUTPANES, 1);
    const std::string swapFile = editor.Engine().Heap->SwapFileName();
    // FALSE says that the session is not ending after all, so the document must keep its file.
    editor.Send(WM_ENDSESSION, FALSE);
    EXPECT_TRUE(FileExists(swapFile));

    editor.Send(WM_ENDSESSION, TRUE);
    EXPECT_FALSE(FileExists(swapFile));
    // The window still exists after the end of the session. Typing and painting must then pass
    // quietly, with no text and no SBN_FAILED.
    editor.Type("x");
    editor.Repainted();
    EXPECT_EQ(editor.Send(WM_GETTEXTLENGTH), 0);
    EXPECT_EQ(editor.Count(SBN_FAILED), 0);

    // Inside a notification, once the handler that sent it has returned.
    Editor typing;
    const std::string typingSwapFile = typing.Engine().Heap->SwapFileName();
    // Ends the session while the keystroke that caused SBN_MODIFIED is still being handled.
    typing.On[SBN_MODIFIED] = [&] { return typing.Send(WM_ENDSESSION, TRUE); };
    typing.Type("x");
    EXPECT_FALSE(FileExists(typingSwapFile));
    EXPECT_EQ(typing.Send(WM_GETTEXTLENGTH), 0);
}

TEST(LifeCycle, ALostPageEndsTheMessageAndANewDocumentRecovers) {
    Editor editor;
    editor.Type("text");
    // Closes the storage beneath the document, so that the next message that needs the text fails.
    editor.Engine().Heap->Close();
    editor.TakeNotifications();
    EXPECT_EQ(editor.Send(WM_GETTEXTLENGTH), 0);
    editor.Repainted();
    editor.Type("x");
    // Asking for the length, repainting and typing all meet the closed heap, yet the parent hears
    // of it once.
    EXPECT_EQ(editor.Count(SBN_FAILED), 1);
    EXPECT_EQ(editor.Send(SBM_GETFIELDTEXTLENGTH), -1);

    editor.Send(SBM_NEWDOCUMENT);
    editor.Type("again");
    EXPECT_EQ(editor.Text(), "again");
}

TEST(LifeCycle, WithoutASwapFileTheDocumentWorksInMemory) {
    char temporary[MAX_PATH] = "";
    GetEnvironmentVariableA("TMP", temporary, sizeof temporary);
    SetEnvironmentVariableA("TMP", "no such folder");
    Editor editor;
    // TMP belongs to the whole process, so it is put back as soon as the constructor has looked
    // for a place for the swap file.
    SetEnvironmentVariableA("TMP", temporary);
    EXPECT_EQ(editor.Count(SBN_SWAPOPENFAILED), 1);
    editor.Type("text");
    EXPECT_EQ(editor.Text(), "text");
}

TEST(LifeCycle, AllWindowsFollowTheDefaultPrinter) {
    // Held in an optional so that the fault can be ended in the middle of the test, while both
    // editors live on.
    std::optional<ScopedVmFault> noPrinter(VmFault::DefaultPrinter);
    Editor first, second;
    second.Type("text");
    noPrinter.reset();
    first.Send(WM_WININICHANGE, 0, nullptr);
    // Neither a null section nor "intl" concerns the printer, so the page size must stay 0
    // although a printer can be found by now.
    first.Send(WM_WININICHANGE, 0, "intl");
    EXPECT_EQ(second.Send(SBM_GETPAGESIZE), 0);

    const int screenWidth = second.Engine().DevTextWidth;
    // The default printer is kept in the "Windows" section. The message goes to the first window
    // and the result is read from the second, which shows that the change reaches both.
    first.Send(WM_WININICHANGE, 0, "Windows");
    EXPECT_NE(second.Send(SBM_GETPAGESIZE), 0);
    EXPECT_GT(second.Engine().DevTextWidth, 2 * screenWidth);
}

TEST(LifeCycleNoPrinter, EveryDocumentWrapsAtTheWindow) {
    Editor editor(Editor::kUsualStyle, {200, 200});
    EXPECT_EQ(editor.Count(SBN_PRINTERSETUPFAILED), 1);
    // The second round repeats the check on a document made by SBM_NEWDOCUMENT instead of by the
    // constructor.
    for (int round = 0; round < 2; ++round) {
        editor.Type("enough words to need more than one line in so narrow a window as this");
        EXPECT_THAT(editor.Lines().size(), testing::AllOf(testing::Gt(1), testing::Lt(5)));
        EXPECT_EQ(editor.Send(SBM_GETHOFFSET), 0);
        editor.Send(SBM_NEWDOCUMENT);
    }
    const LRESULT area = editor.Send(SBM_GETTEXTAREA);
    // Without a printer there is no page for margins to narrow, so the text area must come out
    // unchanged.
    editor.Send(SBM_SETRIGHTBOTTOMMARGINS, 0, MAKELONG(100, 100));
    EXPECT_EQ(editor.Send(SBM_GETTEXTAREA), area);
}

} // namespace
} // namespace qvrtc::test
