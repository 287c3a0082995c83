// The two ends of a control window's life.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

// On failure nothing is left behind.
bool RTC_OnCreate(HWND window, const CREATESTRUCTA& creation);

// The record itself stays until the last one who works on it lets go.
void TearDown(ControlRecord& control);

} // namespace qvrtc
