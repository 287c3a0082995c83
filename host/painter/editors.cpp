#include "host/painter/painter_data.h"
#include "host/painter/painter_ids.h"
#include "host/stand_in_page.h"

#include <algorithm>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace qvrtc {
namespace {

constexpr char kBlanks[] = " \t\r\n";
constexpr char kRowNumber[] = "getrow()";

HINSTANCE PainterInstance() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// The length of the column name, row number or quoted text at the start; 0 for anything else.
std::size_t TermLength(const PainterObject& painter, std::string_view text) {
    if (text.starts_with('\'')) return text.find('\'', 1) + 1;
    const std::string word(text.substr(0, text.find_first_of(std::string(kBlanks) + '+')));
    return word == kRowNumber || painter.Columns.contains(word) ? word.size() : 0;
}

// Terms joined by +, as the stand-in Gridsheet evaluates them.
SHORT TypeOf(const PainterObject& painter, std::string_view rest) {
    const auto skipBlanks = [&] {
        rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
    };
    for (bool first = true;; first = false) {
        skipBlanks();
        const bool rowNumber = first && rest.starts_with(kRowNumber);
        const std::size_t length = TermLength(painter, rest);
        if (length == 0) return 0;
        rest.remove_prefix(length);
        skipBlanks();
        if (rest.empty()) return rowNumber ? kNumberExpression : kTextExpression;
        if (!rest.starts_with('+')) return 0;
        rest.remove_prefix(1);
    }
}

INT_PTR CALLBACK ExpressionDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrA(window, DWLP_USER, lParam);
    auto* expression = FromParam<std::string*>(GetWindowLongPtrA(window, DWLP_USER));
    const DialogControls dialog(window);
    if (message == WM_INITDIALOG) {
        dialog.SetText(IDC_PAINTER_TEXT, *expression);
        VmDialogInit(window);
        return TRUE;
    }
    if (message != WM_COMMAND || (wParam != IDOK && wParam != IDCANCEL)) return FALSE;
    if (wParam == IDOK) *expression = dialog.Text(IDC_PAINTER_TEXT);
    return EndDialog(window, wParam);
}

void Fill(const DialogControls& page, const PainterPage& block) {
    if (const PainterField* field = block.Painter->Find(block.Name))
        page.SetText(IDC_PAINTER_TEXT, field->*block.Text);
}

void Apply(const DialogControls& page, PainterPage& block) {
    if (PainterField* field = block.Painter->Find(block.Name))
        field->*block.Text = page.Text(IDC_PAINTER_TEXT);
    block.Painter->NeedsSave = true;
}

INT_PTR CALLBACK TextPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return host::RunStandInPage(page, message, wParam, lParam, Fill, Apply);
}

void Describe(PROPSHEETPAGEA& page, int templateId, PainterPage& block) {
    block.Name = block.FirstName.c_str();
    page.dwSize = sizeof(PROPSHEETPAGEA_V1);
    page.dwFlags = PSP_DEFAULT;
    page.hInstance = PainterInstance();
    page.pszTemplate = MAKEINTRESOURCEA(templateId);
    page.pfnDlgProc = TextPageProc;
    page.lParam = ToParam(&block);
}

} // namespace

extern "C" {

// A fault is always shown, success only on request.
SHORT WINAPI QGS_RTE_VerifyExpr(PainterObject* painter, HWND page, BOOL report) {
    const SHORT type = TypeOf(*painter, DialogControls(page).Text(kPainterExpressionBox));
    if (type == 0 || report)
        MessageBoxA(GetParent(page), type ? "The expression is valid." : "The expression is not valid.",
                    "Expression", type ? MB_ICONINFORMATION : MB_ICONEXCLAMATION);
    return type;
}

const char* WINAPI QGS_RTE_ModifyExpr(PainterObject* painter, HWND sheet, const char* expression,
                                      const char*) {
    painter->Answer = expression;
    VmDialogBox(PainterInstance(), IDD_PAINTER_EXPRESSION, sheet, ExpressionDialogProc,
                ToParam(&painter->Answer));
    return painter->Answer.c_str();
}

void WINAPI QGS_RTE_FormatPropSheet(PainterObject* painter, const char* name, PROPSHEETPAGEA* page, BOOL) {
    painter->FormatPage = {{}, painter, &PainterField::Format, name ? name : ""};
    Describe(*page, IDD_PAINTER_FORMAT, painter->FormatPage);
}

void WINAPI QGS_RTE_ValidationPropSheet(PainterObject* painter, const char* name, PROPSHEETPAGEA* page) {
    painter->ValidationPage = {{}, painter, &PainterField::Validation, name};
    Describe(*page, IDD_PAINTER_VALIDATION, painter->ValidationPage);
}

} // extern "C"
} // namespace qvrtc
