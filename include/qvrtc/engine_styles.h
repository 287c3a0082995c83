// Window classes, creation styles and child ids of the text engine.
#pragma once

#include <windows.h>

namespace qvrtc {

inline constexpr char kEngineClass[] = "QV80RichTextEdit";
inline constexpr char kFieldEditorClass[] = "QV80ProtectEdit";
inline constexpr char kPreviewClass[] = "QV80Preview";
inline constexpr char kPreviewMonitorClass[] = "QV80PreviewMonitor";

// Low bits of the window style, read once at creation. WS_HSCROLL and WS_VSCROLL give the window scroll bars
// of its own.
inline constexpr DWORD SBS_FIELDEDITOR = 0x0010; // edits one field in place: no reserve, a blank end mark
inline constexpr DWORD SBS_SHAREDHEAP = 0x0020;  // the creation parameter is another engine's paged heap
inline constexpr DWORD SBS_FITWIDTH = 0x0040;    // a field editor fits its width to its text
inline constexpr DWORD SBS_BLACKTEXT = 0x0080;   // each new document looks up black as its text colour
inline constexpr DWORD SBS_NOTIFYINPUT = 0x0100; // the parent is offered input and gets SBN_MODIFIED
inline constexpr DWORD SBS_UNDO = 0x0200;        // documents have an undo stack
inline constexpr DWORD SBS_FITHEIGHT = 0x0400;   // a field editor fits its height to its text
inline constexpr DWORD SBS_HEADFOOT = 0x0800;    // the window has a header pane and a footer pane

// Child ids: of the engine inside the control, and of the engine's own children.
inline constexpr WORD kEngineId = 3232;
inline constexpr WORD kHeaderPaneId = 3241;
inline constexpr WORD kFooterPaneId = 3242;
inline constexpr WORD kSizeBarId = 3243;
inline constexpr WORD kFieldEditorId = 3244;
inline constexpr WORD kRtfConverterId = 3245;
inline constexpr WORD kClipViewerId = 3246;

// The part of a document that forwarded messages reach (SBM_SETACTIVEPANE, SBM_GETACTIVEPANE).
enum class Pane : BYTE { Body = 0, Header = 1, Footer = 2 };

// Document units per inch (SBM_SETUNITS).
inline constexpr WORD kUnitsMetric = 2540; // hundredths of a millimetre
inline constexpr WORD kUnitsInch = 1000;   // thousandths of an inch

// What ScribaneVersion() answers; stored in documents and transfer blocks.
inline constexpr DWORD kEngineVersion = 0x000400DF;

} // namespace qvrtc
