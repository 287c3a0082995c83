// The options whose setting takes more than storing a value.
#pragma once

#include <windows.h>

namespace qvrtc {

struct EngineRecord;
struct StatusLayout;

void WndSetGrayBackground(EngineRecord& engine, bool on);
void WndSetBackgroundBitmap(EngineRecord& engine, HBITMAP bitmap); // copied; null removes it
void WndSetFieldColor(EngineRecord& engine, COLORREF color);
COLORREF WndGetFieldColor(const EngineRecord& engine);

void WndSetFieldFrames(EngineRecord& engine, bool on);
void WndSetShowHidden(EngineRecord& engine, bool on);

// Control characters are refused.
void WndSetParaMark(EngineRecord& engine, unsigned char mark);

void WndSetDisplayOnly(EngineRecord& engine, bool on);
void WndSetDisplayOnlyCaret(EngineRecord& engine, bool on);

// These two mean something in a field editor only.
void WndSetFitWidth(EngineRecord& engine, bool on);
void WndSetFitHeight(EngineRecord& engine, bool on);

// Hand a scroll bar to the parent, or take it back.
void WndSetParentHScroll(EngineRecord& engine, bool on);
void WndSetParentVScroll(EngineRecord& engine, bool on);

void WndSetStatusWindow(EngineRecord& engine, HWND window, const StatusLayout* layout);

} // namespace qvrtc
