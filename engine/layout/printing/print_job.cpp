#include "engine/layout/printing/print_job.h"

#include "engine/core/engine_record.h"
#include "resources/engine_ids.h"
#include "support/dialogs.h"
#include "support/module.h"
#include "support/window.h"

#include <string>

namespace qvrtc {
namespace {

static_assert(IDC_PRINT_PAGE == kPrintPageItem && IDC_PRINT_DOCUMENT == kPrintDocumentItem &&
              IDC_PRINT_DEVICE == kPrintDeviceItem);

bool cancelled = false;

template <class Value>
void ShowFormatted(HWND window, const char* format, Value value) {
    char text[1025]; // as much as wsprintfA ever writes
    wsprintfA(text, format, value);
    SetWindowTextA(window, text);
}

} // namespace

void PrintJobStart(EngineRecord& engine, PrintJobBlock job) {
    PageState& page = engine.Page;
    if (page.JobActive) PrintJobEnd(engine, CloseDialog::UnlessCancelled);
    PrintClearCancel(engine);
    if (!job.Dc) job.Dc = PrnObtainDC(engine);
    if (!job.AbortProc) job.AbortProc = PrinterAbortProc;
    if (!job.Parent) job.Parent = GetActiveWindow();
    page.JobOwnsDialog = job.Dialog == nullptr;
    if (page.JobOwnsDialog) {
        job.Dialog = CreateDialogParamA(ModuleInstance(), MAKEINTRESOURCEA(IDD_PRINT_PROGRESS), job.Parent,
                                        PrinterDlgProc, ToParam(&PrnGetSetup(engine)));
    }
    if (!job.ProgressItem) job.ProgressItem = GetDlgItem(job.Dialog, kPrintPageItem);
    page.Job = job;
    page.JobActive = true;

    ShowFormatted(GetDlgItem(job.Dialog, kPrintDocumentItem), LoadText(IDS_PRINT_DOCUMENT).c_str(),
                  job.DocumentName ? job.DocumentName : "");
    PrintSetPage(engine, job.PageNumber);
    Escape(job.Dc, SETABORTPROC, 0, reinterpret_cast<const char*>(job.AbortProc), nullptr);
    ShowWindow(job.Dialog, SW_SHOWNORMAL);
    EnableWindow(job.Parent, FALSE);
}

void PrintJobEnd(EngineRecord& engine, CloseDialog close) {
    PageState& page = engine.Page;
    if (!std::exchange(page.JobActive, false)) return;
    const PrintJobBlock job = std::exchange(page.Job, {});
    // Before the dialog goes, so that the parent is what becomes active.
    EnableWindow(job.Parent, TRUE);
    if (page.JobOwnsDialog || !cancelled || close == CloseDialog::Always) DestroyWindow(job.Dialog);
    Escape(job.Dc, SETABORTPROC, 0, nullptr, nullptr);
}

void PrintSetPage(EngineRecord& engine, int page) {
    PrintJobBlock& job = engine.Page.Job;
    job.PageNumber = page;
    if (!engine.Page.JobActive) return;
    ShowFormatted(job.ProgressItem,
                  job.ProgressFormat ? job.ProgressFormat : LoadText(IDS_PRINT_PAGE).c_str(),
                  unsigned{job.PageNumber});
}

bool PrintCancelled() {
    return cancelled;
}

void PrintClearCancel(const EngineRecord& engine) {
    if (!PrnJobRunning() && !engine.Page.JobActive) cancelled = false;
}

void PrintPollAbort(EngineRecord& engine) {
    const PrintJobBlock& job = engine.Page.Job;
    if (engine.Page.JobActive && !job.AbortProc(job.Dc, 0)) cancelled = true;
}

BOOL CALLBACK PrinterAbortProc(HDC, int) {
    for (MSG message; !cancelled && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
        if (message.message == WM_QUIT) {
            // That one is for the host's own loop.
            PostQuitMessage(message.wParam);
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return !cancelled;
}

INT_PTR CALLBACK PrinterDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) try {
    switch (message) {
    case WM_INITDIALOG:
        if (const auto* setup = FromParam<const PageSetup*>(lParam)) {
            ShowFormatted(GetDlgItem(dialog, kPrintDeviceItem), LoadText(IDS_PRINT_DEVICE).c_str(),
                          setup->Names.Device.c_str());
        }
        DlgCenterWindow(GetParent(dialog), dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDCANCEL) return FALSE;
        cancelled = true;
        EnableWindow(GetParent(dialog), TRUE);
        DestroyWindow(dialog);
        return TRUE;
    default: return DlgPaintGray(dialog, message, wParam);
    }
} catch (const std::exception&) {
    return FALSE;
}

} // namespace qvrtc
