// Showing what was copied in a clipboard viewer. A hidden engine window, the viewer child, holds a copy of
// it, paints into the viewer's DC and works the viewer's scroll bars.
#pragma once

#include <windows.h>

#include <span>

namespace qvrtc {

struct EngineRecord;

// WM_ASKCBFORMATNAME.
void ClipViewerFormatName(std::span<char> buffer);

// WM_SIZECLIPBOARD, whose block holds a RECT, and WM_PAINTCLIPBOARD, whose block holds a PAINTSTRUCT.
void ClipViewerSize(EngineRecord& engine, HWND viewer, HGLOBAL rectBlock);
void ClipViewerPaint(EngineRecord& engine, HWND viewer, HGLOBAL paintBlock);

// `message` is WM_VSCROLL or WM_HSCROLL; `request` has the scroll code and position.
void ClipViewerScroll(EngineRecord& engine, HWND viewer, UINT message, LPARAM request);

// A notification from the viewer child.
LRESULT ClipViewerOnCommand(EngineRecord& engine, WORD code);

void ClipViewerDestroy(EngineRecord& engine);

} // namespace qvrtc
