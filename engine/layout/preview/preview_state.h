// What the preview window, its panel and its page display share.
#pragma once

#include "engine/core/message_scope.h"
#include "qvrtc/engine_blocks.h"
#include "qvrtc/print_blocks.h"

#include <array>
#include <exception>
#include <memory>

namespace qvrtc {

// The window longs of the preview window and of the page display.
inline constexpr int kPreviewEngineSlot = 0;
inline constexpr int kPreviewStateSlot = 4;

// Messages of the preview window.
inline constexpr UINT kPreviewFocusPageNumber = WM_USER;
inline constexpr UINT kPreviewRepaintPage = WM_USER + 1;

// In document units.
struct PaperLayout {
    int Width = 0, Height = 0;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct PreviewState {
    explicit PreviewState(EngineRecord& engine) : Engine(engine) {}

    EngineRecord& Engine;
    std::shared_ptr<PreviewState> Self; // the preview window's share, until it is destroyed
    HWND PanelWnd = nullptr;
    HWND MonitorWnd = nullptr;
    Font PanelFont;
    std::array<Bitmap, 4> Bitmaps; // of the two page buttons, enabled and disabled
    PaperLayout Paper;             // as the panel shows it
    bool Relayout = true;          // the panel has to be filled anew
    PaneWindows Panes{};
    PreviewRenderProc RenderHook = nullptr;
};

// Handles a message of one of the three windows as the engine handles its own: the parent may close the
// preview or destroy the engine during any notification, and both records last until the handler is done.
void PreviewHandle(PreviewState* state, auto handler) {
    if (!state || !state->Self) return;
    const MessageScope scope(state->Engine);
    const std::shared_ptr<PreviewState> share = state->Self;
    try {
        handler(*state);
    } catch (const std::exception&) {
        if (!state->Engine.IsReplaced()) WndNotifyEvent(state->Engine, SBN_FAILED, 0, 0);
    }
}

// Creates the panel in the preview window.
void PreviewCreatePanel(PreviewState& state, HWND preview);

// Brings the panel in line with the document and the caret's page.
void PreviewUpdatePanel(PreviewState& state);

} // namespace qvrtc
