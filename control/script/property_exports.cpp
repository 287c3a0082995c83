// The properties that scripts read and write, each as a pair of exports.
#include "control/operations/properties.h"
#include "control/script/method_call.h"

namespace qvrtc {
namespace {

constexpr std::size_t kTextPropertyBlock = 256; // the least that a host is promised

int Get(MethodCall call, const NumberProperty& property) {
    return call.Answer({{property.Type, 0}}, property.Get);
}

// With a window there is always a text, if only an empty one.
int Get(MethodCall call, const TextProperty& property) {
    if (!call.CanRun()) return call.SetResult(kNoText, call.IsNull());
    const ControlRef control = RTC_GetRecord(call.Window());
    return call.SetResult(call.TextValue(control ? property.Get(*control) : "", kTextPropertyBlock), false);
}

template <class Property, class Value>
int Apply(const MethodCall& call, const Property& property, Value value) {
    return call.Answer({kIntFailure},
                       [&](ControlRecord& control) { return property.Set(control, value) ? 0 : kRefused; });
}

// Until there is a window the value waits in the script object, from which the host fills the creation block.
int Set(MethodCall call, const NumberProperty& property) {
    const LONG value = property.Type == VmType::Long  ? call.Long()
                       : property.Type == VmType::Int ? call.Int()
                                                      : call.Enumerated();
    if (call.Window() || property.Field == ScriptField::None) return Apply(call, property, value);
    call.StoreField(property.Field, property.Type, value);
    return kCallDone;
}

int Set(MethodCall call, const TextProperty& property) {
    const char* value = call.Text();
    if (call.Window()) return Apply(call, property, value);
    call.StoreField(property.Field, value);
    return kCallDone;
}

} // namespace

#define EXPORT_PROPERTY(Name, property)                                                                      \
    extern "C" int WINAPI rtc_attr##Name##Get(VmCallFrame* frame, int count) {                               \
        return Get(MethodCall(frame, count), property);                                                      \
    }                                                                                                        \
    extern "C" int WINAPI rtc_attr##Name##Set(VmCallFrame* frame, int count) {                               \
        return Set(MethodCall(frame, count), property);                                                      \
    }

EXPORT_PROPERTY(BackColor, RTC_PropBackColor)
EXPORT_PROPERTY(DisplayOnly, RTC_PropDisplayOnly)
EXPORT_PROPERTY(DocumentName, RTC_PropDocumentName)
EXPORT_PROPERTY(HeaderFooter, RTC_PropHeaderFooter)
EXPORT_PROPERTY(HScrollBar, RTC_PropHScrollBar)
EXPORT_PROPERTY(InputFieldBackColor, RTC_PropFieldBackColor)
EXPORT_PROPERTY(InputFieldNamesVisible, RTC_PropFieldNamesVisible)
EXPORT_PROPERTY(InputFieldsVisible, RTC_PropFieldsVisible)
EXPORT_PROPERTY(MarginBottom, RTC_PropMarginBottom)
EXPORT_PROPERTY(MarginLeft, RTC_PropMarginLeft)
EXPORT_PROPERTY(MarginRight, RTC_PropMarginRight)
EXPORT_PROPERTY(MarginTop, RTC_PropMarginTop)
EXPORT_PROPERTY(Modified, RTC_PropModified)
EXPORT_PROPERTY(PictureFrame, RTC_PropPictureFrame)
EXPORT_PROPERTY(Pointer, RTC_PropPointer)
EXPORT_PROPERTY(PopMenu, RTC_PropPopMenu)
EXPORT_PROPERTY(ReturnsVisible, RTC_PropReturnsVisible)
EXPORT_PROPERTY(RulerBar, RTC_PropRulerBar)
EXPORT_PROPERTY(SpacesVisible, RTC_PropSpacesVisible)
EXPORT_PROPERTY(TabBar, RTC_PropTabBar)
EXPORT_PROPERTY(TabsVisible, RTC_PropTabsVisible)
EXPORT_PROPERTY(ToolBar, RTC_PropToolBar)
EXPORT_PROPERTY(UndoDepth, RTC_PropUndoDepth)
EXPORT_PROPERTY(Unit, RTC_PropUnit)
EXPORT_PROPERTY(VScrollBar, RTC_PropVScrollBar)
EXPORT_PROPERTY(WordWrap, RTC_PropWordWrap)

} // namespace qvrtc
