#include "control/window/design_time.h"

#include "control/engine_access.h"
#include "control/operations/fields.h"
#include "resources/control_ids.h"
#include "support/module.h"

namespace qvrtc {
namespace {

template <class Function>
void Fetch(HMODULE module, const char* name, Function& slot) {
    if (module) slot = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

void FetchPainterFunctions(HMODULE module, PainterFunctions& painter) {
    Fetch(module, "QGS_RTE_SetNeedSave", painter.QGS_RTE_SetNeedSave);
    Fetch(module, "QGS_RTE_GeneralInit", painter.QGS_RTE_GeneralInit);
    Fetch(module, "QGS_RTE_GeneralUpdate", painter.QGS_RTE_GeneralUpdate);
    Fetch(module, "QGS_RTE_PrintSpecInit", painter.QGS_RTE_PrintSpecInit);
    Fetch(module, "QGS_RTE_PrintSpecUpdate", painter.QGS_RTE_PrintSpecUpdate);
    Fetch(module, "QGS_RTE_PtrGet", painter.QGS_RTE_PtrGet);
    Fetch(module, "QGS_RTE_PtrUpdate", painter.QGS_RTE_PtrUpdate);
    Fetch(module, "QGS_RTE_GetColumnAttributes", painter.QGS_RTE_GetColumnAttributes);
    Fetch(module, "QGS_RTE_GetColumnWidth", painter.QGS_RTE_GetColumnWidth);
    Fetch(module, "QGS_RTE_GetComputeExpression", painter.QGS_RTE_GetComputeExpression);
    Fetch(module, "QGS_RTE_GetComputeAttributes", painter.QGS_RTE_GetComputeAttributes);
    Fetch(module, "QGS_RTE_GetComputeWidth", painter.QGS_RTE_GetComputeWidth);
    Fetch(module, "QGS_RTE_VerifyComputeName", painter.QGS_RTE_VerifyComputeName);
    Fetch(module, "QGS_RTE_VerifyExpr", painter.QGS_RTE_VerifyExpr);
    Fetch(module, "QGS_RTE_ModifyExpr", painter.QGS_RTE_ModifyExpr);
    Fetch(module, "QGS_RTE_ModifyCompute", painter.QGS_RTE_ModifyCompute);
    Fetch(module, "QGS_RTE_ModifyColumn", painter.QGS_RTE_ModifyColumn);
    Fetch(module, "QGS_RTE_DeleteCompute", painter.QGS_RTE_DeleteCompute);
    Fetch(module, "QGS_RTE_AddCompute", painter.QGS_RTE_AddCompute);
    Fetch(module, "QGS_RTE_ValidationPropSheet", painter.QGS_RTE_ValidationPropSheet);
    Fetch(module, "QGS_RTE_FormatPropSheet", painter.QGS_RTE_FormatPropSheet);
    Fetch(module, "QGS_RTE_BackColorUpdate", painter.QGS_RTE_BackColorUpdate);
    Fetch(module, "QGS_RTE_IFBackColorUpdate", painter.QGS_RTE_IFBackColorUpdate);
    Fetch(module, "QGS_RTE_RedoView", painter.QGS_RTE_RedoView);
}

// Null outside design time.
HWND PainterFrame(const ControlRecord& control) {
    return control.painterContext ? GetParent(GetParent(control.hwndControl)) : nullptr;
}

void SendStatus(const ControlRecord& control, const std::string& text) {
    Send(PainterFrame(control), kPainterStatusMessage, 0, text.c_str());
}

std::string ClickStatus(const ControlRecord& control) {
    if (FieldAtCaret(control)) return LoadText(IDS_STATUS_COLUMN) + RTC_GetCurrentFieldName(control);
    if (IsCaretOnPicture(control)) return LoadText(IDS_STATUS_BITMAP);
    return LoadText(AnchorPlace(control) ? IDS_STATUS_TEXT : IDS_STATUS_NOTHING);
}

ClickRecord DescribeClick(const ControlRecord& control) {
    const TextPlace caret = CaretPlace(control);
    const bool inField = FieldAtCaret(control) != 0;
    CharFormat format = CaretFormat(control, FontVariant::Screen).value_or(CharFormat{});
    format.LogFont.lfHeight = format.Size / 4;
    return {.Control = control.hwndControl,
            .Column = static_cast<std::uint16_t>(caret.Column),
            .Line = caret.Line,
            .Font = format.LogFont,
            .BackColor = inField ? SendEngine<COLORREF>(control, SBM_GETFIELDBKCOLOR) : control.backColor,
            .TextColorIndex = SendEngine(control, SBM_GETTEXTCOLOR),
            .Alignment = SendEngine<std::uint16_t>(control, SBM_GETALIGNMENT),
            .InField = inField};
}

void HangClickRecord(const ControlRecord& control) {
    WithdrawClickRecord(control);
    const HWND parent = GetParent(control.hwndControl);
    FreeRecordProp(parent, kClickProperty); // a sibling's, whose record goes with its own pool
    auto* click = static_cast<ClickRecord*>(VmAlloc(control.vmContext, sizeof(ClickRecord), control.vmPool));
    if (!click) return;
    *click = DescribeClick(control);
    RTC_SetRecordProp(parent, kClickProperty, click);
}

} // namespace

void RTC_LoadPainterFunctions(ControlRecord& control) {
    if (!VmModuleAvailable(kPainterModule)) return;
    control.painterModule.Reset(LoadLibraryA(kPainterModule));
    if (!VmModuleAvailable(kPainterSystemModule)) return;
    control.systemModule.Reset(LoadLibraryA(kPainterSystemModule));
    Fetch(control.systemModule.Get(), "QV_HelpForDialogEx", control.painter.QV_HelpForDialogEx);
    FetchPainterFunctions(control.painterModule.Get(), control.painter);
}

void ShowPainterStatus(const ControlRecord& control, UINT stringId) {
    if (control.painterContext) SendStatus(control, LoadText(stringId));
}

void FocusPainter(const ControlRecord& control) {
    if (const HWND frame = PainterFrame(control)) SetFocus(frame);
}

void RedoPainterView(const ControlRecord& control) {
    CallPainter(control, &PainterFunctions::QGS_RTE_RedoView);
}

void ReportPainterClick(const ControlRecord& control) {
    CallPainter(control, &PainterFunctions::QGS_RTE_SetNeedSave);
    HangClickRecord(control);
    SendStatus(control, ClickStatus(control));
    Send(PainterFrame(control), WM_COMMAND, MAKEWPARAM(kPainterClickId, kPainterClickCode),
         control.hwndControl);

    // A picture keeps the focus, so that its frame stays up for sizing.
    if (!IsCaretOnPicture(control)) FocusPainter(control);
}

void WithdrawClickRecord(const ControlRecord& control) {
    const HWND parent = GetParent(control.hwndControl);
    auto* click = static_cast<ClickRecord*>(GetRecordProp(parent, kClickProperty));
    if (!click || click->Control != control.hwndControl) return;
    FreeRecordProp(parent, kClickProperty);
    VmFree(control.vmContext, click);
}

} // namespace qvrtc
