#include "control/operations/selection.h"

#include "control/engine_access.h"
#include "control/operations/binding.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qvrtc {
namespace {

constexpr int kCaretArguments = 2;

} // namespace

LONG RTC_GetLineCount(const ControlRecord& control) {
    return SendEngine(control, SBM_GETLINECOUNT);
}

LONG RTC_GetCaretLine(const ControlRecord& control) {
    return CaretPlace(control).Line + 1;
}

LONG RTC_GetCaretColumn(const ControlRecord& control) {
    return CaretPlace(control).Column + 1;
}

LONG RTC_GetCaretLineLength(const ControlRecord& control) {
    return LineLength(control, CaretPlace(control).Line);
}

std::string RTC_GetCaretLineText(const ControlRecord& control) {
    std::string text(std::max<LONG>(RTC_GetCaretLineLength(control), 0), '\0');
    SendEngine(control, SBM_GETCARETLINE, text.size() + 1, text.data());
    text.resize(std::strlen(text.c_str()));
    return text;
}

LONG RTC_GetCaretPage(const ControlRecord& control) {
    return Paginate(control).Page + 1;
}

LONG RTC_GetPageCount(const ControlRecord& control) {
    return PagesOfAllRows(control, Paginate(control).Count);
}

LONG RTC_GetCurrentPage(const ControlRecord& control) {
    const PagePosition position = Paginate(control);
    if (!control.sharedGridsheet) return position.Page;
    return PagesOfEarlierRows(control, position.Count) + position.Page + 1;
}

std::string SelectedText(const ControlRecord& control) {
    HGLOBAL text = nullptr;
    if (!SendEngine(control, SBM_GETSELTEXT, 0, &text)) return {};
    return GlobalText(GlobalBlock(text).Get());
}

std::string RTC_GetSelText(const ControlRecord& control) {
    const std::string text = SelectedText(control);
    const int size = static_cast<int>(text.size()) + 1;
    std::string converted(size, '\0');
    VmConvertText(text.c_str(), size, converted.data(), size, 1, 0);
    converted.resize(std::strlen(converted.c_str()));
    return converted;
}

LONG RTC_GetSelLength(const ControlRecord& control) {
    return std::ssize(SelectedText(control));
}

LONG RTC_GetSelStart(const ControlRecord& control) {
    return AnchorPlace(control).value_or(CaretPlace(control)).Column + 1;
}

ScriptRange RTC_GetPosition(const ControlRecord& control, int argumentCount) {
    const TextPlace caret = CaretPlace(control);
    const std::optional<TextPlace> anchor = AnchorPlace(control);
    if (argumentCount == kCaretArguments || !anchor) return {caret.Line + 1, caret.Column + 1};

    // The later end lies behind its last character, so that its column is already that character's number.
    ScriptRange range{anchor->Line + 1, anchor->Column, caret.Line + 1, caret.Column};
    ++(caret < *anchor ? range.EndColumn : range.Column);
    return range;
}

bool RTC_SetCaretPos(const ControlRecord& control, LONG column, LONG line) {
    return MoveCaret(control, {line - 1, column - 1});
}

void ClearSelection(const ControlRecord& control) {
    SendEngine(control, SBM_EXTENDSEL, 0, 0);
}

LONG RTC_ExtendSel(const ControlRecord& control, LONG column, LONG linesDown) {
    FocusEngine(control);
    SendEngine(control, SBM_EXTENDSEL, std::min<LONG>(column, std::numeric_limits<SHORT>::max()), linesDown);
    return RTC_GetSelLength(control);
}

LONG RTC_SelectAll(const ControlRecord& control) {
    FocusEngine(control);
    return SendEngine(control, SBM_SELECTALL) ? SendEngine(control, WM_GETTEXTLENGTH) : kRefused;
}

LONG RTC_SelectLine(const ControlRecord& control) {
    FocusEngine(control);
    MoveCaret(control, {CaretPlace(control).Line, 0});
    const LONG length = RTC_GetCaretLineLength(control);
    SendEngine(control, SBM_EXTENDSEL, length, 0);
    return length;
}

LONG RTC_SelectWord(const ControlRecord& control) {
    FocusEngine(control);
    return SendEngine(control, SBM_SELECTWORD) ? RTC_GetSelLength(control) : kRefused;
}

LONG SelectRange(const ControlRecord& control, ScriptRange range) {
    const LONG lines = RTC_GetLineCount(control);
    const TextPlace from{std::min(range.Line, lines), range.Column};
    const TextPlace to{std::min(range.EndLine, lines), range.EndColumn};
    if (from.Line < 1 || from.Column < 1) return kRefused;
    if (to == TextPlace{}) return OneOrRefused(RTC_SetCaretPos(control, from.Column, from.Line));
    if (to.Line < 1 || to.Column < 1) return kRefused;

    const auto [first, last] = std::minmax(from, to);
    if (!RTC_SetCaretPos(control, first.Column, first.Line)) return kRefused;
    if (first.Line == last.Line) return RTC_ExtendSel(control, last.Column - first.Column + 1, 0);
    return RTC_ExtendSel(control, last.Column, last.Line - first.Line);
}

} // namespace qvrtc
