// Telling the parent what happened. A notification carries only its code: the sender first leaves
// the details in the record's NotifyData, where the parent fetches them with getter messages.
//
// The parent may send any message back, and may destroy the window. The record outlives that, but
// a handler that would go on working for the user should stop once it is marked Destroyed. When the parent
// replaces the document, DocumentReplaced ends the handler.
#pragma once

#include "qvrtc/engine_notifications.h"
#include "qvrtc/para_format.h"

#include <windows.h>

#include <cstdint>
#include <string_view>

namespace qvrtc {

struct EngineRecord;

struct NotifyData {
    char Text[80]{};
    std::uint16_t TextLen = 0;
    LPARAM Value = 0;
    const TabList* ParaFormat = nullptr; // only while SBN_PARAFORMAT is being handled
    std::uint16_t QueryData = 0;
    std::uint16_t QueryExtra = 0;
    std::uint8_t BlockByte1 = 0;
    std::uint8_t BlockByte2 = 0;
    std::uint16_t VExtra = 0, VRange = 0, VPos = 0, VPos2 = 0;
    std::uint16_t HExtra = 0, HRange = 0, HPos = 0, HPos2 = 0;
    std::uint16_t FieldId = 0;
    std::uint16_t WParam = 0;
    LPARAM LParam = 0;
    std::uint16_t PageCount = 0;
    std::uint16_t PosHigh = 0;
    std::uint32_t Pos = 0;
};

// What came up while StateFlags.NotifySuspended was set.
struct HeldNotifications {
    bool ParaFormat = false;
    bool CharStyle = false;
    bool FontFace = false;
    bool FontSize = false;
    bool Align = false;
    bool Spacing = false;
};

// The parent's answer, or 0 when the notification was held back or is not wanted.
LRESULT WndNotifyParent(EngineRecord& engine, WORD code);

// For input and focus events, whose details are the window message's parameters. Should the parent replace
// the document, the event goes on in the new one.
LRESULT WndNotifyEvent(EngineRecord& engine, WORD code, WPARAM wParam, LPARAM lParam);

// SBN_STATUSTEXT, with as much of the text as fits. An empty text clears the parent's status line.
void WndNotifyStatusText(EngineRecord& engine, std::string_view text);

// Clears the parent's status line, whatever has become of the document. It never throws.
void WndClearStatusText(EngineRecord& engine);

// Sets Modified; the first time, the parent hears SBN_MODIFIED.
void WndMarkModified(EngineRecord& engine);

} // namespace qvrtc
