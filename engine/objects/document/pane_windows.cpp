/*
 * Creates the header and footer panes as child engine windows, each with a record of its own, and
 * hands them the main window's settings by message. The heap goes along as the creation parameter,
 * and the field table is the first thing sent. A pane counts as usable while it has a record that
 * is Editable; one that fails this after its creation is destroyed again. The main window's frame
 * is taken off and put back through SavedStyleBits.
 */
#include "engine/objects/document/pane_windows.h"

#include "engine/core/engine_record.h"
#include "engine/layout/view/repaint.h"
#include "engine/storage/field_table.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/tool_pane_bar.h"
#include "support/window.h"

namespace qvrtc {
namespace {

constexpr DWORD kFrameStyles = WS_BORDER | WS_VSCROLL | WS_HSCROLL;

// The child starts with no size and without WS_VISIBLE, so it stays unseen until someone places
// and shows it.
HWND CreateChild(const EngineRecord& engine, const char* className, DWORD style, int id, void* parameter) {
    const auto instance = FromParam<HINSTANCE>(GetWindowLongA(engine.Window, GWL_HINSTANCE));
    return CreateWindowExA(0, className, "", WS_CHILD | style, 0, 0, 0, 0, engine.Window, ChildId(id),
                           instance, parameter);
}

void CopyPageSettings(const EngineRecord& engine, HWND pane) {
    Send(pane, SBM_SETDISPLAYONLY, engine.OptionFlags.DisplayOnly);
    Send(pane, SBM_SETDISPLAYONLYCARET, engine.OptionFlags.DisplayOnlyCaret);
    Send(pane, SBM_SETPAGEVIEW, engine.OptionFlags.PageView);
    // The unit goes ahead of the tab width, text area and margins, which are numbers in that unit.
    // The pairs are packed into 16 bits each.
    Send(pane, SBM_SETUNITS, engine.UnitsPerInch);
    Send(pane, SBM_SETDEFAULTTAB, engine.DefaultTab);
    Send(pane, SBM_SETTEXTAREA, 0, MAKELONG(engine.TextWidth, engine.TextHeight));
    Send(pane, SBM_SETMARGINS, 0, MAKELONG(engine.LeftMargin, engine.TopMargin));
    const POINT origin = WndGetViewOrigin(engine);
    Send(pane, SBM_SETVIEWORIGIN, 0, MAKELONG(origin.x, origin.y));
}

void CopyOptions(const EngineRecord& engine, HWND pane) {
    const ViewFlags& view = engine.ViewFlags;
    const OptionFlags& options = engine.OptionFlags;
    Send(pane, SBM_SETGRAYBACKGROUND, view.GreyBackground);
    Send(pane, SBM_SETFIELDNAMESVISIBLE, view.ShowFieldNames);
    Send(pane, SBM_SETFIELDSTATEBIT, options.FieldLocation);
    Send(pane, SBM_SETFIELDSVISIBLE, view.ShowFields);
    Send(pane, SBM_SETFIELDFRAMES, view.FieldFrames);
    Send(pane, SBM_SETSHOWHIDDENTEXT, view.ShowHidden);
    Send(pane, SBM_SETTABSVISIBLE, view.ShowTabs);
    Send(pane, SBM_SETRETURNSVISIBLE, view.ShowReturns);
    Send(pane, SBM_SETSPACESVISIBLE, view.ShowSpaces);
    Send(pane, SBM_SETDISPLAYBIT10, view.DisplayBit10);
    Send(pane, SBM_SETCUTONREPLACE, options.ReplacedToClipboard);
    Send(pane, SBM_SETSCROLLPOSBOX, engine.PaneFlags.ScrollPosBox);
    // Without a brush no colour has been chosen, and the pane keeps its own.
    if (engine.FieldBrush) Send(pane, SBM_SETFIELDBKCOLOR, 0, engine.FieldBrushColor);
    Send(pane, SBM_SETEDITPROTECTED, options.ProtectedEditable);
    Send(pane, SBM_SETSHOWHIDDENPARAS, options.ShowHiddenParas);
    // The cast keeps a mark above 127 from being sign-extended where char is signed: 0xB6 arrives
    // as 182, not as -74.
    Send(pane, SBM_SETPARAMARK, static_cast<unsigned char>(engine.ParaMark));
    Send(pane, SBM_SETPICTUREFRAMES, view.PictureFrames);
}

void PaneCopySettings(const EngineRecord& engine, HWND pane) {
    // The table must exist by now; CreateStore makes it well before a document's panes are
    // created.
    Send(pane, SBM_SHAREFIELDTABLE, engine.Store.Fields->ByteSize(), engine.Store.Fields.get());
    Send(pane, WM_SETREDRAW, FALSE);
    // Wrapping and redrawing stay off while the settings arrive one by one, and the real wrap
    // setting follows when the measures are in place. Settings are not edits, so the modified flag
    // is cleared last.
    Send(pane, SBM_SETWORDWRAP, FALSE);
    CopyPageSettings(engine, pane);
    CopyOptions(engine, pane);
    Send(pane, SBM_SETWORDWRAP, engine.ViewFlags.WordWrap);
    Send(pane, WM_SETREDRAW, TRUE);
    Send(pane, SBM_SETMODIFY, FALSE);
}

bool IsUsablePane(HWND pane) {
    const EngineRecord* record = pane ? EngineOf(pane) : nullptr;
    return record && record->StateFlags.Editable;
}

HWND CreatePane(const EngineRecord& engine, int id) {
    DWORD style = WS_CLIPSIBLINGS | kFrameStyles | SBS_SHAREDHEAP;
    if (engine.StateFlags2.BlackText) style |= SBS_BLACKTEXT;
    if (engine.OptionFlags.SendInputEvents) style |= SBS_NOTIFYINPUT;
    if (engine.OptionFlags.UndoOn) style |= SBS_UNDO;
    // SBS_SHAREDHEAP in the style goes with the heap pointer passed here as the creation
    // parameter.
    const HWND pane = CreateChild(engine, kEngineClass, style, id, engine.Heap.get());
    if (!pane) return nullptr;
    PaneCopySettings(engine, pane);
    // The messages above can lead to the document being replaced. A pane made for the old one is
    // destroyed before StopIfReplaced gets the chance to end this handler.
    if (IsUsablePane(pane) && !engine.IsReplaced()) return pane;
    DestroyWindow(pane);
    engine.StopIfReplaced();
    return nullptr;
}

} // namespace

bool IsPaneWindow(HWND window) {
    const int id = GetDlgCtrlID(window);
    return id == kHeaderPaneId || id == kFooterPaneId;
}

void PaneCreate(EngineRecord& engine) {
    engine.PaneSplit = -1;
    engine.HeaderHOffset = engine.FooterHOffset = 0;
    engine.HeaderPane = CreatePane(engine, kHeaderPaneId);
    engine.FooterPane = CreatePane(engine, kFooterPaneId);
    // A bar left over from the previous document is used again, as only the panes are made anew
    // each time.
    if (!IsWindow(engine.SizeBar))
        engine.SizeBar = CreateChild(engine, kPaneBarClass, WS_BORDER, kSizeBarId, nullptr);
    if (!PanesAreUsable(engine)) WndNotifyParent(engine, SBN_FAILED);
}

// A window that is not meant to have panes passes without a look at the handles.
bool PanesAreUsable(const EngineRecord& engine) {
    return !engine.PaneFlags.HasPanes || (IsUsablePane(engine.HeaderPane) && IsUsablePane(engine.FooterPane));
}

void PaneRemoveFrame(EngineRecord& engine) {
    const DWORD style = GetWindowLongA(engine.Window, GWL_STYLE);
    // Only the frame bits are kept, so a window that had a border and a vertical bar gets back
    // just those two.
    engine.SavedStyleBits = style & kFrameStyles;
    SetWindowStyle(engine.Window, style & ~kFrameStyles);
}

void PaneRestoreFrame(EngineRecord& engine) {
    // The saved bits are added to the present style, so that other style changes made in the
    // meantime survive.
    SetWindowStyle(engine.Window, GetWindowLongA(engine.Window, GWL_STYLE) | engine.SavedStyleBits);
    InvalidateRect(engine.Window, nullptr, TRUE);
    UpdateWindow(engine.Window);
    SetFocus(engine.Window);
}

} // namespace qvrtc
