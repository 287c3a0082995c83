#include "control/engine_access.h"
#include "control/operations/binding.h"
#include "control/operations/fields.h"
#include "control/pages/page.h"
#include "control/pages/page_procedures.h"
#include "control/pages/property_sheets.h"
#include "control/pages/sheet.h"
#include "qvrtc/control_messages.h"
#include "resources/pages_ids.h"
#include "support/arithmetic.h"
#include "support/combo_box.h"
#include "support/dbcs.h"
#include "support/module.h"

namespace qvrtc {
namespace {

constexpr int kInputFieldHelpId = 249;
constexpr int kComputeHelpId = 248;
constexpr std::size_t kMaxComputeName = 40;
constexpr std::size_t kMaxExpression = 31999;
constexpr WORD kNewComputeAttributes = FieldAttrEditable | FieldAttrVisible;
constexpr int kRightChoice = 0;
constexpr int kLeftChoice = 1;

static_assert(IDC_COMPUTE_EXPRESSION == kPainterExpressionBox);

// What the two sheets share

void SetAttribute(PropPageData& data, WORD attribute, bool on) {
    data.FieldAttributes = on ? data.FieldAttributes | attribute : data.FieldAttributes & ~attribute;
}

void KeepText(const ControlRecord& control, const char*& slot, std::string_view text) {
    if (!ReplacePoolText(control, slot, std::string(text).c_str())) throw std::bad_alloc();
}

void LoadField(const ControlRecord& control, PropPageData& data, FieldId id) {
    data.Field = id;
    KeepText(control, data.FieldName, RTC_GetFieldName(control, id));
    KeepText(control, data.BareFieldName, BareFieldName(data.FieldName));
    if (!data.RunMode) return;
    data.FieldAttributes = SendEngine<WORD>(control, SBM_GETCURFIELDFLAGS);
    // A field without a width of its own answers -1, which is not the largest width.
    data.FieldWidth = Saturate<WORD>(std::max<LRESULT>(SendEngine(control, SBM_GETFIELDWIDTH), 0));
    KeepText(control, data.DataValue,
             MbTruncate(ReadField(control, id, FieldTextPart::Value).value_or(""), kFieldDataLimit - 1));
}

void StoreFieldAtCaret(const ControlRecord& control, const PropPageData& data) {
    SendEngine(control, SBM_SETCURFIELDFLAGS, data.FieldAttributes);
    if (data.FieldAttributes & FieldAttrOwnWidth) SendEngine(control, SBM_SETFIELDWIDTH, data.FieldWidth);
}

// Gives the block behind the page.
LPARAM AddFormatPage(const ControlRecord& control, ControlSheet& sheet, bool inputField) {
    PROPSHEETPAGEA page{};
    CallPainter(control, &PainterFunctions::QGS_RTE_FormatPropSheet, sheet.Data.BareFieldName, &page,
                inputField);
    sheet.AddPainterPage(page);
    return page.lParam;
}

void ShowFixedSizeControls(const PropertyPage& page) {
    for (const int id :
         {IDC_FIELD_WIDTH, IDC_FIELD_WIDTH_LABEL, IDC_FIELD_ALIGNMENT, IDC_FIELD_ALIGNMENT_LABEL})
        page.SetVisible(id, page.IsChecked(IDC_FIELD_FIXED_SIZE));
}

void EnableName(const PropertyPage& page) {
    page.Enable(IDC_FIELD_NAME, !page.Data.RunMode && page.Data.Field == 0);
}

void RTC_InitFieldPage(const PropertyPage& page) {
    const PropPageData& data = page.Data;
    page.SetText(IDC_FIELD_NAME, OrEmpty(data.BareFieldName));
    EnableName(page);
    page.SetText(IDC_FIELD_VALUE, OrEmpty(data.DataValue));
    page.Check(IDC_FIELD_FIXED_SIZE, data.FieldAttributes & FieldAttrOwnWidth);
    page.Check(IDC_FIELD_MULTILINE, data.FieldAttributes & FieldAttrMultiLine);
    RTC_SetThousandthsText(page, IDC_FIELD_WIDTH, data.FieldWidth);
    page.Offer(IDC_FIELD_ALIGNMENT, {IDS_ALIGN_RIGHT, IDS_ALIGN_LEFT},
               data.FieldAttributes & FieldAlignRight ? kRightChoice : kLeftChoice);
    ShowFixedSizeControls(page);
}

void ReadBackLayout(const PropertyPage& page) {
    PropPageData& data = page.Data;
    SetAttribute(data, FieldAttrOwnWidth, page.IsChecked(IDC_FIELD_FIXED_SIZE));
    SetAttribute(data, FieldAttrMultiLine, page.IsChecked(IDC_FIELD_MULTILINE));
    SetAttribute(data, FieldAlignRight, ComboSelection(page.Item(IDC_FIELD_ALIGNMENT)) == kRightChoice);
    data.FieldWidth = RTC_GetThousandthsText(page, IDC_FIELD_WIDTH);
}

INT_PTR OnFieldClick(const PropertyPage& page, int id) {
    if (id == IDC_FIELD_FIXED_SIZE) ShowFixedSizeControls(page);
    return FALSE;
}

// The Input Field page

// A field that can be edited in the text is edited there.
void FillInputFieldPage(const PropertyPage& page) {
    RTC_InitFieldPage(page);
    page.LimitText(IDC_FIELD_VALUE, kFieldDataLimit - 1);
    page.Enable(IDC_FIELD_VALUE, page.Data.RunMode && !(page.Data.FieldAttributes & FieldAttrEditable));
}

// The box shows display text, perhaps cut short: it becomes data only when the user has changed it.
bool RTC_IFReadBack(const PropertyPage& page) {
    ReadBackLayout(page);
    const std::string value = page.Text(IDC_FIELD_VALUE);
    if (page.Data.RunMode && value == OrEmpty(page.Data.DataValue)) return true;
    KeepText(page.Control, page.Data.DataValue, value);
    page.Data.DataValueRead = TRUE;
    return true;
}

// The value belongs to the row that the sheet showed. When the host has gone to another one, the document
// shows that and keeps it; when that row has moved, gone or been written meanwhile, there is nowhere left to
// write.
void StoreFieldValue(ControlRecord& control, const PropPageData& data) {
    const char* value = data.RunMode ? OrEmpty(data.DataValue) : kUnsetFieldValue;
    SheetTarget* target = ControlSheet::TargetOf(data);
    switch (target ? target->RowNow(control) : SheetTarget::Where::Current) {
    case SheetTarget::Where::Current:
        RTC_SetFieldData(control, OrEmpty(data.BareFieldName), value);
        Send(data.Control, RTCM_WRITEFIELDTOCOLUMN, data.Field, value);
        break;
    case SheetTarget::Where::Other:
        RTC_WriteFieldToRow(control, data.Field, target->Row, value, ColumnWrite::Plain);
        break;
    case SheetTarget::Where::Gone: return;
    }
    // So that the sheet's next Apply finds its row as it left it.
    if (target) target->RowText = RTC_FieldTextOfRow(control, data.Field, target->Row);
}

void StoreInputField(ControlRecord& control, PropPageData& data) {
    if (std::exchange(data.DataValueRead, FALSE)) StoreFieldValue(control, data);
    if (data.RunMode) return StoreFieldAtCaret(control, data);
    CallPainter(control, &PainterFunctions::QGS_RTE_ModifyColumn, data.BareFieldName, data.FieldAttributes,
                data.FieldWidth);
}

// The Compute page

void LoadCompute(const ControlRecord& control, PropPageData& data, FieldId id) {
    LoadField(control, data, id);
    if (data.RunMode) {
        const FieldCompute* compute = RTC_GetFieldCompute(control, id);
        return KeepText(control, data.Expression, compute ? compute->Expression : "");
    }
    const char* name = data.BareFieldName;
    KeepText(control, data.Expression,
             OrEmpty(CallPainter(control, &PainterFunctions::QGS_RTE_GetComputeExpression, name)));
    data.FieldAttributes = CallPainter(control, &PainterFunctions::QGS_RTE_GetComputeAttributes, name);
    data.FieldWidth = CallPainter(control, &PainterFunctions::QGS_RTE_GetComputeWidth, name);
}

void FillComputePage(const PropertyPage& page) {
    RTC_InitFieldPage(page);
    page.LimitText(IDC_FIELD_NAME, kMaxComputeName);
    page.LimitText(IDC_COMPUTE_EXPRESSION, kMaxExpression);
    page.SetText(IDC_COMPUTE_EXPRESSION, OrEmpty(page.Data.Expression));
    page.Enable(IDC_FIELD_VALUE, false);
    for (const int id : {IDC_COMPUTE_EXPRESSION, IDC_COMPUTE_MORE, IDC_COMPUTE_VERIFY})
        page.Enable(id, !page.Data.RunMode);
}

void EditExpression(const PropertyPage& page) {
    if (!page.Control.painter.QGS_RTE_ModifyExpr) return;
    const std::string expression = page.Text(IDC_COMPUTE_EXPRESSION);
    const char* edited = CallPainter(page.Control, &PainterFunctions::QGS_RTE_ModifyExpr, page.Sheet(),
                                     expression.c_str(), page.Data.BareFieldName);
    page.SetText(IDC_COMPUTE_EXPRESSION, OrEmpty(edited));
    if (edited) Send(page.Sheet(), PSM_CHANGED, page.Window());
}

INT_PTR OnComputeClick(const PropertyPage& page, int id) {
    if (id == IDC_COMPUTE_VERIFY)
        return CallPainter(page.Control, &PainterFunctions::QGS_RTE_VerifyExpr, page.Window(), TRUE);
    if (id == IDC_COMPUTE_MORE) EditExpression(page);
    return OnFieldClick(page, id);
}

bool Refuse(const PropertyPage& page, UINT reason) {
    MessageBoxA(page.Sheet(), LoadText(reason).c_str(), page.Data.Caption, MB_ICONEXCLAMATION);
    return false;
}

bool IsFreeComputeName(const ControlRecord& control, const char* name) {
    return CallPainter(control, &PainterFunctions::QGS_RTE_VerifyComputeName, name);
}

bool ReadBackName(const PropertyPage& page) {
    // Once the field is in the document, its name is settled.
    std::string name = page.Data.Field != 0 ? OrEmpty(page.Data.BareFieldName) : page.Text(IDC_FIELD_NAME);
    StrToLower(name);
    if (StrIsBlank(name)) return Refuse(page, IDS_NO_COMPUTE_NAME);
    if (page.Data.Field == 0 && !IsFreeComputeName(page.Control, name.c_str()))
        return Refuse(page, IDS_BAD_COMPUTE_NAME);
    KeepText(page.Control, page.Data.FieldName, name);
    KeepText(page.Control, page.Data.BareFieldName, name);
    return true;
}

// The painter itself tells the user what is wrong with an expression.
bool ReadBackExpression(const PropertyPage& page) {
    const SHORT type = CallPainter(page.Control, &PainterFunctions::QGS_RTE_VerifyExpr, page.Window(), FALSE);
    if (type == 0) return false;
    page.Data.ExpressionType = type;
    KeepText(page.Control, page.Data.Expression, page.Text(IDC_COMPUTE_EXPRESSION));
    return true;
}

bool RTC_ComputeReadBack(const PropertyPage& page) {
    PropPageData& data = page.Data;
    ReadBackLayout(page);
    SetAttribute(data, FieldAttrEditable, false);
    if (data.RunMode) return true;

    const bool valid = ReadBackName(page) && ReadBackExpression(page);
    // Also after a refusal, as the texts that the Format page was last given may be gone.
    if (PainterFormatBlock* format = data.FormatPage) {
        format->Name = data.BareFieldName;
        format->Expression = data.Expression;
        format->ExpressionType = data.ExpressionType;
    }
    if (valid) MarkDesignChanged(page.Control);
    return valid;
}

void StoreCompute(ControlRecord& control, PropPageData& data) {
    if (data.RunMode) {
        if (data.Field != 0) StoreFieldAtCaret(control, data);
        return;
    }
    const char* name = OrEmpty(data.BareFieldName);
    const bool isNew = IsFreeComputeName(control, name);
    CallPainter(control,
                isNew ? &PainterFunctions::QGS_RTE_AddCompute : &PainterFunctions::QGS_RTE_ModifyCompute,
                name, data.Expression, data.FieldAttributes, data.FieldWidth, data.ExpressionType);
    if (!isNew) return;
    Send(data.Control, RTCM_INSERTINPUTFIELD, data.FieldAttributes, name);
    const ComputeFieldRequest request{name, data.Expression};
    Send(data.Control, RTCM_ADDCOMPUTEFIELD, 0, &request);
    // From here on the sheet edits that field, whose name would otherwise be refused as taken.
    data.Field = RTC_LookupInputField(control, name, MissingField::Skip);
}

constexpr PageBehaviour kInputFieldPage{kInputFieldHelpId, &PropPageData::InputFieldUpdate,
                                        FillInputFieldPage, RTC_IFReadBack, OnFieldClick};
constexpr PageBehaviour kComputePage{kComputeHelpId,  &PropPageData::ComputeUpdate,
                                     FillComputePage, RTC_ComputeReadBack,
                                     OnComputeClick,  EnableName};

} // namespace

bool RTC_InputFieldSheet(ControlRecord& control, FieldId id) {
    ControlSheet sheet(control);
    PropPageData& data = sheet.Data;
    data.InputFieldUpdate = RTC_IFUpdate;
    sheet.AimAtCaret();
    LoadField(control, data, id);
    sheet.AddPage(IDD_PAGE_INPUT_FIELD, RTC_DlgIFProc);
    sheet.AddFontPage();
    if (!data.RunMode) {
        data.FieldAttributes =
            CallPainter(control, &PainterFunctions::QGS_RTE_GetColumnAttributes, data.BareFieldName);
        data.FieldWidth = CallPainter(control, &PainterFunctions::QGS_RTE_GetColumnWidth, data.BareFieldName);
        AddFormatPage(control, sheet, true);
        PROPSHEETPAGEA validation{};
        if (!control.painterContext->NoValidationPage)
            CallPainter(control, &PainterFunctions::QGS_RTE_ValidationPropSheet, data.BareFieldName,
                        &validation);
        sheet.AddPainterPage(validation);
    }
    const bool applied = sheet.Run(IDS_SHEET_INPUT_FIELD);
    if (applied) MarkDesignChanged(control);
    return applied;
}

bool RTC_ComputeSheet(ControlRecord& control, FieldId id) {
    ControlSheet sheet(control);
    sheet.Data.ComputeUpdate = RTC_ComputeUpdate;
    sheet.Data.FieldAttributes = kNewComputeAttributes;
    if (id != 0) {
        sheet.AimAtCaret();
        LoadCompute(control, sheet.Data, id);
    }
    sheet.AddPage(IDD_PAGE_COMPUTE, RTC_DlgComputeProc);
    sheet.AddFontPage();
    sheet.Data.FormatPage = FromParam<PainterFormatBlock*>(AddFormatPage(control, sheet, false));
    return sheet.Run(IDS_SHEET_COMPUTE);
}

INT_PTR CALLBACK RTC_DlgIFProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunPage(kInputFieldPage, page, message, wParam, lParam);
}

INT_PTR CALLBACK RTC_DlgComputeProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunPage(kComputePage, page, message, wParam, lParam);
}

void WINAPI RTC_IFUpdate(PropPageData* data) {
    ApplyToControl(*data, [&](ControlRecord& control) { StoreInputField(control, *data); });
}

void WINAPI RTC_ComputeUpdate(PropPageData* data) {
    ApplyToControl(*data, [&](ControlRecord& control) { StoreCompute(control, *data); });
}

} // namespace qvrtc
