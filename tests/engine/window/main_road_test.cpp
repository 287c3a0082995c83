// Everything at once: whatever a user does, the document stays whole and the screen shows it.
#include "engine/layout/text/line_metrics.h"
#include "engine/layout/view/scrolling.h"
#include "engine/storage/record_pool.h"
#include "qvrtc/char_format.h"
#include "qvrtc/engine_editing.h"
#include "qvrtc/object_blocks.h"
#include "support/dbcs.h"
#include "tests/harness/consistency.h"
#include "tests/harness/editor.h"

#include <gtest/gtest.h>

#include <random>

namespace qvrtc::test {
namespace {

// Picks actions from one generator, so the seed settles the sequence and a failing run can be
// repeated. The text that each action returns is there for the failure message.
class RandomUser {
public:
    RandomUser(Editor& editor, unsigned seed) : editor_(editor), random_(seed) {}

    // Does one thing, and says what.
    std::string Act() {
        // Several labels for one action make it likelier. Typing has cases 0 to 2 and half of case
        // 11, so 7 in 26. An object is inserted in a third of case 10, so 1 in 39.
        switch (Below(13)) {
        case 0:
        case 1:
        case 2: return TypeWord();
        case 3:
        case 4:
        case 5: return PressKey();
        case 6: return Point();
        case 7: return Scroll();
        case 8: return Format();
        case 9: return Edit();
        case 10: return Below(3) ? PressKey() : InsertObject();
        case 11: return Below(2) ? TypeWord() : ChangeView();
        default: return ActAsHost();
        }
    }

private:
    // Gives 0 to limit - 1. The limit must be above zero, or the remainder is undefined.
    int Below(int limit) { return random_() % limit; }

    // An entry listed twice is twice as likely, which is how the callers weight their choices.
    template <class T>
    T OneOf(std::initializer_list<T> choices) {
        return choices.begin()[Below(choices.size())];
    }

    // The result is dropped because a message may rightly be refused in the present state. What
    // counts is the state afterwards, which FirstFault examines.
    std::string Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        editor_.Send(message, wParam, lParam);
        return "message " + std::to_string(message) + " with " + std::to_string(wParam);
    }

    std::string TypeWord() {
        std::string word = OneOf({"a ", "word ", "well-known ", "Wide WWW", "\t", "\n", "1,5 "});
        // Three double-byte characters, for code pages that have them. The last one ends in 0x5C,
        // the code of a backslash, so code that looks at single bytes would mistake it.
        if (MbIsMultiByte() && Below(2)) word = "\x93\xfa\x96\x7b\x83\x5c";
        editor_.Type(word);
        // The caret may stand in a field, so an edit begun there is finished now and not left open
        // for the next action.
        editor_.Send(SBM_COMMITFIELDEDIT, 1);
        return "type " + word;
    }

    std::string PressKey() {
        const int key = OneOf({VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_BACK,
                               VK_DELETE, VK_RETURN});
        const unsigned modifiers = OneOf<unsigned>({Plain, Plain, Plain, Shift, Shift, Ctrl, Ctrl | Shift});
        editor_.Press(key, modifiers, 1 + Below(3));
        return "key " + std::to_string(key) + " with " + std::to_string(modifiers);
    }

    std::string Point() {
        // The window is at least 250 by 100, so both points fall inside it. Both are drawn even
        // when the second goes unused, and braces fix the order of the draws.
        const POINT from{Below(250), Below(100)}, to{Below(250), Below(100)};
        // Half of the drags end where they began, which makes them clicks.
        editor_.Drag({from, Below(2) ? from : to});
        return "drag from " + std::to_string(from.x) + "," + std::to_string(from.y);
    }

    std::string Scroll() {
        const UINT bar = OneOf({WM_VSCROLL, WM_VSCROLL, WM_HSCROLL});
        const int code = OneOf({SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBPOSITION});
        // The position from 0 to 100 matters to SB_THUMBPOSITION; the other codes carry it along
        // unused. SB_ENDSCROLL follows, as it does from a real scroll bar.
        const std::string done = Send(bar, MAKEWPARAM(code, Below(101)));
        Send(bar, SB_ENDSCROLL);
        return done;
    }

