// The engine messages that take more than a Send: those that answer with an address or a block.
#pragma once

#include "control/control_record.h"
#include "qvrtc/char_format.h"
#include "qvrtc/engine_blocks.h"
#include "qvrtc/engine_messages.h"
#include "qvrtc/engine_styles.h"
#include "support/global_memory.h"
#include "support/scope.h"
#include "support/window.h"

#include <optional>
#include <string>

namespace qvrtc {

template <class Result = LRESULT, class W = WPARAM, class L = LPARAM>
Result SendEngine(const ControlRecord& control, UINT message, W wParam = {}, L lParam = {}) {
    return Send<Result>(control.hwndEngine, message, wParam, lParam);
}

// Both count from 0.
struct TextPlace {
    LONG Line = 0;
    LONG Column = 0;

    auto operator<=>(const TextPlace&) const = default;
};

TextPlace CaretPlace(const ControlRecord& control);
std::optional<TextPlace> AnchorPlace(const ControlRecord& control); // empty without a selection
bool MoveCaret(const ControlRecord& control, TextPlace place);
// Puts the caret there and, with an anchor, marks the stretch between them.
void MarkSelection(const ControlRecord& control, std::optional<TextPlace> anchor, TextPlace caret);
LONG LineLength(const ControlRecord& control, LONG line);

// The input field at the caret, or 0.
FieldId FieldAtCaret(const ControlRecord& control);
bool IsCaretOnPicture(const ControlRecord& control);

// Closes an open field editor, which makes the engine refuse values, margins and pagination. False when the
// edit is not accepted and the editor stays.
bool CommitFieldEdit(const ControlRecord& control);

enum class FieldTextPart { Value = 0, Name = 1 };

// Empty when the engine does not know the field, or refuses.
std::optional<std::string> ReadField(const ControlRecord& control, FieldId id, FieldTextPart part);

// The panes are made anew with every document, so their handles cannot be kept.
PaneWindows Panes(const ControlRecord& control);
HWND EditingWindow(const ControlRecord& control);         // the body's window or the active pane
bool SelectPane(const ControlRecord& control, Pane pane); // false when the control has no such pane

enum class FontVariant { Printer, Screen };

// The character format at the caret of the active pane.
std::optional<CharFormat> CaretFormat(const ControlRecord& control, FontVariant variant);
FontVariant CaretFontVariant(const ControlRecord& control); // the one that the font was chosen as

// A TabList of the caret's paragraph; empty when the engine refuses.
GlobalBlock CaretParagraphFormat(const ControlRecord& control);

struct PagePosition {
    LONG Page = 0; // from 0
    LONG Count = 0;
};

// The engine tells no more pages than a word holds, and a print job can name no more.
inline constexpr LONG kMostPages = 0xFFFF;

PagePosition CaretPagePosition(const ControlRecord& control);
PagePosition Paginate(const ControlRecord& control);

// Holds back the engine's painting. The brackets do not nest: the first one to end resumes it.
class RedrawSuspended : Pinned {
public:
    explicit RedrawSuspended(const ControlRecord& control) : control_(control) {
        SendEngine(control, WM_SETREDRAW, FALSE);
    }
    ~RedrawSuspended() { SendEngine(control_, WM_SETREDRAW, TRUE); }

private:
    const ControlRecord& control_;
};

// Repaints a window at once. A null handle is ignored, where Windows would take it for the whole screen.
void RepaintNow(HWND window);
void RTC_Refresh(const ControlRecord& control); // the active pane

void FocusEngine(const ControlRecord& control);

} // namespace qvrtc
