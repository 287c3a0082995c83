#pragma once

#include "engine/core/engine_record.h"
#include "qvrtc/rtf_messages.h"
#include "support/module.h"
#include "support/window.h"

namespace qvrtc {

// The hidden window that serves one read or write. Empty when it cannot be made.
inline OwnedWindow RtfCreateConverter(const EngineRecord& engine) {
    return OwnedWindow(CreateWindowExA(0, kRtfConverterClass, "", WS_CHILD, 0, 0, 0, 0, engine.Window,
                                       ChildId(kRtfConverterId), ModuleInstance(), nullptr));
}

} // namespace qvrtc
