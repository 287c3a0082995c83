// The bracket around long operations: inside it nothing is painted or scrolled and notifications of changes
// at the caret are held. It does not nest: the first end closes it.
#pragma once

#include "engine/core/edit_options.h"

namespace qvrtc {

struct EngineRecord;

enum class Batch { Begin, End };

void WndBatchUpdate(EngineRecord& engine, Batch step);

// A batch update during which the window can go on showing its present picture (SBM_SNAPSHOT).
enum class KeepImage { No, Yes };
void WndFreeze(EngineRecord& engine, KeepImage keepImage);
void WndThaw(EngineRecord& engine, Repaint repaint);

// Moves the caret line up when the lines above it no longer fill the view above it.
void WndCorrectCaretY(EngineRecord& engine);

// SBN_HSCROLL: the text has moved `dx` pixels to the right.
void WndNotifyHScroll(EngineRecord& engine, int dx);

// When HOffset is no longer `oldHOffset`: SBN_HSCROLL with the difference, and the bar brought in step.
void WndReportHScroll(EngineRecord& engine, int oldHOffset);

// After a jump of the caret: repaints, then brings ruler, scroll bars and status in step. Inside a batch
// update it does nothing.
void WndRefreshView(EngineRecord& engine, int oldHOffset);

} // namespace qvrtc
