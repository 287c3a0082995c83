// Calls an exported method from C++ the way a script does:
//
//     ScriptResult found = CallMethod(rtcFind, object, {"needle", true, true, false, false});
#pragma once

#include "qvrtc/host_vm.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qvrtc {

// A script variable, for arguments passed by reference.
struct VmVariable {
    LONG Value = 0;
};

// A script object. Fields holds the properties that were set while it had no window.
struct VmObject {
    HWND Window = nullptr;
    HWND SecondWindow = nullptr;
    bool IsNull = false;
    std::map<int, std::variant<LONG, std::string>> Fields;
};

struct ScriptNull {};

struct ScriptArgument {
    ScriptArgument(ScriptNull) {}
    ScriptArgument(int number) : Value(LONG{number}) {}
    ScriptArgument(LONG number) : Value(number) {}
    ScriptArgument(COLORREF color) : Value(static_cast<LONG>(color)) {}
    ScriptArgument(const char* text) : Value(std::string(text)) {}
    ScriptArgument(std::string text) : Value(std::move(text)) {}
    ScriptArgument(VmVariable* variable) : Value(VmReference{variable}) {}
    ScriptArgument(VmObject* object) : Value(object) {}

    std::variant<ScriptNull, LONG, std::string, VmReference, VmObject*> Value;
};

struct ScriptResult {
    int Status = 0;                  // what the export returned
    std::optional<VmValue> Value;    // as the method set it; a string's address is no longer valid
    std::optional<std::string> Text; // a string result that has a text
    int ErrorCode = 0;
    std::string ErrorText;

    bool IsNull() const { return Value && (Value->Flags & kVmNull); }

    LONG Number() const {
        if (!Value) return 0;
        return Value->Type == VmType::Long ? static_cast<LONG>(Value->Payload)
                                           : static_cast<SHORT>(Value->Payload);
    }
};

// The runtime record of one call, with what the stand-in keeps behind it.
struct ScriptCall : VmRuntime {
    VmContext* Context = nullptr;
    VmObject* This = nullptr;
    std::vector<ScriptArgument> Arguments;
    std::size_t NextArgument = 0;
    ScriptResult Result;
};

enum class ScriptMode { Trusted, Restricted };

inline ScriptResult CallMethod(VmMethod method, VmObject& object, std::vector<ScriptArgument> arguments = {},
                               ScriptMode mode = ScriptMode::Trusted) {
    ScriptCall call{};
    call.Context = VmGetContext(0);
    call.This = &object;
    call.Arguments = std::move(arguments);
    call.RestrictedMode = mode == ScriptMode::Restricted;
    // No pool: whatever the method forgets to free stays counted by VmGetMemoryUse.
    call.ResultPool = nullptr;

    VmCallFrame frame{};
    frame.Runtime = &call;
    frame.Context = call.Context;
    call.Result.Status = method(&frame, static_cast<int>(call.Arguments.size()));
    VmReleaseContext(call.Context);
    return std::move(call.Result);
}

} // namespace qvrtc
