#pragma once

#include "control/control_record.h"

namespace qvrtc {

// Turns an SBN_ notification into the host's event, and gives the engine its answer.
LRESULT OnEngineNotification(ControlRecord& control, WORD code);

LRESULT RaiseFocusGained(ControlRecord& control);
LRESULT RaiseFocusLost(ControlRecord& control);

} // namespace qvrtc
