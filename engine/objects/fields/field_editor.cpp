/*
 * Edits the field at the caret in a child engine window laid over it. Opening clears, places and
 * fills that window; committing reads it back, lets the parent validate the text, stores it, hides
 * the window and measures the caret's line again. The main record's ReadOnly flag is set for as
 * long as the editor is open, and opening, closing and committing all go by it. A refused text
 * leaves the editor open. The parent may destroy the window during a notification, so Destroyed is
 * tested before the work goes on.
 */
#include "engine/objects/fields/field_editor.h"

#include "engine/layout/text/field_extent.h"
#include "engine/layout/view/batch_update.h"
#include "engine/layout/view/field_editor_window.h"
#include "engine/layout/view/repaint.h"
#include "engine/layout/view/scrolling.h"
#include "engine/layout/view/system_caret.h"
#include "engine/objects/fields/field_text.h"
#include "engine/objects/object_edit.h"
#include "engine/storage/blocks.h"
#include "engine/storage/font_table.h"
#include "engine/storage/object_runs.h"
#include "qvrtc/engine_messages.h"
#include "support/dbcs.h"
#include "support/window.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

namespace qvrtc {
namespace {

constexpr DWORD kEditorStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER | SBS_FIELDEDITOR | SBS_SHAREDHEAP;
constexpr int kUnwrappedWidth = 4096; // pixels
constexpr int kTextInset = 1;         // between the left border and the text
constexpr LPARAM kPrinterFontNoRedraw = MAKELONG(0, 1);

// The editor has a document of its own, which it gives up when memory runs out.
bool IsEditorUsable(const EngineRecord& engine) {
    const EngineRecord* editor = engine.FieldEditorWnd ? EngineOf(engine.FieldEditorWnd) : nullptr;
    return editor && editor->StateFlags.Editable;
}

bool EnsureEditorWindow(EngineRecord& engine) {
    // The window is kept from one edit to the next and replaced only when its record has lost its
    // text. While an edit is open it is left alone, and FieldEditTakeText deals with the loss.
    if (engine.FieldEditorWnd && !engine.StateFlags.ReadOnly && !IsEditorUsable(engine))
        DestroyWindow(std::exchange(engine.FieldEditorWnd, nullptr));
    if (!engine.FieldEditorWnd && !engine.StateFlags.NoReserve) {
        const auto instance = FromParam<HINSTANCE>(GetWindowLongA(engine.Window, GWL_HINSTANCE));
        engine.FieldEditorWnd =
            CreateWindowExA(0, kFieldEditorClass, nullptr, kEditorStyle, 0, 0, 0, 0, engine.Window,
                            ChildId(kFieldEditorId), instance, engine.Heap.get());
    }
    return engine.FieldEditorWnd != nullptr;
}

// With FieldLocation on, a field other than an input field is edited as its number: a Value of 7
// is loaded as the text 7.
bool EditsValueByte(const EngineRecord& engine, const FieldObject& field) {
    return engine.OptionFlags.FieldLocation && !field.IsInput();
}

// The number may be changed whatever the field's attributes say. An input field that shows its
// name is refused, because the text to be edited is not what is on the screen.
bool MayEdit(const EngineRecord& engine, const FieldObject& field) {
    if (EditsValueByte(engine, field)) return true;
    const bool showsName = field.IsInput() && engine.ViewFlags.ShowFieldNames;
    return field.Has(FieldAttrEditable) && field.IsVisible() && !showsName;
}

// Of a field that shows one line, only the first is edited; the rest of its text stays as it is.
struct DividedText {
    std::string Edited;
    std::string Kept;
};

DividedText DivideText(EngineRecord& engine, const FieldObject& field) {
    if (EditsValueByte(engine, field)) return {std::to_string(field.Value)};
    const std::string text = FieldCurrentText(engine).value_or("");
    // The return goes with the kept part, so joining the two gives the whole text again: one\rtwo
    // divides into one and \rtwo. Without a return, min takes the full length and nothing is kept.
    const std::size_t end = field.IsMultiLine() ? text.size() : std::min(MbStrChr(text, '\r'), text.size());
    return {text.substr(0, end), text.substr(end)};
}

void SetEditorOptions(const EngineRecord& engine, const FieldObject& field, int fieldWidth) {
    const HWND editor = engine.FieldEditorWnd;
    const bool multiLine = field.IsMultiLine() && !engine.OptionFlags.FieldLocation;
    // Only a multi-line field with a width of its own wraps at that width; any other gets the wide
    // unwrapped line, so its text does not break inside the editor.
    const bool wraps = multiLine && field.Has(FieldAttrOwnWidth);
    Send(editor, SBM_SETAUTOSIZE, !field.HasWidth());
    Send(editor, SBM_SETMULTILINE, multiLine);
    Send(editor, SBM_SETWORDWRAP, wraps);
    Send(editor, SBM_SETTEXTWIDTHPIXELS, wraps ? fieldWidth : kUnwrappedWidth);
    Send(editor, SBM_SETRETURNSVISIBLE, engine.ViewFlags.ShowReturns);
}

// Lays the editor over the field, so that its first base line is the field's.
void PlaceEditor(EngineRecord& engine, const FieldObject& field, int fieldWidth) {
    const LineRecord line = ReadLine(engine, engine.CaretLine);
    const TEXTMETRICA& font = FontGetCache(engine, field.Attributes.Font).Screen.Metrics;
    const POINT origin = WndGetViewOrigin(engine);
    const int headroom = line.Ascent / 8;
    MoveWindow(engine.FieldEditorWnd, origin.x + engine.CaretX - 1, origin.y + engine.CaretY - headroom,
               fieldWidth + kFieldEditorExtraWidth, line.Height() + (font.tmAscent + font.tmDescent) / 4,
               TRUE);

    const int scriptShift = font.tmAscent / 2 - font.tmInternalLeading;
    // The last 1 is the top border. With a line ascent of 16 the headroom is 2, and a font ascent
    // of 12 gives textTop 5. The window starts 2 above the line, so the text starts at -2 + 1 + 5
    // = 4 and its base line lies at 16, that of the line.
    int textTop = headroom + line.Ascent - font.tmAscent - 1;
    if (field.Attributes.Style & kStyleSuperscript) textTop -= scriptShift;
    if (field.Attributes.Style & kStyleSubscript) textTop += scriptShift;
    Send(engine.FieldEditorWnd, SBM_SETVIEWORIGIN, TRUE, MAKELONG(kTextInset, textTop));
}

void ClearEditor(EngineRecord& engine, const FieldObject& field) {
    const HWND editor = engine.FieldEditorWnd;
    // The window still holds the text of the edit before. SBM_SELECTALL gives zero when there is
    // nothing to select, and then there is nothing to clear.
    if (Send(editor, SBM_SELECTALL)) Send(editor, WM_CLEAR);
    const Font font = FontCreateChecked(engine, FontGetCache(engine, field.Attributes.Font).Printer.LogFont);
    Send(editor, SBM_SETDEFAULTFONT, font.Get(), kPrinterFontNoRedraw);
}

bool LoadEditor(HWND editor, const std::string& text) {
    // A cleared editor already holds the empty text. Selecting everything afterwards lets the
    // first key typed replace what was loaded.
    if (!text.empty() && !Send(editor, SBM_REPLACESEL, 0, text.c_str())) return false;
    Send(editor, SBM_SELECTALL);
    return true;
}

// What was typed while the editor opened is still addressed to the window under it.
void ForwardTypeAhead(const EngineRecord& engine) {
    MSG message;
    // Only WM_CHAR is taken out of the queue; other messages wait for their usual turn.
    while (PeekMessageA(&message, engine.Window, WM_CHAR, WM_CHAR, PM_REMOVE))
        Send(engine.FieldEditorWnd, WM_CHAR, message.wParam, message.lParam);
}

// The value byte written as a decimal number, perhaps with spaces around it; nothing for any other text.
std::optional<std::uint8_t> ValueByteOf(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text = text.substr(start, text.find_last_not_of(' ') + 1 - start);
    // from_chars accepts no plus sign, so one is removed here; a minus sign fails for an unsigned
    // value. Thus +12 gives 12, while 12a stops before the end and 256 exceeds the byte, so both
    // give nothing.
    if (text.starts_with('+')) text.remove_prefix(1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > UINT8_MAX) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::optional<std::string> ReadEditor(HWND editor) {
    // An empty editor has nothing to select and gives an empty text. No value at all means that
    // the text could not be fetched, and the caller then leaves the editor open.
    if (!Send(editor, SBM_SELECTALL)) return std::string();
    HGLOBAL text = nullptr;
    if (!Send(editor, SBM_GETSELTEXT, 0, &text)) return std::nullopt;
    return GlobalText(GlobalBlock(text).Get());
}

// The text that the parent wants stored, or nothing when it refuses.
std::optional<std::string> Validate(EngineRecord& engine, const std::string& text) {
    // A zero answer means that the parent does not want to validate, and the text is stored as
    // typed.
    if (!WndNotifyParent(engine, SBN_FIELDVALIDATEQUERY)) return text;
    const GlobalBlock offered = GlobalFromText(text);
    if (!offered) return std::nullopt;
    engine.Notify.Value = ToParam(offered.Get());
    const auto* answer = FromParam<const FieldValidateAnswer*>(WndNotifyParent(engine, SBN_FIELDVALIDATE));
    // The answer may lie in memory that went with the window.
    if (engine.Destroyed || !answer || !answer->Replacement) return std::nullopt;

    // The parent can pass its block on to be freed here. When it answers with the offered block
    // itself, that one already has an owner, and a second would free it twice. Both blocks last
    // until the text has been copied out for the return.
    const bool takeOver = answer->FreeFlag && answer->Replacement != offered.Get();
    const GlobalBlock replacement(takeOver ? answer->Replacement : nullptr);
    return GlobalText(answer->Replacement);
}

void HideEditor(EngineRecord& engine) {
    const ScopedValue closing(engine.StateFlags.DestroyingChild, true);
    Send(engine.FieldEditorWnd, SBM_SETWORDWRAP, FALSE);
    ShowWindow(engine.FieldEditorWnd, SW_HIDE);
    // Lowered only after the window is hidden, so messages caused by the hiding still find the
    // edit open.
    engine.StateFlags.ReadOnly = false;
}

void NotifyFieldChange(EngineRecord& engine) {
    // Declared outside the test because Notify.Value carries only the handle, and the block has to
    // last until the parent has returned.
    GlobalBlock ownText;
    if (const auto run = FieldAtCaret(engine))
        ownText = GlobalFromText(HeapLock<const FieldObject>(*engine.Heap, run->Object)->Text());
    engine.Notify.Value = ToParam(ownText.Get());
    WndNotifyParent(engine, SBN_FIELDCHANGE);
}

} // namespace

bool FieldEditOpen(EngineRecord& engine, char typed) {
    const auto run = FieldAtCaret(engine);
    if (!run || !EnsureEditorWindow(engine)) return false;
    const HWND editor = engine.FieldEditorWnd;
    // An editor that is already open just gets the character.
    if (engine.StateFlags.ReadOnly) {
        Send(editor, WM_CHAR, static_cast<BYTE>(typed));
        return true;
    }
    const auto field = ReadBlock<FieldObject>(engine, run->Object);
    if (!MayEdit(engine, field)) {
        MessageBeep(0);
        return false;
    }

    // The caret has to be back in view first, as PlaceEditor takes the editor's position from
    // CaretX and CaretY.
    ScrollReturnToCaret(engine);
    // At least 2 pixels, so that an empty field still gives the editor some width.
    const int width = std::max(
        MeasureFieldText(engine, run->Type, *HeapLock<const FieldObject>(*engine.Heap, run->Object)).Screen,
        2);
    ClearEditor(engine, field);
    PlaceEditor(engine, field, width);
    SetEditorOptions(engine, field, width);
    // A space opens the editor with the field's text selected. Any other character goes into the
    // emptied editor below and so replaces the old text. The options come earlier, so that the
    // text is loaded under them.
    if (typed == ' ' && !LoadEditor(editor, DivideText(engine, field).Edited)) return false;

    // Set before the focus moves, so that whatever handles the change of focus already sees an
    // open edit.
    engine.StateFlags.ReadOnly = true;
    ShowWindow(editor, SW_SHOW);
    SetFocus(editor);
    if (typed != ' ') Send(editor, WM_CHAR, static_cast<BYTE>(typed));
    // The waiting characters come after the one that opened the editor, which keeps them in the
    // order of typing.
    ForwardTypeAhead(engine);
    return true;
}

// True means that the edit may be closed, even if its text was lost; false keeps the editor open
// for another try.
bool FieldEditTakeText(EngineRecord& engine) {
    const auto run = FieldAtCaret(engine);
    if (!run) return true;
    if (!IsEditorUsable(engine) || !engine.StateFlags.Editable) {
        // The edit is lost and the field stays as it was; refusing would hold the window for ever.
        WndNotifyParent(engine, SBN_FAILED);
        return !engine.Destroyed;
    }
    const auto edited = ReadEditor(engine.FieldEditorWnd);
    if (!edited) return false;
    const auto field = ReadBlock<FieldObject>(engine, run->Object);
    // The part that was not on show is put back before validation, so the parent judges the whole
    // text: new typed over the first line of one\rtwo is offered as new\rtwo.
    const std::string offered = *edited + DivideText(engine, field).Kept;

    WndMarkModified(engine);
    const auto text = Validate(engine, offered);
    if (!text || engine.Destroyed) return false;
    if (!EditsValueByte(engine, field)) return FieldSetCurrentText(engine, *text);
    // A number that the byte cannot hold is refused as the parent refuses a text: the editor stays open.
    const auto value = ValueByteOf(*text);
    return value && FieldSetValue(engine, *value);
}

// Stores nothing, so whoever wants the text kept calls FieldEditTakeText first. Without an open
// edit it does nothing.
void FieldEditClose(EngineRecord& engine) {
    if (!engine.StateFlags.ReadOnly) return;
    HideEditor(engine);
    if (!engine.OptionFlags.FieldLocation) NotifyFieldChange(engine);
    if (engine.Destroyed) return;

    // Kept from before the remeasuring, since bringing the caret back into view may change HOffset
    // and the report needs the old value.
    const int hOffset = engine.HOffset;
    ObjectRemeasureCaretLine(engine);
    WndKeepCaretXVisible(engine);
    if (engine.StateFlags.ScreenValid) WndReportHScroll(engine, hOffset);
    // The caret is made only if the focus has come back here; hiding the editor may have left it
    // in another window.
    if (GetFocus() == engine.Window) WndCreateCaret(engine);
}

void FieldEditRepaintLine(EngineRecord& engine) {
    if (engine.Destroyed) return;
    WndCorrectCaretY(engine);
    WndRepaint(engine);
}

bool FieldEditCommit(EngineRecord& engine, FieldEditRefresh refresh) {
    if (!engine.StateFlags.ReadOnly) return true;
    if (!FieldEditTakeText(engine)) return false;
    FieldEditClose(engine);
    FieldEditRepaintLine(engine);
    // The panes share the field table with the main window, so the main window is asked to repaint
    // them too when it has one active.
    if (refresh == FieldEditRefresh::Everything && Send(engine.NotifyWnd, SBM_HASACTIVEPANE))
        Send(engine.NotifyWnd, SBM_REPAINTPANES);
    return !engine.Destroyed;
}

// Without an explicit choice the panes are included only while word wrap is on.
bool FieldEditCommit(EngineRecord& engine) {
    return FieldEditCommit(engine,
                           engine.ViewFlags.WordWrap ? FieldEditRefresh::Everything : FieldEditRefresh::Line);
}

} // namespace qvrtc
