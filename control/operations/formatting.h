// Character and paragraph formats of the selection, and the page margins.
#pragma once

#include "control/control_record.h"
#include "qvrtc/para_format.h"

namespace qvrtc {

Alignment RTC_GetAlignment(const ControlRecord& control);
void RTC_SetAlignment(const ControlRecord& control, Alignment alignment);
Spacing RTC_GetSpacing(const ControlRecord& control);
void RTC_SetSpacing(const ControlRecord& control, Spacing spacing);

bool RTC_GetStyleBit(const ControlRecord& control, BYTE bit);
bool RTC_SetTextStyle(const ControlRecord& control, BYTE style);
COLORREF RTC_GetTextColor(const ControlRecord& control);
bool RTC_SetTextColor(const ControlRecord& control, COLORREF color);

// An indent in document units: the right one from the right edge, the first line's from the left indent.
LONG RTC_GetParagraphSetting(const ControlRecord& control, TabKind indent);
bool RTC_SetParagraphSetting(const ControlRecord& control, TabKind indent, LONG value);

// The engine's margins. The left and top ones are kept out of the printer's unprintable border.
PageMargins RTC_GetMargins(const ControlRecord& control);
bool RTC_SetMargins(const ControlRecord& control, PageMargins margins);

// Makes the text as wide as the window, unless it does not wrap or is to keep its width.
void FitTextToWindow(ControlRecord& control);

} // namespace qvrtc
