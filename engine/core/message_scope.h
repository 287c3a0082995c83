#pragma once

#include "engine/core/engine_record.h"

#include <utility>

namespace qvrtc {

// The parent may destroy the window while it handles any notification. The handlers on the stack then still
// have their record, which goes when the outermost of them has returned.
class MessageScope : Pinned {
public:
    explicit MessageScope(EngineRecord& engine)
        : engine_(engine), outerSerial_(std::exchange(engine.HandlerSerial, engine.DocumentSerial)) {
        ++engine_.MessageDepth;
    }
    ~MessageScope() {
        engine_.HandlerSerial = outerSerial_;
        if (--engine_.MessageDepth > 0) return;
        engine_.AcceptReplacement();
        engine_.Retired.clear();
        if (!engine_.Destroyed) return;
        PrnReleaseDevice(engine_);
        delete &engine_;
    }

private:
    EngineRecord& engine_;
    unsigned outerSerial_;
};

} // namespace qvrtc
