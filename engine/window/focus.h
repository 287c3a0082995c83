#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;

// While the panes, the field editor or the preview cover the text, the focus is passed on to them.
void WndOnSetFocus(EngineRecord& engine, WPARAM wParam, LPARAM lParam);
void WndOnKillFocus(EngineRecord& engine, WPARAM wParam, LPARAM lParam);

LRESULT WndOnMouseActivate(EngineRecord& engine, HWND topLevel, LPARAM lParam);

} // namespace qvrtc
