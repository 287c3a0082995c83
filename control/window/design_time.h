// The control inside the host's painter. Outside design time the reports here do nothing.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

// Fills in as many of the painter's functions as can be found.
void RTC_LoadPainterFunctions(ControlRecord& control);

void ShowPainterStatus(const ControlRecord& control, UINT stringId);
void FocusPainter(const ControlRecord& control);
void RedoPainterView(const ControlRecord& control);

// Tells the painter what was clicked, through a ClickRecord on the control's parent.
void ReportPainterClick(const ControlRecord& control);

// Takes down this control's ClickRecord, which must not outlive its pool.
void WithdrawClickRecord(const ControlRecord& control);

} // namespace qvrtc
