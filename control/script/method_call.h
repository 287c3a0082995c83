// One call from a script: its object, its arguments and its typed result.
#pragma once

#include "control/control_record.h"
#include "support/scope.h"

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>

namespace qvrtc {

// What every export returns, save a file method that is refused.
inline constexpr int kCallDone = 1;

// A script's value. A string's number is its address.
struct ScriptValue {
    VmType Type;
    LONG Number;
};

// A method's type with its result when it cannot work: for a null argument or without a window, and for a
// window that is no control. Hosts have come to know that the second is not always of the method's type.
struct ResultShape {
    ScriptValue Default;
    ScriptValue NoRecord = Default;
};

inline constexpr ScriptValue kFalse{VmType::Boolean, 0};
inline constexpr ScriptValue kIntFailure{VmType::Int, kRefused};
inline constexpr ScriptValue kLongFailure{VmType::Long, kRefused};
inline constexpr ScriptValue kNoText{VmType::String, 0};

class MethodCall : Pinned {
public:
    MethodCall(VmCallFrame* frame, int argumentCount);
    ~MethodCall();

    int ArgumentCount() const { return argumentCount_; }
    HWND Window() const { return window_; }
    bool IsObjectNull() const { return objectIsNull_; }

    // An object may have two windows, of which the control is the second.
    void PreferControlWindow();

    // Each reads the next argument. A null one keeps the method from running, unless it is optional.
    const char* Text(); // lives as long as the call
    bool Flag();
    int Enumerated();
    int Int();
    LONG Long();
    HWND ObjectWindow();
    const char* OptionalText();
    std::optional<bool> OptionalFlag();
    VmVariable* Reference();

    void Assign(VmVariable* variable, LONG value) const;
    void StoreField(ScriptField field, VmType type, LONG value) const;
    void StoreField(ScriptField field, const char* value) const;

    // Whether there is a window, and neither the object nor an argument is null.
    bool CanRun() const { return window_ && !IsNull() && !textIsMissing_; }
    bool IsNull() const { return objectIsNull_ || argumentIsNull_; }

    // A copy that the VM will own; 0 when memory has run out.
    ScriptValue TextValue(std::string_view text, std::size_t minimumBlock = 0) const;
    int SetResult(ScriptValue value, bool isNull) const;

    // Runs the work on the control, if it can run, and sets its result: a number, a text or a ScriptValue.
    template <class Work>
    int Answer(const ResultShape& shape, Work work) const try {
        if (!CanRun()) return SetResult(shape.Default, IsNull());
        const ControlRef control = RTC_GetRecord(window_);
        if (!control) return SetResult(shape.NoRecord, false);
        const auto result = work(*control);
        if constexpr (std::is_same_v<decltype(result), const ScriptValue>)
            return SetResult(result, false);
        else if constexpr (std::is_convertible_v<decltype(result), std::string_view>)
            return SetResult(TextValue(result), false);
        else
            return SetResult({shape.Default.Type, static_cast<LONG>(result)}, false);
    } catch (const std::exception&) {
        return SetResult(shape.Default, false);
    }

private:
    template <class Reader>
    auto Read(Reader reader);
    const char* KeepText(char* text, bool isNull);

    VmCallFrame* frame_;
    int argumentCount_;
    VmObject* object_ = nullptr;
    HWND window_ = nullptr;
    bool objectIsNull_ = false;
    bool argumentIsNull_ = false;
    bool textIsMissing_ = false;   // the VM had no memory for its copy
    std::array<char*, 2> texts_{}; // no method takes more
    std::size_t textCount_ = 0;
};

} // namespace qvrtc
