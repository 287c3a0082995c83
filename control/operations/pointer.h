// The mouse pointer over the text, chosen by the name that scripts know it by.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

// A null or unknown name shows the arrow.
void RTC_SetPointer(ControlRecord& control, const char* name);

// Shows the stored pointer again, where the engine may have put its own back.
void ApplyPointer(const ControlRecord& control);

} // namespace qvrtc
