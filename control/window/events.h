#pragma once

#include "control/control_record.h"

namespace qvrtc {

// Turns an SBN_ notification into the host's event, and gives the engine its answer.
LRESULT OnEngineNotification(ControlRecord& control, WORD code);

LRESULT RaiseFocusEvent(ControlRecord& control, bool gained);

} // namespace qvrtc
