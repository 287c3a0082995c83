// The control's properties, as scripts, the property messages and creation all reach them.
#pragma once

#include "control/control_record.h"

namespace qvrtc {

struct NumberProperty {
    VmType Type;
    ScriptField Field;
    LONG (*Get)(const ControlRecord& control);
    bool (*Set)(ControlRecord& control, LONG value);
};

struct TextProperty {
    ScriptField Field;
    const char* (*Get)(const ControlRecord& control);
    bool (*Set)(ControlRecord& control, const char* value);
};

extern const NumberProperty RTC_PropBackColor, RTC_PropFieldBackColor;
extern const NumberProperty RTC_PropFieldsVisible, RTC_PropFieldNamesVisible, RTC_PropPictureFrame;
extern const NumberProperty RTC_PropReturnsVisible, RTC_PropSpacesVisible, RTC_PropTabsVisible;
extern const NumberProperty RTC_PropRulerBar, RTC_PropTabBar, RTC_PropToolBar, RTC_PropHScrollBar,
    RTC_PropVScrollBar;
extern const NumberProperty RTC_PropMarginLeft, RTC_PropMarginRight, RTC_PropMarginTop, RTC_PropMarginBottom;
extern const NumberProperty RTC_PropDisplayOnly, RTC_PropHeaderFooter, RTC_PropModified, RTC_PropPopMenu;
extern const NumberProperty RTC_PropUndoDepth, RTC_PropUnit, RTC_PropWordWrap;
extern const TextProperty RTC_PropDocumentName, RTC_PropPointer;

// The property of an RTCP_ id, or null.
const NumberProperty* PropertyOfId(WPARAM id);

COLORREF RTC_HostColorToRGB(DWORD hostColor);

// The engine window's style, as the scroll bar and header properties ask for it.
DWORD EngineStyle(const ControlRecord& control);

} // namespace qvrtc
