#include "host/vm/script_call.h"

namespace qvrtc {
namespace {

ScriptCall& CallOf(VmRuntime* runtime) {
    return *static_cast<ScriptCall*>(runtime);
}

// An argument that is missing, or of another type, reads as null.
template <typename T>
T* NextArgument(VmRuntime* runtime, BOOL* isNull) {
    ScriptCall& call = CallOf(runtime);
    T* value = nullptr;
    if (call.NextArgument < call.Arguments.size())
        value = std::get_if<T>(&call.Arguments[call.NextArgument++].Value);
    *isNull = !value;
    return value;
}

} // namespace

void WINAPI VmGetThisObject(VmRuntime* runtime, VmObject** object, BOOL* isNull) {
    *object = CallOf(runtime).This;
    *isNull = (*object)->IsNull;
}

HWND WINAPI VmGetObjectWindow(VmRuntime*, VmObject* object, int) {
    return object ? object->Window : nullptr;
}

HWND WINAPI VmResolveObjectWindow(VmCallFrame*, VmObject* object) {
    if (!object) return nullptr;
    return object->SecondWindow ? object->SecondWindow : object->Window;
}

char* WINAPI VmGetArgString(VmRuntime* runtime, BOOL* isNull) {
    const std::string* text = NextArgument<std::string>(runtime, isNull);
    return text ? VmStrDup(CallOf(runtime).Context, text->c_str(), nullptr) : nullptr;
}

SHORT WINAPI VmGetArgBoolean(VmRuntime* runtime, BOOL* isNull) {
    return VmGetArgInt(runtime, isNull);
}

SHORT WINAPI VmGetArgInt(VmRuntime* runtime, BOOL* isNull) {
    return static_cast<SHORT>(VmGetArgLong(runtime, isNull));
}

LONG WINAPI VmGetArgLong(VmRuntime* runtime, BOOL* isNull) {
    const LONG* number = NextArgument<LONG>(runtime, isNull);
    return number ? *number : 0;
}

VmReference* WINAPI VmGetArgRef(VmRuntime* runtime, BOOL* isNull) {
    return NextArgument<VmReference>(runtime, isNull);
}

void WINAPI VmGetArgObject(VmRuntime* runtime, VmObject** object, BOOL* isNull) {
    VmObject** argument = NextArgument<VmObject*>(runtime, isNull);
    *object = argument ? *argument : nullptr;
    *isNull = !*object || (*object)->IsNull;
}

void WINAPI VmSetResult(VmRuntime* runtime, const VmValue* value) {
    ScriptCall& call = CallOf(runtime);
    call.Result.Value = *value;
    if (value->Type != VmType::String || value->Payload == 0) return;
    auto* text = reinterpret_cast<char*>(value->Payload);
    call.Result.Text = text;
    VmFree(call.Context, text);
}

void WINAPI VmSetRef(VmRuntime*, VmVariable* variable, LONG value, BOOL) {
    variable->Value = value;
}

void WINAPI VmSetFieldInt(VmRuntime* runtime, VmObject* object, int field, SHORT value) {
    VmSetFieldLong(runtime, object, field, value);
}

void WINAPI VmSetFieldLong(VmRuntime*, VmObject* object, int field, LONG value) {
    object->Fields[field] = value;
}

void WINAPI VmSetFieldString(VmRuntime*, VmObject* object, int field, const char* value) {
    object->Fields[field] = std::string(value ? value : "");
}

void WINAPI VmRaiseError(VmRuntime* runtime, int code, const char* text) {
    CallOf(runtime).Result.ErrorCode = code;
    CallOf(runtime).Result.ErrorText = text;
}

} // namespace qvrtc
