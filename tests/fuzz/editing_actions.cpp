/*
 * Holds the table of things that a script can do to an editor by hand or by message, and the
 * functions that do them. A step brings two numbers and a string, drawn by the ranges and the
 * generator in its row, and the row's function turns them into one or more messages. Odd steps
 * carry numbers far outside the ranges, so each function that uses one as an index, a count or a
 * size first brings it into bounds. Most functions just return an answer; Reload throws when the
 * engine cannot save or read back its own document.
 */
#include "tests/fuzz/actions.h"

#include "engine/window/panes.h"
#include "qvrtc/char_format.h"
#include "qvrtc/native_modes.h"
#include "qvrtc/object_blocks.h"
#include "qvrtc/print_blocks.h"
#include "support/byte_reader.h"
#include "support/clipboard.h"
#include "tests/fuzz/forgery.h"
#include "tests/harness/native_file.h"
#include "tests/harness/sample_pictures.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace qvrtc::test {
namespace {

constexpr std::size_t kBufferSize = 0x10000; // holds whatever a message reads or writes

void Require(bool holds, const char* fault) {
    if (!holds) throw std::logic_error(fault);
}

// Ways to send a message.

LRESULT Numbers(Editor& editor, const Step& step) {
    // The numbers go out as they are, so odd ones reach the engine unchecked.
    return editor.Send(step.What->Message, step.First, step.Second);
}

LRESULT Pair(Editor& editor, const Step& step) {
    // MAKELONG keeps the low 16 bits of each number, so -20 arrives as 0xFFEC and the engine has
    // to restore the sign itself.
    return editor.Send(step.What->Message, 1, MAKELONG(step.First, step.Second));
}

// For a state that is in the way of most other steps: on only when the number is 0.
LRESULT Seldom(Editor& editor, const Step& step) {
    // With the range 0 to 2 the state is switched on about once in three times and switched off
    // otherwise.
    return editor.Send(step.What->Message, step.First == 0);
}

LRESULT Block(Editor& editor, const Step& step) {
    std::string block = step.Data;
    // The zeros added here leave room for a tab list of the greatest size, since some of these
    // messages write into the block and others read on behind short data. Working on a copy keeps
    // the step as it was.
    block.resize(block.size() + TabList::SizeFor(kMaxTabItems));
    return editor.Send(step.What->Message, step.First, block.data());
}

LRESULT Counted(Editor& editor, const Step& step) {
    // The length goes along in wParam, so a null inside the data does not end it.
    return editor.Send(step.What->Message, step.Data.size(), step.Data.c_str());
}

LRESULT Buffer(Editor& editor, const Step& step) {
    // The cast comes before the remainder so that a negative number gives a size too: -1 becomes
    // 65535. The message is told the true size, and 0 is a valid one.
    std::vector<char> buffer(static_cast<unsigned>(step.First) % kBufferSize);
    return editor.Send(step.What->Message, buffer.size(), buffer.data());
}

LRESULT Scroll(Editor& editor, const Step& step) {
    return editor.Send(step.What->Message, MAKEWPARAM(step.First, step.Second));
}

LRESULT Fetch(Editor& editor, const Step& step) {
    // Stays null when the message hands nothing out, and the answer is then 0. Otherwise the
    // temporary GlobalBlock takes the handle over, so that the block does not outlive the step.
    HGLOBAL block = nullptr;
    editor.Send(step.What->Message, 0, &block);
    return bool{GlobalBlock(block)};
}

// The user's hands.

// A hidden window has no focus to tell where the keys go.
HWND KeyTarget(const Editor& editor) {
    const EngineRecord& engine = editor.Engine();
    const HWND pane = ActivePaneWindow(engine);
    // An open field editor comes before everything else. It is looked for in the active pane if
    // there is one and in the main window if not; after it come the pane and then the main window.
    const HWND fieldEditor = (pane ? *EngineOf(pane) : engine).FieldEditorWnd;
    return fieldEditor ? fieldEditor : pane ? pane : engine.Window;
}

LRESULT Type(Editor& editor, const Step& step) {
    // The target is asked for again at each byte, because one character may open or close a field
    // editor. The bytes are unsigned so that 0x82 arrives as 0x82 and not sign-extended.
    for (const unsigned char byte : step.Data) Send(KeyTarget(editor), WM_CHAR, byte);
    return 0;
}

// While another key waits, the engine puts off fitting the line.
LRESULT TypeAhead(Editor& editor, const Step& step) {
    // Posted and not sent, so it is still in the queue while the characters go straight to the
    // window. It stays there until something pumps the messages, as Idle does.
    PostMessageA(KeyTarget(editor), WM_KEYDOWN, VK_SHIFT, 0);
    return Type(editor, step);
}

template <int... Keys>
LRESULT Press(Editor& editor, const Step& step) {
    constexpr int kKeys[] = {Keys...};
    // Half of the eight entries are plain, so most presses come without a modifier. A row with the
    // range 0 to 4 reaches Shift but never Ctrl.
    constexpr unsigned kModifiers[] = {Plain, Plain, Plain, Plain, Shift, Shift, Ctrl, Ctrl | Shift};
    // Lives until the function returns, so the modifiers are down for the press and for the
    // release. It stays empty for a plain key.
    std::optional<HeldKeys> held;
    if (const unsigned modifiers = kModifiers[step.Second % std::size(kModifiers)]) held.emplace(modifiers);
    // The release looks for its target anew, since the press may have moved the keys to another
    // window.
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP})
        Send(KeyTarget(editor), message, kKeys[step.First % std::size(kKeys)]);
    return 0;
}

