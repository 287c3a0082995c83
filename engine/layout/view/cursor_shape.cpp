#include "engine/layout/view/cursor_shape.h"

#include "engine/core/engine_record.h"
#include "engine/layout/view/object_frame.h"
#include "resources/art_ids.h"
#include "support/module.h"
#include "support/window.h"

#include <utility>

namespace qvrtc {
namespace {

HCURSOR Arrow() {
    return LoadCursorA(nullptr, IDC_ARROW);
}

HCURSOR FrameCursor(FrameHitCode hit) {
    const auto own = [](int id) { return LoadCursorA(ModuleInstance(), MAKEINTRESOURCEA(id)); };
    switch (hit) {
    case FrameHitCode::Top:
    case FrameHitCode::Bottom: return own(IDCUR_SIZE_HEIGHT);
    case FrameHitCode::Right:
    case FrameHitCode::Left: return own(IDCUR_SIZE_WIDTH);
    case FrameHitCode::TopRight:
    case FrameHitCode::BottomLeft: return own(IDCUR_SIZE_RISING);
    case FrameHitCode::BottomRight:
    case FrameHitCode::TopLeft: return own(IDCUR_SIZE_FALLING);
    case FrameHitCode::Centre: return own(IDCUR_SIZE_ALL);
    default: return Arrow();
    }
}

HCURSOR CursorAt(EngineRecord& engine, POINT point) {
    const auto hit = static_cast<FrameHitCode>(engine.FrameHandleHit);
    if (engine.StateFlags2.ObjectFrameShown && hit != FrameHitCode::Outside) return FrameCursor(hit);
    if (engine.OptionFlags.DisplayOnly) return Arrow();
    if (point.x < 0 && engine.AltCursor) return engine.AltCursor;
    if (!engine.TextCursor) engine.TextCursor = Arrow();
    return engine.TextCursor;
}

} // namespace

void WndSetCursorShape(EngineRecord& engine, POINT point) {
    SetClassLongA(engine.Window, GCL_HCURSOR, ToParam(CursorAt(engine, point)));
}

HCURSOR WndSetTextCursor(EngineRecord& engine, HCURSOR cursor) {
    const HCURSOR previous = std::exchange(engine.TextCursor, cursor);
    return engine.StateFlags.ClassCursorChanged ? std::exchange(engine.SavedClassCursor, cursor) : previous;
}

} // namespace qvrtc
