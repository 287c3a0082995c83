// The icon bar, ruler and tab bar above the text: showing them, and keeping them in step with the caret.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

// Each creates or destroys its window, and lays the children out again.
void ShowIconBar(ControlRecord& control, bool shown);
void ShowRuler(ControlRecord& control, bool shown);
void ShowTabBar(ControlRecord& control, bool shown);

void RTC_LayoutChildren(const ControlRecord& control);

// Follows an engine notification that reports a change at the caret; any other is ignored.
void RefreshToolBars(const ControlRecord& control, WORD notification);

// Shows the whole state at the caret anew.
void ResetToolBars(const ControlRecord& control);

} // namespace qvrtc
