// The print preview: a window over the engine's own that shows the caret's page as it will print.
#pragma once

#include "qvrtc/print_blocks.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// SBM_TOGGLEPREVIEW and SBM_PREVIEW.
bool PreviewToggle(EngineRecord& engine, PreviewParams params = {});

// These do nothing while no preview is open: after a change of the document, and of the paper.
void PreviewRepaint(const EngineRecord& engine);
void PreviewRelayout(const EngineRecord& engine);

extern "C" LRESULT CALLBACK SBPreviewWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
extern "C" LRESULT CALLBACK SBPreviewMonitorWndFn(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
extern "C" INT_PTR CALLBACK SBPreviewPanelWndFn(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
extern "C" LRESULT CALLBACK SBPreviewEditWndFn(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace qvrtc
