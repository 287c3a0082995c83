/*
 * Drives the control through the exports of its DLL and creates its window. Call finds an export
 * by name and runs it on object_, while Get and Set only compose an accessor's name and go through
 * Call. The properties gathered in object_ before there is a window reach the control by way of
 * CreateParams and Create.
 */
#include "host/script_control.h"

#include "qvrtc/control_messages.h"
#include "support/gdi.h"
#include "support/window.h"

#include <stdexcept>

namespace qvrtc::host {
namespace {

constexpr LONG kDefaultUndoDepth = 50;
constexpr LONG kDefaultFieldColor = RGB(230, 230, 230);

// Null when the field was never set and also when it holds another type. The pointer leads into
// the object itself, so it lasts no longer than the field's present value.
template <class T>
const T* FieldOf(const VmObject& object, ScriptField field) {
    const auto entry = object.Fields.find(static_cast<int>(field));
    return entry == object.Fields.end() ? nullptr : std::get_if<T>(&entry->second);
}

} // namespace

ScriptControl::ScriptControl() {
    // Writes the fields directly, without an export. The parameter makes each value a LONG, the
    // type that CreateParams looks for.
    const auto preset = [this](ScriptField field, LONG value) {
        object_.Fields[static_cast<int>(field)] = value;
    };
    preset(ScriptField::BackColor, kHostColorWindow);
    preset(ScriptField::InputFieldBackColor, kDefaultFieldColor);
    preset(ScriptField::WordWrap, TRUE);
    preset(ScriptField::VScrollBar, TRUE);
    preset(ScriptField::PopMenu, TRUE);
    preset(ScriptField::UndoDepth, kDefaultUndoDepth);
}

ScriptControl::~ScriptControl() {
    // The window may be gone already, since a parent destroys its children with itself.
    if (IsWindow(object_.Window)) DestroyWindow(object_.Window);
}

ScriptResult ScriptControl::Call(const std::string& method, std::vector<ScriptArgument> arguments,
                                 ScriptMode mode) {
    // Export names are matched by case, and GetModuleHandleA does not load the DLL or hold it.
    void* const address =
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("QVRTC80.dll"), method.c_str()));
    if (!address) throw std::invalid_argument("QVRTC80 does not export " + method);
    return CallMethod(reinterpret_cast<VmMethod>(address), object_, std::move(arguments), mode);
}

ScriptResult ScriptControl::Get(const std::string& property) {
    // "ToolBar" becomes rtc_attrToolBarGet.
    return Call("rtc_attr" + property + "Get");
}

ScriptResult ScriptControl::Set(const std::string& property, ScriptArgument value) {
    return Call("rtc_attr" + property + "Set", {std::move(value)});
}

ControlCreateParams ScriptControl::CreateParams() const {
    const auto number = [this](ScriptField field) {
        const LONG* value = FieldOf<LONG>(object_, field);
        return value ? *value : 0;
    };
    // The block receives pointers into object_'s strings, so it must be used before those
    // properties change.
    const auto text = [this](ScriptField field) {
        const std::string* value = FieldOf<std::string>(object_, field);
        return value ? value->c_str() : nullptr;
    };
    using enum ScriptField;
    // Unset numbers come out as 0 and unset texts as null. Designated initializers must keep the
    // order in which the block declares its members.
    return {.InputFieldBackColor = static_cast<DWORD>(number(InputFieldBackColor)),
            .HScrollBar = number(HScrollBar),
            .VScrollBar = number(VScrollBar),
            .Modified = number(Modified),
            .WordWrap = number(WordWrap),
            .PictureFrame = number(PictureFrame),
            .ReturnsVisible = number(ReturnsVisible),
            .SpacesVisible = number(SpacesVisible),
            .TabsVisible = number(TabsVisible),
            .InputFieldsVisible = number(InputFieldsVisible),
            .InputFieldNamesVisible = number(InputFieldNamesVisible),
            .RulerBar = number(RulerBar),
            .TabBar = number(TabBar),
            .ToolBar = number(ToolBar),
            .HeaderFooter = number(HeaderFooter),
            .PopMenu = number(PopMenu),
            .BackColor = static_cast<DWORD>(number(BackColor)),
            .UndoDepth = number(UndoDepth),
            .Pointer = text(Pointer),
            .DisplayOnly = number(DisplayOnly),
            .MarginLeft = number(MarginLeft),
            .MarginTop = number(MarginTop),
            .MarginRight = number(MarginRight),
            .MarginBottom = number(MarginBottom),
            .DocumentName = text(DocumentName)};
}

HWND ScriptControl::Create(HWND parent, int id, const RECT& place, ControlCreateParams& params) {
    // Window stays null until CreateWindowExA returns, so events during creation cannot rely on
    // it. The control gets the address of params, not a copy.
    return object_.Window =
               CreateWindowExA(0, kControlClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP,
                               place.left, place.top, Width(place), Height(place), parent, ChildId(id),
                               GetModuleHandleA(nullptr), &params);
}

} // namespace qvrtc::host
