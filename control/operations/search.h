// Searching. A match is selected; the answer is its length, 0 when there is none, or kRefused.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

struct SearchOptions {
    bool Forward = true;
    bool IgnoreCase = false;
    bool WholeWords = false;
    bool FromCaret = false; // else from the end of the document at which the direction starts
};

LONG RTC_Find(ControlRecord& control, const std::string& text, SearchOptions options);
LONG RTC_FindNext(const ControlRecord& control);

} // namespace qvrtc
