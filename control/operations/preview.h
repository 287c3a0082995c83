// The print preview and the header and footer panes, either of which takes the place of the text.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

bool RTC_IsPreview(const ControlRecord& control);

// The preview shows the print margins and has the bars' room. Margins changed in it become the print margins.
bool RTC_Preview(ControlRecord& control, bool open);
void RTC_ShowHeadFoot(ControlRecord& control, bool shown);

// The preview can be closed without the control's asking. Then the bars and margins have yet to come back.
bool WasPreviewClosedByEngine(const ControlRecord& control);

} // namespace qvrtc
