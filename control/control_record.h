// The state of one control window.
#pragma once

#include "control/input_field_table.h"
#include "qvrtc/control_blocks.h"
#include "qvrtc/control_events.h"
#include "qvrtc/host_vm.h"
#include "qvrtc/painter.h"
#include "support/gdi.h"
#include "support/unique_handle.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qvrtc {

// What a message or a method answers when it fails or is refused.
inline constexpr LONG kRefused = -1;

constexpr LONG OneOrRefused(bool done) {
    return done ? 1 : kRefused;
}

enum class FindScope { None, All, Down, Up };

// What the Find and Replace dialogs keep between uses.
struct FindState {
    std::optional<std::string> SearchText;
    std::string Replacement;
    FindScope Scope = FindScope::None;
    bool MatchCase = false;
    bool WholeWords = false;
};

// What the print preview displaces while it is open.
struct PreviewState {
    PageMargins Margins{};
    bool TabBar = false;
    bool ToolBar = false;
    bool RulerBar = false;
    bool Resized = false; // the text has yet to be fitted to the window
    bool Watched = false; // the preview is up, so that its absence means the user closed it
};

using LoadedModule = UniqueHandle<HMODULE, FreeLibrary>;

struct ControlRecord {
    // All five are null once the window is destroyed, so that messages sent to them go nowhere.
    HWND hwndControl = nullptr;
    HWND hwndEngine = nullptr;
    HWND hwndRuler = nullptr;
    HWND hwndIconBar = nullptr;
    HWND hwndTabBar = nullptr;
    HINSTANCE hostInstance = nullptr;

    VmContext* vmContext = nullptr;
    VmPool* vmPool = nullptr; // holds this record and every block that the host gets to see
    int references = 0;

    // Properties.
    COLORREF backColor = 0;
    Brush backBrush;
    std::string pointerName;
    bool popMenu = false;
    bool hScrollBar = false;
    bool vScrollBar = false;
    bool headerFooter = false;
    bool displayOnly = false;
    bool keepTextWidth = false;

    UniqueHandle<HMENU, DestroyMenu> menu;
    EventArguments eventArgs{};
    std::string savedFileName;        // for RTCN_FILEEXISTS
    FieldValidateAnswer validation{}; // for SBN_FIELDVALIDATE
    bool validating = false;
    bool pageDownSeen = false;
    unsigned documentsMade = 0; // by the engine, so that those who hold a place in one know it is gone

    // Searching.
    FindState findState;
    std::string lastFindText;
    WPARAM findFlags = 0;

    // Printing. The texts of printSpec are pool blocks: see ReplacePoolText.
    PrintSpec printSpec{};
    bool printing = false;
    LONG currentPage = 0;
    LONG pageCount = 0;
    std::optional<PreviewState> preview;

    // Input fields and their Gridsheet.
    InputFieldTable fieldTable;
    HWND sharedGridsheet = nullptr; // when hosted, the control's own window
    GsColumn* columnList = nullptr;
    GsCompute* computeList = nullptr;
    LONG currentRow = 0;
    int currentColumn = 0;
    bool hosted = false;
    bool sharing = false;     // bound
    bool shareData = false;   // bound by a script
    bool syncPending = false; // the Gridsheet may have more rows than it has counted
    unsigned rowOrder = 0;    // counts the times that rows may have moved under those who hold a row number

    // Design time.
    PainterContext* painterContext = nullptr;
    PainterFunctions painter{};
    LoadedModule painterModule;
    LoadedModule systemModule;

    bool IsAlive() const { return hwndControl != nullptr; }
    bool FollowsRows() const { return hosted || shareData; }
};

struct ReleaseControl {
    void operator()(ControlRecord* control) const;
};

// A share in a record. Any event may destroy the window, so whoever works on a record holds one: the record
// and its pool go with the last share.
using ControlRef = std::unique_ptr<ControlRecord, ReleaseControl>;

// Empty for a window that is no control, or no longer one.
ControlRef RTC_GetRecord(HWND window);

// Gives the window a new record, in a new pool; empty when memory has run out.
ControlRef AttachRecord(HWND window);
void RTC_RemoveRecordProp(ControlRecord& control);

// A window property that holds a global block with one address in it, as the host's modules expect.
bool RTC_SetRecordProp(HWND window, const char* property, void* address);
void* GetRecordProp(HWND window, const char* property);
void FreeRecordProp(HWND window, const char* property);

// A copy in the control's pool; null when memory has run out.
char* PoolText(const ControlRecord& control, std::string_view text);

// Makes the slot a pool copy of the text, or null, and frees what it held. False leaves it as it was.
bool ReplacePoolText(const ControlRecord& control, const char*& slot, const char* text);

// The host hands over null for "no text".
inline const char* OrEmpty(const char* text) {
    return text ? text : "";
}

// Calls a painter function with the painter's object: CallPainter(control,
// &PainterFunctions::QGS_RTE_RedoView). Outside design time, or when the painter lacks the function, nothing
// happens and the answer is 0.
template <class Result, class... Parameters, class... Arguments>
Result CallPainter(const ControlRecord& control,
                   Result (WINAPI* PainterFunctions::*slot)(PainterObject*, Parameters...),
                   Arguments... arguments) {
    const auto function = control.painter.*slot;
    if (!function || !control.painterContext || !control.IsAlive()) return Result();
    return function(control.painterContext->Object, arguments...);
}

} // namespace qvrtc