    std::string Format() {
        // Sizes are in quarter points, so 32, 40 and 80 stand for 8, 10 and 20 points.
        const CharFormat format{.Size = OneOf<std::uint16_t>({32, 40, 80})};
        switch (Below(5)) {
        case 0: return Send(SBM_SETFONT, kChangeSize | kHeightInQuarterPoints, ToParam(&format));
        case 1: return Send(SBM_SETCHARFORMAT, OneOf({0, 1, 2, 0x20}), RGB(255 * Below(2), 0, 0));
        case 2: return Send(SBM_SETALIGNMENT, Below(4));
        case 3: return Send(SBM_SETSPACING, Below(3));
        default: return Send(SBM_ADDTABSTOP, 500 + Below(4000), Below(4));
        }
    }

    std::string Edit() {
        if (Below(3) == 0)
            return Send(SBM_REPLACESEL, 0, ToParam("several words that\r\ncome in at one go "));
        return Send(OneOf<UINT>(
            {WM_CUT, WM_COPY, WM_PASTE, SBM_UNDO, SBM_UNDO, SBM_SELECTWORD, SBM_TOGGLEPAGEBREAK}));
    }

    std::string InsertObject() {
        // The low byte gives the field the id 11, the one whose text ActAsHost sets.
        if (Below(2))
            return Send(SBM_INSERTFIELD2, MAKEWORD(11, FieldAttrVisible | FieldAttrEditable), ToParam("f"));
        const Bitmap bitmap(CreateBitmap(20, 30, 1, 1, nullptr));
        return Send(SBM_INSERTBITMAP, ToParam(bitmap.Get()));
    }

    // Opens a state, does one thing within it and closes it again, so that it does not last into
    // the checks after the step. The middle is typing half of the time, and editing or formatting
    // a quarter each.
    std::string Between(UINT open, WPARAM opening, UINT close, WPARAM closing) {
        std::string done = Send(open, opening);
        done += ", " + (Below(2) ? TypeWord() : Below(2) ? Edit() : Format());
        return done + ", " + Send(close, closing);
    }

    std::string ActAsHost() {
        switch (Below(10)) {
        case 0: return Between(WM_SETREDRAW, FALSE, WM_SETREDRAW, TRUE);
        case 1: return Between(SBM_LAYOUTPANES, 1, SBM_LAYOUTPANES, 0);
        case 2: {
            const std::string done = Between(SBM_PUSHVIEWSTATE, 0, SBM_POPVIEWSTATE, 0);
            // The check after the step compares the screen with a repaint, so drawing must be on
            // whatever the pop has brought back.
            Send(WM_SETREDRAW, TRUE);
            return done;
        }
        case 3: return Send(SBM_SETCARETPOS, Below(40), Below(20));
        case 4: return Send(SBM_FINDREPLACE, kFindNewSearch, ToParam("known"));
        case 5: return Send(SBM_SETFIELDTEXT, 11, ToParam(OneOf({"", "a much longer value"})));
        case 6: return Send(SBM_SETTEXTHEIGHT, 2000) + ", " + Send(SBM_PAGINATE);
        case 7: return Between(SBM_SETDISPLAYONLY, 1, SBM_SETDISPLAYONLY, 0);
        // Toggled twice, so the step ends in the view it began in.
        case 8: return Send(SBM_TOGGLEPREVIEW) + ", " + Send(SBM_TOGGLEPREVIEW);
        default:
            return Send(
                OneOf({SBM_CARETTOEND, SBM_CARETTOSTART, SBM_SELECTALL, SBM_INSERTTAB, SBM_REFITCARET}));
        }
    }

