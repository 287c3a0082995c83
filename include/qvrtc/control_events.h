// The events of a control that stands alone. Each reaches the parent as WM_COMMAND, MAKEWPARAM(id, RTCN_
// code) with the control's handle; the parent reads the arguments with RTCM_GETEVENTARGS before it calls
// anything else.
#pragma once

#include <windows.h>

#include <array>

namespace qvrtc {

using EventArguments = std::array<LONG, 6>;

inline constexpr WORD RTCN_PICTUREDBLCLK = 1;    // double click or Enter on a picture
inline constexpr WORD RTCN_INPUTFIELDDBLCLK = 2; // the same on a field. [0]: its name, in lower case
inline constexpr WORD RTCN_DBLCLK = 3;           // double click in text; the word is selected
inline constexpr WORD RTCN_FILEEXISTS = 4;       // [0]: file name. A non-zero reply cancels the save
inline constexpr WORD RTCN_PRINTHEADER = 5;      // [0]: page; [1]: pages; [2]: row. Non-zero leaves it out
inline constexpr WORD RTCN_PRINTFOOTER = 6;      // as RTCN_PRINTHEADER
inline constexpr WORD RTCN_MODIFIED = 7;         // the first change of an unmodified document
inline constexpr WORD RTCN_RBUTTONDOWN = 8;      // only while PopMenu is off
inline constexpr WORD RTCN_HSCROLL = 9;          // the view moved sideways
inline constexpr WORD RTCN_VSCROLL = 10;         // the view moved up or down
inline constexpr WORD RTCN_BUTTONDOWN = 11;      // left or middle button
inline constexpr WORD RTCN_BUTTONUP = 12;        // left or middle button
inline constexpr WORD RTCN_MOUSEMOVE = 13;       // over the text
inline constexpr WORD RTCN_RBUTTONUP = 14;       // whether PopMenu is on or off
inline constexpr WORD RTCN_KEYDOWN = 15;         // [0]: virtual key; [1]: modifiers. Non-zero swallows it
inline constexpr WORD RTCN_SETFOCUS = 16;        // of the control, and again of its text window
inline constexpr WORD RTCN_KILLFOCUS = 17;       // the same
inline constexpr WORD RTCN_ERROR = 18;           // [0]: ControlError

// The modifiers of a key event.
inline constexpr LONG kKeyEventShift = 1;
inline constexpr LONG kKeyEventCtrl = 2;

enum class ControlError : LONG {
    LowMemory = 1,
    LowResources = 2,
    Refused = 3, // for one, copying with nothing selected
    OutOfMemory = 4,
    ReadError = 5,
    Failed = 6,
    PrinterSetupFailed = 7,
    LoadFailed = 8,
    WriteError = 9,
    CreateFailed = 10,
    SwapCloseFailed = 11,
    SwapOpenFailed = 12,
    SwapWriteFailed = 13,
    SharingViolation = 14,
};

} // namespace qvrtc
