// Makes the allocations of an operation fail, each in turn.
#include "engine/core/window_list.h"
#include "engine/layout/view/drawing.h"
#include "engine/storage/paged_heap.h"
#include "tests/harness/consistency.h"
#include "tests/harness/editor.h"
#include "tests/robustness/failures.h"

#include <gtest/gtest.h>

namespace qvrtc::test {
namespace {

// False when the operation needs fewer allocations than that.
bool FailAllocation(int turn, Editor& editor, auto operation) {
    editor.Notifications.clear();
    // Room is set aside before the failure is armed. Otherwise a list that grows while the
    // operation runs could take a counted allocation itself and shift what each turn hits.
    editor.Notifications.reserve(1000);
    editor.StatusTexts.clear();
    editor.StatusTexts.reserve(1000);
    Failure failure(CppHeap, turn, false);
    failure.During(operation);
    return failure.Struck();
}

TEST(OutOfMemory, AWindowWhoseCreationFailsSaysSoAndStaysHarmless) {
    {
        Editor host;
        HWND window = nullptr;
        const auto create = [&] {
            window = CreateWindowExA(0, kEngineClass, "", WS_CHILD | WS_VISIBLE | SBS_UNDO, 0, 0, 200, 100,
                                     host.Parent(), nullptr, GetModuleHandleA(nullptr), nullptr);
        };
        // Turn 0 fails the first allocation, turn 1 the second, and so on until a creation runs
        // through without being struck. The window of that last run isn't destroyed in the loop,
        // so the inner block ends the host before the global lists are checked.
        for (int turn = 0; FailAllocation(turn, host, create); ++turn) {
            SCOPED_TRACE(turn);
            ASSERT_TRUE(window);
            SetFocus(window);
            Send(window, WM_CHAR, 'a');
            UpdateWindow(window);
            // One typed letter makes a line of length 1 in a window that works. Any other answer
            // needs a failure notification, counted since this turn began.
            const bool works = Send(window, SBM_LINELENGTH) == 1;
            EXPECT_TRUE(works || host.Count(SBN_CREATEFAILED) + host.Count(SBN_FAILED) > 0);
            DestroyWindow(window);
        }
    }
    EXPECT_TRUE(EngineWindowList().empty());
    EXPECT_EQ(TabMarkBitmap(), nullptr);
}

TEST(OutOfMemory, AnyEditMayFailAndANewDocumentRecovers) {
    Editor editor;
    const auto edit = [&] {
        editor.Send(WM_SETTEXT, 0, "some words\r\nin two paragraphs");
        editor.Send(SBM_PUSHVIEWSTATE);
        editor.Send(SBM_SELECTALL);
        editor.Send(SBM_SETCHARFORMAT, 1, 0);
        editor.Send(WM_CHAR, 'x');
        editor.Send(SBM_UNDO);
        editor.Send(SBM_SETTEXTWIDTH, 1000);
    };
    for (int turn = 0; FailAllocation(turn, editor, edit); ++turn) {
        SCOPED_TRACE(turn);
        if (editor.Engine().StateFlags.Editable) {
            EXPECT_EQ(CheckDocument(editor.Engine()), "");
        } else {
            EXPECT_GT(editor.Count(SBN_FAILED), 0);
        }
        EXPECT_EQ(editor.Engine().Heap->PagesLocked(), 0u);
        editor.Send(SBM_NEWDOCUMENT);
    }
    // FailAllocation clears the notifications before each run, so this count covers the final,
    // unstruck run and proves that the last new document left a working editor.
    EXPECT_EQ(editor.Count(SBN_FAILED), 0);
}

} // namespace
} // namespace qvrtc::test
