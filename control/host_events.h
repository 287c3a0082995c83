// Raising events: at the parent of a control that stands alone, or through the Gridsheet.
#pragma once

#include "control/control_record.h"

#include <initializer_list>

namespace qvrtc {

// Sends the parent an RTCN_ event and gives its reply.
LRESULT SendEventToParent(ControlRecord& control, WORD code, const EventArguments& arguments = {});

// The same for the events that only a control standing alone has; a hosted one gets 0.
LRESULT RaiseEvent(ControlRecord& control, WORD code, const EventArguments& arguments = {});

// Raises an RTCN_GS_ event and gives its answer.
LONG RaiseGridsheetEvent(const ControlRecord& control, int event, std::initializer_list<LONG> arguments = {});

} // namespace qvrtc
