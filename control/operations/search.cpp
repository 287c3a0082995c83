#include "control/operations/search.h"

#include "control/engine_access.h"
#include "control/operations/selection.h"
#include "qvrtc/engine_editing.h"

namespace qvrtc {
namespace {

LONG Search(const ControlRecord& control, WPARAM flags, std::string text) {
    const auto answer = SendEngine<FindResult>(control, SBM_FINDREPLACE, flags, text.c_str());
    if (answer == FindResult::NotFound) return 0;
    return answer == FindResult::Found ? RTC_GetSelLength(control) : kRefused;
}

} // namespace

LONG RTC_Find(ControlRecord& control, const std::string& text, SearchOptions options) {
    control.lastFindText = text;
    control.findFlags = (options.Forward ? 0 : kFindBackward) | (options.IgnoreCase ? kFindIgnoreCase : 0) |
                        (options.WholeWords ? kFindWholeWords : 0) | (options.FromCaret ? kFindFromCaret : 0);
    return Search(control, control.findFlags | kFindNewSearch, text);
}

LONG RTC_FindNext(const ControlRecord& control) {
    return control.lastFindText.empty() ? kRefused : Search(control, control.findFlags, control.lastFindText);
}

} // namespace qvrtc
