/*
 * Keeps the pointer's name in the control's record and gives the engine the cursor that belongs to
 * it. The cursor is looked up anew on each showing, so the name is the only state.
 */
#include "control/operations/pointer.h"

#include "control/engine_access.h"
#include "resources/art_ids.h"
#include "support/dbcs.h"
#include "support/module.h"

namespace qvrtc {
namespace {

const struct {
    std::string_view Name;
    const char* Cursor;
} kSystemPointers[] = {
    {"BEAM!", IDC_IBEAM},
    {"IBEAM!", IDC_IBEAM},
    {"CROSS!", IDC_CROSS},
    {"HOURGLASS!", IDC_WAIT},
    {"SIZE!", IDC_SIZEALL},
    {"SIZENWSE!", IDC_SIZENWSE},
    {"SIZENESW!", IDC_SIZENESW},
    {"SIZEWE!", IDC_SIZEWE},
    {"SIZENS!", IDC_SIZENS},
    {"UPARROW!", IDC_UPARROW},
    {"APPSTARTING!", IDC_APPSTARTING},
    {"HELP!", IDC_HELP},
    {"NO!", IDC_NO},
};

HCURSOR LoadPointer(std::string_view name) {
    if (name == "HYPERLINK!") return LoadCursorA(ModuleInstance(), MAKEINTRESOURCEA(IDCUR_HAND));
    for (const auto& pointer : kSystemPointers)
        if (pointer.Name == name) return LoadCursorA(nullptr, pointer.Cursor);
    // ARROW! has no entry in the table either and comes out here with the unknown names.
    return LoadCursorA(nullptr, IDC_ARROW);
}

} // namespace

void RTC_SetPointer(ControlRecord& control, const char* name) {
    control.pointerName = name ? name : "ARROW!";
    // The lookup compares exactly, and the table is in capitals.
    StrToUpper(control.pointerName);
    ApplyPointer(control);
}

void ApplyPointer(const ControlRecord& control) {
    SendEngine(control, SBM_SETCURSOR, LoadPointer(control.pointerName));
}

} // namespace qvrtc
