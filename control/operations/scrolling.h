// Scrolling the view, and stepping through the rows of a bound Gridsheet.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

void RTC_ScrollLines(const ControlRecord& control, int lines); // up when negative
void ScrollToTop(const ControlRecord& control);

// Paging runs on into the neighbouring row. The answer is the current row, or 1 when not bound.
LONG RTC_ScrollNextPage(ControlRecord& control);
LONG RTC_ScrollPriorPage(ControlRecord& control);

// The answer is the current row, or kRefused when not bound.
LONG RTC_ScrollNextRow(ControlRecord& control);
LONG RTC_ScrollPriorRow(ControlRecord& control);

// Row 0 counts as the first, a row past the last as the last.
bool RTC_ScrollToRow(ControlRecord& control, LONG row);

} // namespace qvrtc
