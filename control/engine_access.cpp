/*
 * Turns the engine's raw answers into typed places, formats, pages and pane handles. Most messages
 * go to the engine's main window, but those about the character format go to the active pane,
 * which EditingWindow looks up on each call. No answer is cached, so it holds for the moment of
 * the call. A refusal comes back as an empty value, false or zeros.
 */
#include "control/engine_access.h"

#include <algorithm>
#include <limits>

namespace qvrtc {
namespace {

constexpr WORD kPictureRunType = 6;

// The engine answers with the address of a pair, or null for none; the values are copied out at
// once, so callers never hold that address.
std::optional<TextPlace> AskPlace(const ControlRecord& control, UINT message) {
    const auto* pair = SendEngine<const ResultPair*>(control, message);
    if (!pair) return std::nullopt;
    return TextPlace{static_cast<LONG>(pair->Line), LOWORD(pair->Column)};
}

} // namespace

TextPlace CaretPlace(const ControlRecord& control) {
    return AskPlace(control, SBM_GETCARETPOS).value_or(TextPlace{});
}

std::optional<TextPlace> AnchorPlace(const ControlRecord& control) {
    return AskPlace(control, SBM_GETSELSTART);
}

bool MoveCaret(const ControlRecord& control, TextPlace place) {
    // A column beyond 32767 is cut to that, the most a SHORT holds; the line is passed as it is.
    const LONG column = std::min<LONG>(place.Column, std::numeric_limits<SHORT>::max());
    return SendEngine<bool>(control, SBM_SETCARETPOS, column, place.Line);
}

// The engine marks from the caret to a target without moving the caret: a column on a line below, a count
// back from the end of a line above, or a count of bytes on the caret's own line.
void MarkSelection(const ControlRecord& control, std::optional<TextPlace> anchor, TextPlace caret) {
    MoveCaret(control, caret);
    if (!anchor || *anchor == caret) return;
    const LONG lines = anchor->Line - caret.Line;
    const LONG column = lines == 0  ? anchor->Column - caret.Column
                        : lines > 0 ? anchor->Column
                                    : anchor->Column - LineLength(control, anchor->Line);
    SendEngine(control, SBM_EXTENDSEL, column, lines);
}

LONG LineLength(const ControlRecord& control, LONG line) {
    return SendEngine(control, SBM_LINELENGTH, 0, line);
}

FieldId FieldAtCaret(const ControlRecord& control) {
    const auto runType = SendEngine<WORD>(control, SBM_GETCARETRUNTYPE);
    // Field ids share one range of numbers with the run types; anything below the first id is an
    // ordinary run and gives 0.
    return runType >= kFirstFieldId ? runType : 0;
}

bool IsCaretOnPicture(const ControlRecord& control) {
    return SendEngine<WORD>(control, SBM_GETCARETRUNTYPE) == kPictureRunType;
}

bool CommitFieldEdit(const ControlRecord& control) {
    return SendEngine<bool>(control, SBM_COMMITFIELDEDIT, TRUE);
}

std::optional<std::string> ReadField(const ControlRecord& control, FieldId id, FieldTextPart part) {
    // Runs after the returned string has been built, so the text is copied while the field is
    // still locked. It is sent even when the lock gave null.
    const ScopeExit unlock([&] { SendEngine(control, SBM_UNLOCKFIELD, id); });
    const auto* text = SendEngine<const char*>(control, SBM_LOCKFIELD, id, part);
    return text ? std::optional<std::string>(text) : std::nullopt;
}

PaneWindows Panes(const ControlRecord& control) {
    PaneWindows panes{};
    SendEngine(control, SBM_GETPANES, 0, &panes);
    return panes;
}

HWND EditingWindow(const ControlRecord& control) {
    const auto pane = SendEngine<Pane>(control, SBM_GETACTIVEPANE);
    // The body needs no question about panes; its window is already in the record.
    if (pane == Pane::Body) return control.hwndEngine;
    const PaneWindows panes = Panes(control);
    return pane == Pane::Header ? panes.Header : panes.Footer;
}

bool SelectPane(const ControlRecord& control, Pane pane) {
    const PaneWindows panes = Panes(control);
    // The body is not tested, as it needs no pane of its own.
    if ((pane == Pane::Header && !panes.Header) || (pane == Pane::Footer && !panes.Footer)) return false;
    SendEngine(control, SBM_SETACTIVEPANE, pane);
    return true;
}

std::optional<CharFormat> CaretFormat(const ControlRecord& control, FontVariant variant) {
    CharFormat format{};
    const UINT message = variant == FontVariant::Screen ? SBM_GETSCREENFACENAME : SBM_GETFONTENTRY;
    if (!Send(EditingWindow(control), message, kCaretEntry, &format)) return std::nullopt;
    return format;
}

FontVariant CaretFontVariant(const ControlRecord& control) {
    return Send(EditingWindow(control), SBM_GETFONTPIXELFLAG, kCaretEntry) ? FontVariant::Screen
                                                                           : FontVariant::Printer;
}

GlobalBlock CaretParagraphFormat(const ControlRecord& control) {
    HGLOBAL list = nullptr;
    SendEngine(control, SBM_GETPARAFORMAT, 0, &list);
    // The block takes over the handle and frees it. If the engine leaves the list null, the block
    // is empty.
    return GlobalBlock(list);
}

// Past the most pages, the caret stands on the last that can be told.
PagePosition CaretPagePosition(const ControlRecord& control) {
    const LRESULT position = SendEngine(control, SBM_GETPAGEPOS);
    const LONG count = HIWORD(position);
    // The low word is the page and the high word the count: 3 and 12 give page 3 of 12. The page
    // is held to count - 1, and to 0 when the count is 0.
    return {std::min<LONG>(LOWORD(position), std::max<LONG>(count - 1, 0)), count};
}

PagePosition Paginate(const ControlRecord& control) {
    // Must come before the question, so that the count is that of the new layout.
    SendEngine(control, SBM_PAGINATE);
    return CaretPagePosition(control);
}

void RepaintNow(HWND window) {
    if (!window) return;
    InvalidateRect(window, nullptr, TRUE);
    // Sends the paint before returning; invalidating alone would leave it until the message queue
    // is empty.
    UpdateWindow(window);
}

void RTC_Refresh(const ControlRecord& control) {
    RepaintNow(EditingWindow(control));
}

void FocusEngine(const ControlRecord& control) {
    // SetFocus with null would take the keyboard from every window of the thread.
    if (control.hwndEngine) SetFocus(control.hwndEngine);
}

} // namespace qvrtc
