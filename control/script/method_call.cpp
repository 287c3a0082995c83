/*
 * Serves one call of a native method from a script: it reads the arguments, finds the object's
 * window, stores fields and hands back the result. The readers take no index, so they must be
 * called in the order of the script's arguments. Null arguments and missing texts are only noted
 * in flags, and reading goes on. Texts that were read belong to the MethodCall and last no longer
 * than it does.
 */
#include "control/script/method_call.h"

#include "support/window.h"

#include <algorithm>
#include <limits>

namespace qvrtc {
namespace {

std::uint16_t FlagsOf(VmType type) {
    switch (type) {
    case VmType::Long: return kVmLongValue;
    case VmType::String: return kVmStringValue;
    case VmType::Int:
    case VmType::Boolean: return kVmShortValue;
    // Every other type is an enumerated one, which travels as a short with an extra flag.
    default: return kVmShortValue | kVmEnumerated;
    }
}

// A count too large for an int must not wrap round into a failure.
std::uint32_t PayloadOf(ScriptValue value) {
    if (value.Type == VmType::Long || value.Type == VmType::String) return value.Number;
    // A count of 40000 becomes 32767, where a plain cast would make it -25536. Negative values
    // pass unchanged, so -1 is still -1 when read as a short.
    return static_cast<std::uint16_t>(std::min<LONG>(value.Number, std::numeric_limits<SHORT>::max()));
}

} // namespace

MethodCall::MethodCall(VmCallFrame* frame, int argumentCount) : frame_(frame), argumentCount_(argumentCount) {
    BOOL isNull = FALSE;
    VmGetThisObject(frame->Runtime, &object_, &isNull);
    objectIsNull_ = isNull;
    window_ = VmGetObjectWindow(frame->Runtime, object_, 0);
}

MethodCall::~MethodCall() {
    // Pointers from Text and OptionalText end here, so a method that needs a text for longer has
    // to copy it.
    for (char* text : texts_)
        if (text) VmFree(frame_->Context, text);
}

void MethodCall::PreferControlWindow() {
    // The window changes only if it has no control record and the other one has. Otherwise the one
    // from the constructor stays.
    if (!window_ || RTC_GetRecord(window_)) return;
    if (const HWND other = VmResolveObjectWindow(frame_, object_); RTC_GetRecord(other)) window_ = other;
}

template <class Reader>
auto MethodCall::Read(Reader reader) {
    BOOL isNull = FALSE;
    const auto value = reader(frame_->Runtime, &isNull);
    // The flag is never cleared again, so one null argument marks the whole call. The value is
    // returned all the same.
    if (isNull) argumentIsNull_ = true;
    return value;
}

const char* MethodCall::KeepText(char* text, bool isNull) {
    // Recorded even when the argument was null, so that whatever block came with it is freed too.
    texts_[textCount_++] = text;
    if (!text && !isNull) textIsMissing_ = true;
    return isNull ? nullptr : text;
}

const char* MethodCall::Text() {
    char* const text = Read(VmGetArgString);
    // Read has already noted a null argument. With false here, a null pointer also counts as a
    // missing text.
    return KeepText(text, false);
}

bool MethodCall::Flag() {
    return Read(VmGetArgBoolean) != 0;
}

int MethodCall::Enumerated() {
    // Keeps the number that the boolean reader gives, where Flag reduces it to true or false.
    return Read(VmGetArgBoolean);
}

int MethodCall::Int() {
    return Read(VmGetArgInt);
}

LONG MethodCall::Long() {
    return Read(VmGetArgLong);
}

HWND MethodCall::ObjectWindow() {
    VmObject* object = nullptr;
    BOOL isNull = FALSE;
    VmGetArgObject(frame_->Runtime, &object, &isNull);
    if (isNull) argumentIsNull_ = true;
    return isNull ? nullptr : VmResolveObjectWindow(frame_, object);
}

const char* MethodCall::OptionalText() {
    BOOL isNull = FALSE;
    // Goes round Read on purpose: a null is allowed here and must not mark the call.
    char* const text = VmGetArgString(frame_->Runtime, &isNull);
    return KeepText(text, isNull);
}

std::optional<bool> MethodCall::OptionalFlag() {
    BOOL isNull = FALSE;
    const bool flag = VmGetArgBoolean(frame_->Runtime, &isNull) != 0;
    return isNull ? std::nullopt : std::optional(flag);
}

VmVariable* MethodCall::Reference() {
    BOOL isNull = FALSE;
    const VmReference* reference = VmGetArgRef(frame_->Runtime, &isNull);
    // A missing reference gives null, which Assign passes over, so callers need not test for it.
    return reference ? reference->Variable : nullptr;
}

void MethodCall::Assign(VmVariable* variable, LONG value) const {
    if (variable) VmSetRef(frame_->Runtime, variable, value, FALSE);
}

void MethodCall::StoreField(ScriptField field, VmType type, LONG value) const {
    // Types other than Long are stored as sixteen bits, and higher bits of the value are dropped.
    if (type == VmType::Long)
        VmSetFieldLong(frame_->Runtime, object_, static_cast<int>(field), value);
    else
        VmSetFieldInt(frame_->Runtime, object_, static_cast<int>(field), static_cast<SHORT>(value));
}

void MethodCall::StoreField(ScriptField field, const char* value) const {
    VmSetFieldString(frame_->Runtime, object_, static_cast<int>(field), value);
}

ScriptValue MethodCall::TextValue(std::string_view text, std::size_t minimumBlock) const {
    // The text "abc" needs 4 bytes with its terminator; a minimum of 10 makes the block 10 bytes
    // long.
    const std::size_t size = std::max(text.size() + 1, minimumBlock);
    auto* copy = static_cast<char*>(VmAlloc(frame_->Context, size, frame_->Runtime->ResultPool));
    // If there is no memory, the result is a string value with a null pointer.
    if (copy) text.copy(copy, text.size());
    return {VmType::String, ToParam(copy)};
}

int MethodCall::SetResult(ScriptValue value, bool isNull) const {
    // A null result keeps its type and only gains the null flag.
    const VmValue result{PayloadOf(value),
                         static_cast<std::uint16_t>(FlagsOf(value.Type) | (isNull ? kVmNull : 0)),
                         value.Type};
    VmSetResult(frame_->Runtime, &result);
    return kCallDone;
}

} // namespace qvrtc
