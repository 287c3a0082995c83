// What all of the control's own property pages do alike.
#pragma once

#include "control/control_record.h"
#include "control/pages/sheet.h"
#include "qvrtc/host_pages.h"
#include "support/dialog_controls.h"

#include <windows.h>

#include <exception>
#include <initializer_list>

namespace qvrtc {

// An open page, for the length of one message.
struct PropertyPage : DialogControls {
    ControlRecord& Control;
    PropPageData& Data;

    HWND Sheet() const { return GetParent(Window()); }

    // Lists those strings in a combo box and selects one; an index outside them selects none.
    void Offer(int id, std::initializer_list<UINT> stringIds, int selection) const;
};

struct PageBehaviour {
    int HelpId;
    PageUpdate PropPageData::*Update;
    void (*Fill)(const PropertyPage& page);
    bool (*ReadBack)(const PropertyPage& page); // false keeps the user on the page
    INT_PTR (*OnClick)(const PropertyPage& page, int id) = nullptr;
    void (*AfterUpdate)(const PropertyPage& page) = nullptr;
};

// The body of a page's dialog procedure.
INT_PTR RunPage(const PageBehaviour& behaviour, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The body of an update callback: marks the sheet as applied and calls `apply` with its control, unless the
// object that the sheet edits is gone.
template <class Apply>
void ApplyToControl(PropPageData& data, Apply apply) try {
    data.Applied = TRUE;
    const ControlRef control = RTC_GetRecord(data.Control);
    if (!control) return;
    if (const AtSheetObject object(*control, data); object) apply(*control);
} catch (const std::exception&) {
    // What could not be applied stays as it was.
}

// Tells the painter, if there is one, that its document has changed.
void MarkDesignChanged(const ControlRecord& control);

// A length in thousandths with three decimals. What is read is held to the engine's sixteen bits.
void RTC_SetThousandthsText(const PropertyPage& page, int id, LONG value);
WORD RTC_GetThousandthsText(const PropertyPage& page, int id);

} // namespace qvrtc