LRESULT Click(Editor& editor, const Step& step) {
    editor.Click({step.First, step.Second}, step.First % 8 == 0 ? Shift : Plain);
    return 0;
}

LRESULT DoubleClick(Editor& editor, const Step& step) {
    editor.DoubleClick({step.First, step.Second});
    return 0;
}

// From the caret, or from a corner of the frame that is around the object there.
LRESULT Drag(Editor& editor, const Step& step) {
    const EngineRecord& engine = editor.Engine();
    // Two pixels inside the right edge, at the top for an odd first number and at the bottom for
    // an even one, so that the mouse takes hold of the frame's corner.
    const POINT corner{engine.FrameRect.right - 2,
                       step.First % 2 ? engine.FrameRect.top + 2 : engine.FrameRect.bottom - 2};
    const POINT from = engine.StateFlags2.ObjectFrameShown ? corner : editor.CaretPoint();
    // The mouse first moves straight up or down and then sideways, which gives the drag a point in
    // between.
    editor.Drag({from, {from.x, step.Second}, {step.First, step.Second}});
    return 0;
}

LRESULT Resize(Editor& editor, const Step& step) {
    // Being unsigned, it makes the remainder unsigned as well: a width of -1 becomes 295 and never
    // a negative size.
    constexpr unsigned kLargest = 1000;
    MoveWindow(editor.Window(), 0, 0, step.First % kLargest, step.Second % kLargest, TRUE);
    return 0;
}

LRESULT Focus(Editor& editor, const Step& step) {
    const PaneWindows panes = editor.Panes();
    const HWND windows[] = {editor.Window(), editor.Parent(), panes.Header, panes.Footer};
    // A pane that does not exist is null, for which IsWindowVisible answers false, so the focus
    // stays where it is.
    if (const HWND window = windows[step.First % std::size(windows)]; IsWindowVisible(window))
        SetFocus(window);
    return 0;
}

LRESULT Idle(Editor&, const Step&) {
    PumpMessages();
    return 0;
}

