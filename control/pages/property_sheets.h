// The modal property sheets. Each answers true when it was closed with OK or a page applied its values.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

bool RTC_GeneralSheet(ControlRecord& control);
bool RTC_InputFieldSheet(ControlRecord& control, FieldId id);
bool RTC_ComputeSheet(ControlRecord& control, FieldId id); // 0 for a new computed field
bool RTC_SelectedTextSheet(ControlRecord& control);
bool RTC_BitmapSheet(ControlRecord& control);

} // namespace qvrtc
