#pragma once

#include "host/vm/diagnostics.h"

namespace qvrtc {

// Counts one use of a service, and tells whether a test has asked for it to fail.
bool FaultStrikes(VmFault fault);

} // namespace qvrtc
