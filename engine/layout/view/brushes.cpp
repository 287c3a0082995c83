#include "engine/layout/view/brushes.h"

#include "engine/core/engine_record.h"
#include "support/window.h"

namespace qvrtc {
namespace {

Backdrop BackdropOf(HBRUSH brush) {
    LOGBRUSH description{BS_SOLID, RGB(0xFF, 0xFF, 0xFF)};
    GetObjectA(brush, sizeof description, &description);
    return {brush, description.lbColor};
}

Backdrop LightGray() {
    return {StockBrush(LTGRAY_BRUSH), kLightGray};
}

} // namespace

Backdrop WndGetBackBrush(EngineRecord& engine, HDC dc) {
    if (engine.ViewFlags.GreyBackground) return LightGray();
    const auto offered = Send<HBRUSH>(GetParent(engine.Window), kBackBrushRequest, dc, engine.Window);
    if (!offered) return BackdropOf(FromParam<HBRUSH>(GetClassLongA(engine.Window, GCL_HBRBACKGROUND)));

    // Text is drawn on a pure colour, so a dithered brush would not match it.
    const Backdrop wanted = BackdropOf(offered);
    const COLORREF nearest = GetNearestColor(dc, wanted.Color);
    if (nearest == wanted.Color || nearest == CLR_INVALID) return wanted;
    if (!engine.BackBrush || engine.BackBrushColor != nearest) {
        engine.BackBrush.Reset(CreateSolidBrush(nearest));
        engine.BackBrushColor = nearest;
    }
    return engine.BackBrush ? Backdrop{engine.BackBrush.Get(), nearest} : wanted;
}

Backdrop WndGetFieldBrush(EngineRecord& engine, HDC dc) {
    if (!engine.ViewFlags.ShowFields) return WndGetBackBrush(engine, dc);
    if (engine.ViewFlags.GreyBackground) return BackdropOf(StockBrush(WHITE_BRUSH));
    return engine.FieldBrush ? Backdrop{engine.FieldBrush.Get(), engine.FieldBrushColor} : LightGray();
}

void WndSetClassBrush(const EngineRecord& engine) {
    const HBRUSH brush = StockBrush(engine.ViewFlags.GreyBackground ? LTGRAY_BRUSH : WHITE_BRUSH);
    SetClassLongA(engine.Window, GCL_HBRBACKGROUND, ToParam(brush));
}

} // namespace qvrtc