LRESULT Paint(Editor& editor, const Step&) {
    // RedrawWindow paints nothing in a hidden window. The message is sent directly instead, with a
    // device context of its own in wParam; that canvas lasts until Send has returned.
    if (!IsWindowVisible(editor.Window())) return editor.Send(WM_PAINT, HDC{Canvas({300, 100})});
    return RedrawWindow(editor.Window(), nullptr, nullptr,
                        RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Its weight in the table is 0, so it is not drawn by chance and happens only where a script asks
// for it.
LRESULT Hide(Editor& editor, const Step&) {
    ShowWindow(editor.Parent(), SW_HIDE);
    return EnableWindow(editor.Parent(), FALSE); // or a click would bring the focus and the caret back
}

// What a host does in more than one message.

// Leaves the states in which most messages are refused.
LRESULT Settle(Editor& editor, const Step&) {
    if (editor.Send(SBM_ISPREVIEW)) editor.Send(SBM_TOGGLEPREVIEW);
    if (editor.Engine().OptionFlags.DisplayOnly) editor.Send(SBM_SETDISPLAYONLY, FALSE);
    // A value that a field refuses is for the user to mend or to give up, as here, wherever it waits.
    bool settled = true;
    // The main window and both panes can each have a field editor of their own. The handles are
    // read before the loop, and a pane that is missing is null.
    for (const HWND window : {editor.Window(), editor.Engine().HeaderPane, editor.Engine().FooterPane}) {
        const EngineRecord* engine = window ? EngineOf(window) : nullptr;
        if (!engine || !engine->FieldEditorWnd || Send(window, SBM_COMMITFIELDEDIT)) continue;
        settled = false;
        // The engine and its field editor are looked up again, because the refused commit may have
        // changed or closed them. Escape then gives the value up, but the answer still says that
        // not everything settled.
        if (const EngineRecord* still = EngineOf(window); still && still->FieldEditorWnd)
            Send(still->FieldEditorWnd, WM_KEYDOWN, VK_ESCAPE, 1);
    }
    return settled;
}

// Each number is a line times 100 and a column.
LRESULT Select(Editor& editor, const Step& step) {
    const auto position = [lines = std::max(editor.Send<int>(SBM_GETLINECOUNT), 1)](unsigned number) {
        return TextPosition{static_cast<int>(number / 100 % lines), static_cast<int>(number % 100 % 24)};
    };
    const TextPosition anchor = position(step.First);
    // An even second number only places the caret, so that half of the steps leave no selection.
    editor.Select(anchor, step.Second % 2 ? position(step.Second) : anchor);
    return 0;
}

LRESULT CopyAndInsert(Editor& editor, const Step& step) {
    TransferHandles handles{};
    if (!editor.Send(SBM_COPYSELTEXT, 0, &handles)) return 0;
    // Both blocks belong to this function from here on and are released when it returns, after the
    // insertion has read them.
    const GlobalBlock text(handles.Text), format(handles.Format);
    Select(editor, step);
    return editor.Send(SBM_INSERTBLOCK, TRUE, &handles);
}

LRESULT CopyAndInsertRtf(Editor& editor, const Step& step) {
    const GlobalBlock rtf(editor.Send<HGLOBAL>(SBM_GETSELRTF));
    Select(editor, step);
    return rtf && editor.Send(SBM_PASTERTF, 0, rtf.Get());
}

LRESULT InsertField(Editor& editor, const Step& step) {
    // Visible and editable are forced on, except when the second number is a multiple of 7.
    // Otherwise too few fields would show up and take typing.
    const int shown = step.Second % 7 ? FieldAttrEditable | FieldAttrVisible : 0;
    const InsertFieldBlock field{static_cast<FieldId>(step.First),
                                 static_cast<std::uint16_t>(step.Second | shown), step.Data.c_str()};
    return editor.Send(SBM_INSERTFIELD, 0, &field);
}

LRESULT EditField(Editor& editor, const Step& step) {
    // Typing edits a field only from inside it, so the caret is first moved to the next one.
    editor.Send(SBM_LOCATEFIELD, FieldLocateForward << 8);
    return Type(editor, step);
}

LRESULT LockField(Editor& editor, const Step& step) {
    // The unlock follows only a lock that worked. A field left locked would make later questions
    // about field text answer -1.
    return editor.Send(SBM_LOCKFIELD, step.First, step.Second) && editor.Send(SBM_UNLOCKFIELD);
}

LRESULT GetFieldText(Editor& editor, const Step&) {
    // A refusal of -1 counts as length 0, and one byte is added for the closing null, so the
    // buffer is never empty.
    std::vector<char> text(std::max(editor.Send<int>(SBM_GETFIELDTEXTLENGTH), 0) + 1);
    return editor.Send(SBM_GETFIELDTEXT, 0, text.data());
}

// Leaves the caret on the picture.
LRESULT InsertBitmap(Editor& editor, const Step& step) {
    // The mask keeps each side between 0 and 255, also for negative numbers: -1 becomes 255. For a
    // side of 0 Windows gives a bitmap of one pixel.
    const Bitmap bitmap(CreateBitmap(step.First & 0xFF, step.Second & 0xFF, 1, 1, nullptr));
    return editor.Send(SBM_INSERTBITMAP, bitmap.Get());
}

// Takes hold of one of the stops that the paragraph has.
LRESULT ChangeTabStop(Editor& editor, const Step& step) {
    HGLOBAL format = nullptr;
    if (!editor.Send(SBM_GETPARAFORMAT, 0, &format)) return 0;
    const GlobalBlock owner(format);
    const GlobalView<const TabList> list(owner);
    // Without a stop there is nothing to take hold of, and the remainder below would divide by 0.
    if (list->Count == 0) return 0;
    TabStopMove move{step.Second, list->Items()[static_cast<unsigned>(step.First) % list->Count].Position};
    // A move passes the address of both positions, while a deletion passes the old position itself
    // in lParam.
    return editor.Send(step.What->Message, 0,
                       step.What->Message == SBM_MOVETABSTOP ? ToParam(&move) : +move.From);
}

LRESULT SetDefaultFont(Editor& editor, const Step& step) {
    // A negative height means the height of the characters, a positive one that of the cell, and 0
    // the default. The font is destroyed when this function returns.
    const Font font(CreateFontA(step.First, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, step.Data.c_str()));
    return editor.Send(WM_SETFONT, font.Get(), step.Second);
}

LRESULT Render(Editor& editor, const Step& step) {
    const Canvas canvas({200, 200});
    // The extents only count in this mode, so it has to be set first. With 20 units to a pixel,
    // the block's width of 4000 comes to 200 pixels, exactly the width of the canvas.
    SetMapMode(canvas, MM_ANISOTROPIC);
    SetWindowExtEx(canvas, 20, 20, nullptr); // the printer's dots to one pixel
    PrintPageBlock block{.Dc = canvas, .Rect = {0, 0, 4000, step.Second}};
    block.FirstPage = block.LastPage = static_cast<std::uint16_t>(step.First);
    return editor.Send(SBM_PRINT, PrintMode::Render, &block);
}

// Whatever the engine holds, it has to be able to save in every form, and whatever it has saved, to read.
LRESULT Reload(Editor& editor, const Step& step) {
    Settle(editor, step);
    if (editor.Engine().IsHeld()) return 0;
    // Each form is saved every time, although the step reads only one of them back, so a document
    // that just one form cannot express is found here too.
    Require(editor.Send(SBM_SAVETEXT, kCreateFileMode, "saved.txt"), "the document cannot be saved as text");
    Require(editor.Send(SBM_SAVERTF, kCreateFileMode, "saved.rtf"), "the document cannot be saved as RTF");
    Require(editor.Send(SBM_SAVEDOCUMENT, kCreateFileMode, "saved.sbd"),
            "the document cannot be saved in its own format");
    HGLOBAL saved = nullptr;
    Require(editor.Send(SBM_SAVEDOCUMENTPART, 0, &saved), "the document cannot be saved in memory");
    const GlobalBlock block(saved);
    {
        // The braces close the clipboard again before WM_COPY needs it. Emptying it makes sure
        // that a later paste gets this copy and not an older one.
        const OpenedClipboard clipboard(editor.Parent());
        EmptyClipboard();
    }
    editor.Send(SBM_SELECTALL);
    // From here on the list only holds what copying and, in the last case, pasting have reported,
    // so any SBN_FAILED belongs to them.
    editor.Notifications.clear();
    editor.Send(WM_COPY);
    Require(editor.Count(SBN_FAILED) == 0, "the document cannot be copied");

    // A file too short to hold anything may be refused.
    const auto load = [&](UINT message, const char* file) {
        Require(editor.Send(message, 0, file) || FileContents(file).size() < 4,
                "the saved file cannot be loaded");
    };
    switch (static_cast<unsigned>(step.First) % 5) {
    case 0: load(SBM_LOADTEXT, "saved.txt"); break;
    case 1: load(SBM_LOADRTF, "saved.rtf"); break;
    case 2:
        Require(editor.Send(SBM_LOADDOCUMENTPART, 0, block.Get()), "the saved document cannot be loaded");
        break;
    case 3: load(SBM_LOADDOCUMENT, "saved.sbd"); break;
    default:
        editor.Send(SBM_NEWDOCUMENT);
        editor.Send(WM_PASTE);
        Require(editor.Count(SBN_FAILED) == 0, "the copy cannot be pasted");
    }
    return 1;
}

LRESULT AskEverything(Editor& editor, const Step& step) {
    // The answers are thrown away: the point is that each question can be asked in any state. The
    // cast at the end gives the list a single element type.
    for (const UINT getter :
         {SBM_GETCARETCHARS,    SBM_GETCARETCOLUMNCHARS, SBM_GETCARETLINEHEIGHT,    SBM_GETCARETPAGEOFFSET,
          SBM_GETPAGEPOS,       SBM_GETSELSTART,         SBM_GETSELEXTENT,          SBM_GETPICTURESIZE,
          SBM_GETPICTUREOFFSET, SBM_GETFIELDWIDTH,       SBM_GETCURFIELDFLAGS,      SBM_GETFIELDBYTE,
          SBM_GETTEXTHEIGHT,    SBM_LAYOUTPAGE,          SBM_GETRIGHTBOTTOMMARGINS, SBM_NOTIFYFIELDTEXT,
          SBM_NOTIFYPARAFORMAT, SBM_GETCOLORENTRY,       SBM_GETFONTPIXELFLAG,      SBM_GETFIELDID,
          SBM_GETUNDOTYPE,      SBM_LINELENGTH,          UINT{WM_GETTEXTLENGTH}})
        editor.Send(getter, step.First, step.First);
    return 0;
}

// The bytes that messages point to.

std::string Keystrokes(Dice& dice) {
    constexpr std::size_t kMost = 30;
    return dice.OneIn(4) ? ForgeWords(dice).substr(0, kMost)
                         : dice.From({"a", "W", " ", "it ", "\x82\xA0", "\x0E"});
}

std::string Pattern(Dice& dice) {
    return dice.Several(3, [&] {
        return dice.From({"a", "word", " ", "\x82\xA0", "^", "^p", "^t", "?", "*", "\\", "$", "[", "]"});
    });
}

std::string AnyCharFormat(Dice& dice) {
    return U16(dice.Mostly(4 * dice.From({0, 8, 12, 30}))) +
           FullLogFont(dice.Mostly(-8 * dice.Between(1, 5)), ForgeFace(dice)) + U32(dice.Any());
}

std::string AnyIndent(Dice& dice) {
    const auto kind = dice.From({TabKind::LeftIndent, TabKind::RightIndent, TabKind::FirstIndent});
    // A position, two zero fields and one byte for the kind of indent, which once in a while is no
    // valid kind.
    return U32(dice.Mostly(0, 6000)) + U32(0) + U32(0) + U8(dice.Mostly(static_cast<int>(kind)));
}

std::string FieldIds(Dice& dice) {
    // A count of 2 and then two field numbers. The first may be odd, while the second always names
    // the first field, so the same number can also come twice.
    return U16(2) + U16(dice.Mostly(kFirstFieldId, kFirstFieldId + 3)) + U16(kFirstFieldId);
}

// The ranges for x and y start below 0, so that some clicks land outside the window.
constexpr Range kFlag{0, 1}, kAny{0, 999}, kX{-20, 330}, kY{-20, 170}, kLength{0, 12000};
constexpr Range kFieldId{kFirstFieldId, kFirstFieldId + 3}, kFieldFlags{0, 0x3FF}, kWord{0, 0xFFFF};

// Weights are relative to each other: Type with 200 comes up 200 times as often as Reload with 1.
// A row with message 0 needs a function that names its own messages; Numbers, Pair, Seldom, Block,
// Counted, Buffer, Scroll, Fetch and ChangeTabStop take theirs from the row.
constexpr Action kActions[] = {
    // Keys and the mouse.
    {"Type", 0, 200, Type, {}, {}, Keystrokes},
    {"TypeAhead", 0, 16, TypeAhead, {}, {}, Keystrokes},
    {"Arrow", 0, 200, Press<VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN>, {0, 3}, {0, 7}},
    {"Jump", 0, 70, Press<VK_HOME, VK_END, VK_PRIOR, VK_NEXT>, {0, 3}, {0, 7}},
    {"Enter", 0, 70, Press<VK_RETURN>, {}, {0, 7}},
    {"Tab", 0, 40, Press<VK_TAB>, {}, {0, 7}},
    {"Backspace", 0, 90, Press<VK_BACK>, {}, {0, 7}},
    {"Delete", 0, 80, Press<VK_DELETE>, {}, {0, 4}},
    {"Insert", 0, 6, Press<VK_INSERT>, {}, {0, 7}},
    {"Escape", 0, 10, Press<VK_ESCAPE>},
    {"Click", 0, 20, Click, kX, kY},
    {"DoubleClick", 0, 3, DoubleClick, kX, kY},
    {"Drag", 0, 10, Drag, kX, kY},
    {FUZZ_MESSAGE(WM_KEYDOWN), 10, Numbers, {VK_PRIOR, VK_DOWN}},
    {FUZZ_MESSAGE(WM_CHAR), 6, Numbers, {0, 255}},
    {FUZZ_MESSAGE(WM_MOUSEMOVE), 4, Pair, kX, kY},

    // The window.
    {"Idle", 0, 40, Idle},
    {"Paint", 0, 12, Paint},
    {"Hide", 0, 0, Hide},
    {"Settle", 0, 60, Settle},
    {"Resize", 0, 3, Resize, {0, 340}, {0, 190}},
    {"Focus", 0, 6, Focus, {0, 3}},
    {"AskEverything", 0, 10, AskEverything, {0, 9}},
    {FUZZ_MESSAGE(WM_VSCROLL), 20, Scroll, {SB_LINEUP, SB_ENDSCROLL}, kAny},
    {FUZZ_MESSAGE(WM_HSCROLL), 8, Scroll, {SB_LINELEFT, SB_ENDSCROLL}, kAny},
    {FUZZ_MESSAGE(WM_SETREDRAW), 6, Numbers, {0, 5}},
    {FUZZ_MESSAGE(SBM_SNAPSHOT), 3, Numbers, {0, 5}, {0, 0x10001}},
    {FUZZ_MESSAGE(SBM_SETHSCROLLPOS), 2, Numbers, {}, kAny},
    {FUZZ_MESSAGE(SBM_SETVIEWORIGIN), 1, Pair, {0, 20}, {0, 20}},
    {FUZZ_MESSAGE(SBM_SETPARENTVSCROLL), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETPARENTHSCROLL), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_PUSHVIEWSTATE), 4, Numbers},
    {FUZZ_MESSAGE(SBM_POPVIEWSTATE), 4, Numbers},
    {FUZZ_MESSAGE(SBM_LAYOUTPANES), 6, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETACTIVEPANE), 4, Numbers, {0, 2}},

    // The document and its text.
    {"Reload", 0, 1, Reload, {0, 4}},
    {FUZZ_MESSAGE(SBM_NEWDOCUMENT), 1, Numbers},
    {FUZZ_MESSAGE(SBM_REPLACESEL), 50, Counted, {}, {}, ForgeText},
    {FUZZ_MESSAGE(SBM_OVERWRITETEXT), 6, Counted, {}, {}, ForgeWords},
    {FUZZ_MESSAGE(SBM_INSERTTAB), 4, Numbers},
    {FUZZ_MESSAGE(SBM_REFITCARET), 4, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_REFORMATALL), 3, Numbers},
    {FUZZ_MESSAGE(SBM_SETALLLINEBREAKS), 2, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_FINDREPLACE), 12, Block, {0, 0x3F}, {}, Pattern},
    {FUZZ_MESSAGE(WM_GETTEXT), 3, Buffer, {0, 200}},
    {FUZZ_MESSAGE(SBM_GETCARETLINE), 2, Buffer, {0, 30}},
    {FUZZ_MESSAGE(SBM_GETCARETLINETAIL), 2, Buffer, {0, 30}},
    {FUZZ_MESSAGE(SBM_UNDO), 90, Numbers, {0, 2}},
    {FUZZ_MESSAGE(SBM_SETUNDODEPTH), 6, Numbers, {1, 40}},
    {FUZZ_MESSAGE(SBM_EMPTYUNDO), 1, Numbers},

    // The selection and the clipboard.
    {"Select", 0, 100, Select, {0, 9999}, {0, 9999}},
    {"CopyAndInsert", 0, 30, CopyAndInsert, {0, 9999}, {0, 9999}},
    {"CopyAndInsertRtf", 0, 6, CopyAndInsertRtf, {0, 9999}, {0, 9999}},
    {FUZZ_MESSAGE(SBM_SETCARETPOS), 20, Numbers, {0, 60}, {0, 12}},
    {FUZZ_MESSAGE(SBM_MOVECARET), 10, Numbers, {-9, 9}, {-2, 2}},
    {FUZZ_MESSAGE(SBM_EXTENDSEL), 20, Numbers, {-20, 20}, {-3, 3}},
    {FUZZ_MESSAGE(SBM_CARETTOEND), 6, Numbers},
    {FUZZ_MESSAGE(SBM_CARETTOSTART), 4, Numbers},
    {FUZZ_MESSAGE(SBM_SELECTALL), 6, Numbers},
    {FUZZ_MESSAGE(SBM_SELECTWORD), 10, Numbers},
    {FUZZ_MESSAGE(SBM_GETSELTEXT), 3, Fetch},
    {FUZZ_MESSAGE(WM_CUT), 8, Numbers},
    {FUZZ_MESSAGE(WM_COPY), 8, Numbers},
    {FUZZ_MESSAGE(WM_PASTE), 14, Numbers},
    {FUZZ_MESSAGE(WM_CLEAR), 12, Numbers},

    // Formats.
    {FUZZ_MESSAGE(SBM_SETCHARFORMAT), 30, Numbers, {0, 0x3F}, {-1, 5}},
    {FUZZ_MESSAGE(SBM_SETFONT), 14, Block, {0, 0xFF}, {}, AnyCharFormat},
    {FUZZ_MESSAGE(WM_SETFONT), 2, SetDefaultFont, {-20, 20}, kFlag, ForgeFace},
    {FUZZ_MESSAGE(SBM_GETFONTENTRY), 1, Block, {-1, 4}},
    {FUZZ_MESSAGE(SBM_GETSCREENFACENAME), 1, Block, {-1, 4}},
    {FUZZ_MESSAGE(SBM_SETALIGNMENT), 14, Numbers, {0, 3}},
    {FUZZ_MESSAGE(SBM_SETSPACING), 8, Numbers, {0, 2}},
    {FUZZ_MESSAGE(SBM_SETPARAFORMAT), 10, Block, {}, {}, ForgeTabList},
    {FUZZ_MESSAGE(SBM_SETINDENTS), 14, Block, {}, {}, AnyIndent},
    {FUZZ_MESSAGE(SBM_ADDTABSTOP), 14, Numbers, kLength, {0, 9}},
    {FUZZ_MESSAGE(SBM_MOVETABSTOP), 6, ChangeTabStop, {0, 5}, kLength},
    {FUZZ_MESSAGE(SBM_DELETETABSTOP), 6, ChangeTabStop, {0, 5}},
    {FUZZ_MESSAGE(SBM_SETDEFAULTTAB), 2, Numbers, {0, 3000}},
    {FUZZ_MESSAGE(SBM_TOGGLEPAGEBREAK), 8, Numbers},
    {FUZZ_MESSAGE(SBM_SETLINEEDITABLE), 5, Numbers, {0, 2}},
    {FUZZ_MESSAGE(SBM_SETPARAPROTECTED), 5, Numbers, {0, 2}},
    {FUZZ_MESSAGE(SBM_SETLINEHIDDEN), 5, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETPARAHIDDEN), 5, Numbers, kFlag},

    // Pictures and fields.
    {FUZZ_MESSAGE(SBM_INSERTBITMAP), 10, InsertBitmap, {1, 90}, {1, 60}},
    {FUZZ_MESSAGE(SBM_SETPICTURESIZEMODE), 6, Numbers, {0, 2}},
    {FUZZ_MESSAGE(SBM_SETPICTURESIZE), 8, Pair, kLength, kLength},
    {FUZZ_MESSAGE(SBM_SETPICTUREOFFSET), 6, Pair, {-900, 900}, {-900, 900}},
    {FUZZ_MESSAGE(SBM_INSERTFIELD), 24, InsertField, kFieldId, kFieldFlags, ForgeWords},
    {"EditField", 0, 8, EditField, {}, {}, Keystrokes},
    {FUZZ_MESSAGE(SBM_COMMITFIELDEDIT), 8, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_LOCATEFIELD), 16, Numbers, kWord},
    {FUZZ_MESSAGE(SBM_ADDFIELD), 2, Block, kFieldId, {}, ForgeWords},
    {FUZZ_MESSAGE(SBM_SETFIELDTEXT), 10, Block, kFieldId, {}, ForgeText},
    {FUZZ_MESSAGE(SBM_LOCKFIELD), 1, LockField, kFieldId, kFlag},
    {FUZZ_MESSAGE(SBM_GETFIELDTEXT), 4, GetFieldText},
    {FUZZ_MESSAGE(SBM_SETFIELDFLAGS), 3, Block, kFieldFlags, {}, FieldIds},
    {FUZZ_MESSAGE(SBM_ADDFIELDFLAGS), 2, Block, kWord, {}, FieldIds},
    {FUZZ_MESSAGE(SBM_REMOVEFIELDFLAGS), 2, Block, kWord, {}, FieldIds},
    {FUZZ_MESSAGE(SBM_SETFIELDWIDTHS), 3, Block, kLength, {}, FieldIds},
    {FUZZ_MESSAGE(SBM_SETCURFIELDFLAGS), 4, Numbers, kFieldFlags},
    {FUZZ_MESSAGE(SBM_SETFIELDWIDTH), 4, Numbers, kLength},
    {FUZZ_MESSAGE(SBM_SETFIELDBYTE), 2, Numbers, {0, 255}},
    {FUZZ_MESSAGE(SBM_FILLFIELDWITHCHAR), 3, Numbers, {0, 255}},
    {FUZZ_MESSAGE(SBM_DELETEFIELD), 6, Numbers, {0, 511}},

    // Pages.
    {FUZZ_MESSAGE(SBM_SETTEXTWIDTH), 6, Numbers, kLength},
    {FUZZ_MESSAGE(SBM_SETTEXTWIDTHPIXELS), 3, Numbers, {0, 300}},
    {FUZZ_MESSAGE(SBM_SETTEXTHEIGHT), 3, Numbers, {0, 4000}},
    {FUZZ_MESSAGE(SBM_SETTEXTAREA), 2, Pair, kLength, kLength},
    {FUZZ_MESSAGE(SBM_SETMARGINS), 2, Pair, kLength, kLength},
    {FUZZ_MESSAGE(SBM_SETRIGHTBOTTOMMARGINS), 1, Pair, kLength, kLength},
    {FUZZ_MESSAGE(SBM_SETPAGEBODYHEIGHT), 1, Pair, kAny, kAny},
    {FUZZ_MESSAGE(SBM_SETUNITS), 1, Numbers, {kUnitsInch, kUnitsMetric}},
    {FUZZ_MESSAGE(SBM_SETPRINTER), 1, Numbers},
    {FUZZ_MESSAGE(SBM_APPLYPRINTER), 1, Numbers},
    {FUZZ_MESSAGE(SBM_PAGINATE), 6, Numbers},
    {FUZZ_MESSAGE(SBM_PAGINATETO), 3, Numbers, {0, 3}},
    {FUZZ_MESSAGE(SBM_TOGGLEPREVIEW), 1, Numbers},
    {"Render", 0, 3, Render, {0, 2}, {0, 3000}},

    // Options.
    {FUZZ_MESSAGE(SBM_SETWORDWRAP), 3, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETPAGEVIEW), 4, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETDISPLAYONLY), 2, Seldom, {0, 2}},
    {FUZZ_MESSAGE(SBM_SETDISPLAYONLYCARET), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETEDITPROTECTED), 3, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETSHOWHIDDENTEXT), 3, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETSHOWHIDDENPARAS), 3, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETTYPEREPLACESSEL), 2, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETCUTONREPLACE), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETTABSVISIBLE), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETRETURNSVISIBLE), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETSPACESVISIBLE), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETFIELDSVISIBLE), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETFIELDNAMESVISIBLE), 2, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETFIELDFRAMES), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETFIELDSTATEBIT), 2, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETPICTUREFRAMES), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETGRAYBACKGROUND), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETSCROLLPOSBOX), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETPIXELFONTS), 1, Numbers, kFlag},
    {FUZZ_MESSAGE(SBM_SETAUTOSIZE), 1, Seldom, {0, 3}},
    {FUZZ_MESSAGE(SBM_SETMULTILINE), 1, Seldom, {0, 3}},
    {FUZZ_MESSAGE(SBM_SETPARAMARK), 1, Numbers, {0, 255}},
};

} // namespace

// The table is static, so the span and pointers to its rows, such as the one in a step, stay valid
// as long as the program runs.
std::span<const Action> EditingActions() {
    return kActions;
}

} // namespace qvrtc::test
