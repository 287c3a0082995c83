// Bringing the window, or the drawing target that stands in for it, up to date. Rectangles are logical.
#pragma once

#include "engine/core/edit_options.h"

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

enum class Erase { No, Yes };

// Both paint at once.
void WndRepaint(EngineRecord& engine, Erase erase = Erase::No);
void WndInvalidateRect(EngineRecord& engine, const RECT& rect, Erase erase = Erase::No);

// Makes `rect`, or the text rectangle, the DC's clip region.
void WndSetClipRect(EngineRecord& engine, HDC dc, const RECT* rect = nullptr);

// Moves the origin of the logical coordinates, which takes that much from the text rectangle.
void WndSetViewOrigin(EngineRecord& engine, POINT origin, Repaint repaint);
POINT WndGetViewOrigin(const EngineRecord& engine);

// Client to logical coordinates.
POINT WndDPtoLP(const EngineRecord& engine, POINT point);
bool WndPtInText(const EngineRecord& engine, POINT clientPoint);
// Where the mouse was when the current message was posted, in logical coordinates.
POINT WndGetMousePos(const EngineRecord& engine);

} // namespace qvrtc