    std::string ChangeView() {
        // Each test draws anew, so widths come in 4 of 16 calls, switches in 9 and resizing in 3.
        // One width in eight is an extreme: negative, zero or one.
        if (Below(4) == 0) return Send(SBM_SETTEXTWIDTH, Below(8) ? 3000 + Below(6000) : OneOf({-100, 0, 1}));
        if (Below(4) > 0)
            return Send(
                OneOf({SBM_SETPAGEVIEW, SBM_SETRETURNSVISIBLE, SBM_SETTABSVISIBLE, SBM_SETSPACESVISIBLE,
                       SBM_SETFIELDNAMESVISIBLE, SBM_SETWORDWRAP, SBM_SETPAGEVIEW}),
                Below(2));
        editor_.Resize({250 + Below(50), 100 + Below(50)});
        return "resize";
    }

    Editor& editor_;
    std::mt19937 random_;
};

// Compares the system's caret with the one in the record. In page view the caret may be scrolled
// out of sight, and then there is nothing to compare. One pixel of difference is allowed sideways,
// none in top or height.
bool CaretIsInPlace(const EngineRecord& engine) {
    const std::int64_t top = ScrollCaretTop(engine);
    if (engine.OptionFlags.PageView && (top < 0 || top > engine.TextRect.bottom)) return true;
    GUITHREADINFO info{sizeof info};
    GetGUIThreadInfo(GetCurrentThreadId(), &info);
    return info.hwndCaret == engine.Window && std::abs(info.rcCaret.left - engine.CaretX) <= 1 &&
           info.rcCaret.top == top && Height(info.rcCaret) == ReadLine(engine, engine.CaretLine).Height();
}

// Returns an empty string when all is well, otherwise the first fault. The document is checked
// before anything is measured from its lines, and the screen comes last.
std::string FirstFault(Editor& editor) {
    EngineRecord& engine = editor.Engine();
    if (editor.Count(SBN_FAILED) > 0 || !engine.StateFlags.Editable) return "an operation failed";
    if (std::string fault = CheckDocument(engine); !fault.empty()) return fault;
    if (engine.CaretX != LineCharToX(engine, engine.CaretLine, engine.CaretColumn)) return "CaretX is stale";
    if (ScrollTopOfView(engine).Y > 0) return "there is a gap above the first line";
    // The offset may exceed the range of the bar, which then stands at its end: offset 120 with a
    // maximum of 100 shows as 100.
    if (GetScrollPos(editor.Window(), SB_HORZ) != std::min(engine.HOffset, engine.HScrollMax))
        return "the horizontal bar is stale";
    if (!CaretIsInPlace(engine)) return "the caret is not where the record has it";
    // Must be taken before Repainted draws the window afresh, or the two pictures would agree
    // whatever was on the screen.
    const Picture shown = editor.Screen();
    return shown == editor.Repainted() ? "" : "the screen differs from a full repaint";
}

void UseAtRandom(unsigned seed) {
    Editor editor(Editor::kUsualStyle | SBS_HEADFOOT, {250, 100});
    // With an origin other than zero, a calculation that leaves it out shows up as a fault.
    editor.Send(SBM_SETVIEWORIGIN, 1, MAKELONG(6, 3));
    editor.Send(SBM_SETTEXTWIDTH, 6000);
    RandomUser user(editor, seed);
    for (int step = 0; step < 300; ++step) {
        const std::string action = user.Act();
        // Lets waiting messages, paints among them, be handled before the screen is judged.
        PumpMessages();
        // Stops at the first bad step, since the later ones would only repeat the damage.
        ASSERT_EQ(FirstFault(editor), "") << "step " << step << ": " << action;
    }
}

TEST(MainRoad, RandomUse) {
    UseAtRandom(100);
}

TEST(MainRoadNoPrinter, RandomUse) {
    UseAtRandom(200);
}

TEST(MainRoadDbcs, RandomUse) {
    UseAtRandom(300);
}

} // namespace
} // namespace qvrtc::test
