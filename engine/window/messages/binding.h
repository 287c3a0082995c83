// Handlers made from engine operations, so that a table's row can name the operation itself:
//
//     Call<WndSetMargins, LLow, LHigh>        WndSetMargins(engine, LOWORD(lParam), HIWORD(lParam))
//     Call<WndCaretToEnd, Direction::Forward> any other argument is passed as it stands
//     Get<&ViewFlags::WordWrap>               answers a member of the record
//     Set<&ViewFlags::WordWrap, WBit>         stores one
//
// A parameter is converted to what the operation takes. Where that is a reference or a text, a null pointer
// refuses the message.
#pragma once

#include "engine/core/engine_record.h"
#include "engine/window/messages/message_table.h"
#include "support/arithmetic.h"
#include "support/window.h"

#include <string_view>
#include <tuple>
#include <type_traits>

namespace qvrtc::binding {

enum class From {
    Id,    // the message's number
    W,     // wParam
    WLow,  // its low word
    WHigh, // its high word
    WBit,  // its lowest bit
    WNot,  // whether it is 0
    L,     // lParam
    LLow,
    LHigh,
};
using enum From;

template <auto Source>
auto Take(const Message& message) {
    if constexpr (std::is_same_v<decltype(Source), From>) {
        switch (Source) {
        case Id: return ToParam(message.Id);
        case W: return ToParam(message.WParam);
        case WLow: return ToParam(LOWORD(message.WParam));
        case WHigh: return ToParam(HIWORD(message.WParam));
        case WBit: return ToParam(message.WParam & 1);
        case WNot: return ToParam(message.WParam == 0);
        case L: return message.LParam;
        case LLow: return ToParam(LOWORD(message.LParam));
        case LHigh: return ToParam(HIWORD(message.LParam));
        }
    }
    return ToParam(Source);
}

template <class T>
inline constexpr bool kNeedsAddress = std::is_reference_v<T> || std::is_same_v<T, std::string_view>;

// A SIZE is two unsigned halves, a POINT two signed ones.
template <class T>
T Decode(LPARAM value) {
    if constexpr (std::is_reference_v<T>)
        return *FromParam<std::remove_reference_t<T>*>(value);
    else if constexpr (std::is_same_v<T, std::string_view>)
        return FromParam<const char*>(value);
    else if constexpr (std::is_same_v<T, SIZE>)
        return {LOWORD(value), HIWORD(value)};
    else if constexpr (std::is_same_v<T, POINT>)
        return PointOf(value);
    else
        return FromParam<T>(value);
}

// What an owner holds goes to the sender.
template <class T>
LRESULT Encode(T value) {
    if constexpr (std::is_same_v<T, SIZE>)
        return MAKELONG(value.cx, value.cy);
    else if constexpr (std::is_same_v<T, POINT>)
        return MAKELONG(value.x, value.y);
    else if constexpr (std::is_same_v<T, char>)
        return static_cast<unsigned char>(value);
    else if constexpr (requires { value.Release(); })
        return ToParam(value.Release());
    else
        return ToParam(value);
}

enum class Reply { Result, Zero };

template <Reply Answer, class Result, class Engine, class... Parameter, class... Value>
LRESULT Invoke(Result (*operation)(Engine&, Parameter...), EngineRecord& engine, Value... values) {
    if (((kNeedsAddress<Parameter> && !values) || ...)) return 0;
    if constexpr (std::is_void_v<Result> || Answer == Reply::Zero) {
        operation(engine, Decode<Parameter>(values)...);
        return 0;
    } else {
        return Encode(operation(engine, Decode<Parameter>(values)...));
    }
}

template <auto Operation, auto... Sources>
LRESULT Call(EngineRecord& engine, [[maybe_unused]] const Message& message) {
    return Invoke<Reply::Result>(Operation, engine, Take<Sources>(message)...);
}

// For a message that answers 0 whatever becomes of its operation.
template <auto Operation, auto... Sources>
LRESULT Do(EngineRecord& engine, [[maybe_unused]] const Message& message) {
    return Invoke<Reply::Zero>(Operation, engine, Take<Sources>(message)...);
}

// For a getter that may find nothing.
template <auto Operation, auto Nothing>
LRESULT CallOr(EngineRecord& engine, const Message&) {
    const auto found = Operation(engine);
    return found ? Encode(*found) : ToParam(Nothing);
}

template <LRESULT Value>
LRESULT Answer(EngineRecord&, const Message&) {
    return Value;
}

template <class T, class Group>
T& MemberOf(EngineRecord& engine, T Group::*member) {
    const auto groups = std::tie(engine, engine.ViewFlags, engine.StateFlags, engine.StateFlags2,
                                 engine.OptionFlags, engine.PaneFlags, engine.Notify, engine.Page);
    return std::get<Group&>(groups).*member;
}

template <auto Member>
LRESULT Get(EngineRecord& engine, const Message&) {
    return Encode(MemberOf(engine, Member));
}

template <auto Low, auto High>
LRESULT GetPair(EngineRecord& engine, const Message&) {
    return MAKELONG(MemberOf(engine, Low), MemberOf(engine, High));
}

// Two counts that may outgrow their words: each then says the most that a word can.
template <auto Low, auto High>
LRESULT GetCountPair(EngineRecord& engine, const Message&) {
    return MAKELONG(Saturate<WORD>(MemberOf(engine, Low)), Saturate<WORD>(MemberOf(engine, High)));
}

template <auto Member>
LRESULT GetAddress(EngineRecord& engine, const Message&) {
    return ToParam(&MemberOf(engine, Member));
}

template <auto Member, auto Source = W>
LRESULT Set(EngineRecord& engine, const Message& message) {
    auto& member = MemberOf(engine, Member);
    member = Decode<std::remove_reference_t<decltype(member)>>(Take<Source>(message));
    return 0;
}

} // namespace qvrtc::binding
