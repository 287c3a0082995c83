#pragma once

#include "control/control_record.h"

#include <vector>

namespace qvrtc {

struct PageRange {
    LONG First;
    LONG Last;
};

// Reads a text such as "1,3-5,8" up to its first fault. No ranges at all stand for every page.
std::vector<PageRange> RTC_ParsePageRanges(const ControlRecord& control, const char* text);

} // namespace qvrtc
