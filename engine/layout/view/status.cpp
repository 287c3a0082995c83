/*
 * Shows progress and the caret's page, line and column. With both a status window and a layout in
 * the record, text is drawn straight into that window's fields; otherwise the parent is notified
 * instead. A progress object sends its prefix and percentages through the same text function that
 * callers may use directly.
 */
#include "engine/layout/view/status.h"

#include "engine/core/engine_record.h"
#include "support/module.h"
#include "support/window.h"

#include <algorithm>

namespace qvrtc {
namespace {

bool HasStatusWindow(const EngineRecord& engine) {
    return engine.StatusWnd && engine.StatusLayout;
}

// The text covers the whole field, so an empty one clears it.
void DrawField(HWND window, const StatusField& field, std::string_view text) {
    if (field.Hidden) return;
    const WindowDC dc(window);
    const SavedDC saved(dc);
    LOGBRUSH background{};
    // GetObjectA fails when the class background is a system colour index or null rather than a
    // brush; the DC then keeps the background colour it has.
    if (GetObjectA(FromParam<HBRUSH>(GetClassLongA(window, GCL_HBRBACKGROUND)), sizeof background,
                   &background))
        SetBkColor(dc, background.lbColor);
    if (field.Font) SelectObject(dc, field.Font);
    const RECT rect = field.Rect;
    ExtTextOutA(dc, rect.left, rect.top, ETO_OPAQUE | ETO_CLIPPED, &rect, text.data(), text.size(), nullptr);
}

} // namespace

StatusProgress::StatusProgress(EngineRecord& engine, UINT prefixId)
    : engine_(engine), prefix_(LoadText(prefixId)) {
    // In the status window only the prefix appears at first. As shown_ is 0 either way, Advance
    // draws nothing until the percentage leaves 0.
    if (HasStatusWindow(engine))
        StatusShowProgressText(engine, prefix_);
    else
        ShowPercent(0);
}

StatusProgress::~StatusProgress() {
    if (HasStatusWindow(engine_))
        StatusShowProgressText(engine_, "");
    else
        WndClearStatusText(engine_);
}

void StatusProgress::ShowPercent(unsigned percent) {
    shown_ = percent;
    StatusShowProgressText(engine_, prefix_ + std::to_string(percent) + "%");
}

void StatusProgress::Advance(std::int64_t done, std::int64_t total) {
    if (total <= 0) return;
    // 50 of 200 gives 25; 300 of 200 comes to 150 and is held at 100, and a negative count at 0.
    const auto percent = static_cast<unsigned>(std::clamp<std::int64_t>(done * 100 / total, 0, 100));
    if (percent != shown_) ShowPercent(percent);
}

void StatusShowProgressText(EngineRecord& engine, std::string_view text) {
    if (HasStatusWindow(engine))
        DrawField(engine.StatusWnd, engine.StatusLayout->Progress, text);
    else
        WndNotifyStatusText(engine, text);
}

void StatusShowPosition(EngineRecord& engine) {
    if (!engine.StateFlags.ScreenValid && !engine.PreviewWnd) return;
    if (!HasStatusWindow(engine)) {
        WndNotifyParent(engine, SBN_POSITION);
        return;
    }
    const StatusLayout& layout = *engine.StatusLayout;
    DrawField(engine.StatusWnd, layout.Page, std::to_string(engine.CaretPage));
    DrawField(engine.StatusWnd, layout.Line, std::to_string(engine.CaretLineNo));
    DrawField(engine.StatusWnd, layout.Column, std::to_string(engine.CaretColumn));
}

} // namespace qvrtc
