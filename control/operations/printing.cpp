/*
 * Prints the document, once or for each row of a shared Gridsheet, into the engine's printer DC or
 * one that the caller gives. RTC_PrintDocument puts an open preview away and lets a PrintJob run,
 * which goes from copies to pages and fills the fields whenever the row changes. PrintJob::Running
 * admits one job at a time and is how the abort procedure and the cancel dialog reach it.
 * Cancelling, a failure or the end of the control is noticed between these steps through
 * IsAborted.
 */
#include "control/operations/printing.h"

#include "control/engine_access.h"
#include "control/host_events.h"
#include "control/operations/binding.h"
#include "control/operations/formatting.h"
#include "control/operations/page_ranges.h"
#include "control/operations/preview.h"
#include "qvrtc/print_blocks.h"
#include "resources/control_ids.h"
#include "support/module.h"

#include <algorithm>
#include <cstdio>

namespace qvrtc {
namespace {

// The string resource must have conversions that fit the arguments in type and order, which the
// compiler cannot check. A text longer than the buffer is cut.
template <class... Arguments>
std::string FormatText(UINT stringId, Arguments... arguments) {
    char text[2 * kVmPrinterBufferSize] = "";
    std::snprintf(text, sizeof text, LoadText(stringId).c_str(), arguments...);
    return text;
}

std::string DialogTitle(const PrintSpec& spec) {
    // Both names have to be there, since a null must not reach the formatting.
    if (!*OrEmpty(spec.DeviceName) || !*OrEmpty(spec.PortName)) return LoadText(IDS_PRINTING);
    return FormatText(IDS_PRINTING_ON, spec.DeviceName, spec.PortName);
}

void TakeDefaultPrinter(ControlRecord& control) {
    char buffer[kVmPrinterBufferSize];
    char *driver, *device, *port;
    if (!VmGetDefaultPrinter(&driver, &device, &port, buffer)) return;
    ReplacePoolText(control, control.printSpec.DeviceName, device);
    ReplacePoolText(control, control.printSpec.PortName, port);
}

class PrintJob : Pinned {
public:
    // The abort procedure has no other way to its job.
    static inline PrintJob* Running = nullptr;

    // Copies the texts that it needs now: an event may free them.
    PrintJob(ControlRecord& control, const PrintSpec& spec)
        : control_(control), spec_(spec), ranges_(RTC_ParsePageRanges(control, spec.PageRange)),
          name_(spec.DocumentName ? spec.DocumentName : LoadText(IDS_PRINT_JOB_NAME)),
          title_(DialogTitle(spec)), running_(Running, this), printing_(control.printing, true) {}

    bool Run(HDC dc, PrintProgress progress);

    bool IsAborted() const { return cancelled_ || failed_ || !control_.IsAlive(); }
    HWND Dialog() const { return dialog_.Get(); }

    void Cancel() {
        cancelled_ = true;
        dialog_.Reset();
    }

private:
    void PrintIntoGivenContext();
    void PrintAsDocument();
    void PrintCopies();
    void PrintCopy(int copy, int repeats);
    bool FillRow(LONG row);
    void PrintPage(LONG page, int copy);
    bool IsWanted(LONG page) const;

    ControlRecord& control_;
    PrintSpec spec_;
    std::vector<PageRange> ranges_;
    std::string name_;
    std::string title_;
    // Set for as long as the job exists. The dialog is declared later and so destroyed earlier,
    // while Running still points here.
    ScopedValue<PrintJob*> running_;
    ScopedValue<bool> printing_;
    OwnedWindow dialog_;
    HDC dc_ = nullptr;
    LONG pagesPerRow_ = 0;
    LONG totalPages_ = 0;
    LONG filledRow_ = 0;
    bool hadRows_ = false;
    bool cancelled_ = false;
    bool failed_ = false;
};

bool PrintJob::Run(HDC dc, PrintProgress progress) {
    RTC_SetMargins(control_, control_.hosted ? spec_.Margins : control_.printSpec.Margins);
    dc_ = dc ? dc : SendEngine<HDC>(control_, SBM_GETPRINTERDC);
    failed_ = !dc_;
    if (dc_ && progress == PrintProgress::Dialog && !spec_.NoDialog) {
        // GDI wants the abort procedure set before StartDoc.
        SetAbortProc(dc_, RTC_PrtAbortProc);
        dialog_.Reset(CreateDialogParamA(ModuleInstance(), MAKEINTRESOURCEA(IDD_PRINT_CANCEL),
                                         control_.hwndControl, RTC_PrtAbortDlg, ToParam(title_.c_str())));
    }

    // The job moves currentRow about, so with a shared Gridsheet it is put back, along with its
    // fields, once the printing is over.
    const LONG row = control_.currentRow;
    if (spec_.GivenContext)
        PrintIntoGivenContext();
    else
        PrintAsDocument();
    if (!control_.IsAlive()) return false;

    // With some drivers a DC starts no further document once one was aborted.
    if (!dc && IsAborted()) SendEngine(control_, SBM_RELEASEPRINTERDC);

    if (control_.hosted) {
        GsPrintDone(control_.hwndControl);
        RaiseGridsheetEvent(control_, RTCN_GS_PRINTEND);
    }
    if (control_.sharedGridsheet) {
        control_.currentRow = row;
        RTC_FillFieldsFromRow(control_, Redraw::Now);
    }
    dialog_.Reset();
    // Cancelling alone does not count as a failure.
    return !failed_;
}

void PrintJob::PrintIntoGivenContext() {
    const SavedDC saved(dc_);
    SetWindowOrgEx(dc_, 0, 0, nullptr);
    SetViewportOrgEx(dc_, 0, 0, nullptr);
    SetMapMode(dc_, MM_TEXT);
    PrintCopies();
}

void PrintJob::PrintAsDocument() {
    const DOCINFOA document{sizeof(DOCINFOA), name_.c_str()};
    if (dc_ && StartDocA(dc_, &document) < 1) failed_ = true;
    // Aborts the document on every way out before Dismiss, an exception included.
    ScopeExit abort([this] { AbortDoc(dc_); });
    PrintCopies();
    if (IsAborted()) return;
    abort.Dismiss();
    failed_ = EndDoc(dc_) < 1;
}

void PrintJob::PrintCopies() {
    pagesPerRow_ = Paginate(control_).Count;
    // Whether there are more pages than it can name, the job cannot tell; so it prints none.
    if (pagesPerRow_ >= kMostPages) failed_ = true;
    if (IsAborted()) return;
    // Has to be known before the first FillRow, which goes by it.
    hadRows_ = GridsheetRowCount(control_) > 0;
    FillRow(1);
    control_.pageCount = totalPages_ = PagesOfAllRows(control_, pagesPerRow_);
    if (control_.hosted) RaiseGridsheetEvent(control_, RTCN_GS_PRINTSTART, {totalPages_});

    const int copies = std::max<int>(spec_.Copies, 1);
    // Two copies of three pages come out as 1 1 2 2 3 3 here, and as 1 2 3 1 2 3 from the loop
    // below.
    if (!spec_.Collate) return PrintCopy(1, copies);
    for (int copy = 1; copy <= copies; ++copy) PrintCopy(copy, 1);
}

void PrintJob::PrintCopy(int copy, int repeats) {
    for (LONG page = 1; page <= totalPages_ && !IsAborted(); ++page) {
        control_.currentPage = page;
        // With 3 pages to a row, page 5 belongs to row (5 - 1) / 3 + 1 = 2, and PrintPage draws it
        // as page (5 - 1) % 3 + 1 = 2 of that row's document. An unwanted page is left out before
        // its row is filled.
        if (!IsWanted(page) || !FillRow((page - 1) / pagesPerRow_ + 1)) continue;
        for (int repeat = 0; repeat < repeats && !IsAborted(); ++repeat) PrintPage(page, copy);
    }
}

// False for a row that the Gridsheet no longer has: an event may delete rows while the job runs, and their
// letters are left out. One that had no rows at the start gets the document once, as it is.
bool PrintJob::FillRow(LONG row) {
    if (!control_.sharedGridsheet) return true;
    if (hadRows_ && !GridsheetHasRow(control_, row)) return false;
    // Rows count from 1, so the 0 that filledRow_ starts with never matches and the first row is
    // filled.
    if (row == filledRow_) return true;
    control_.currentRow = filledRow_ = row;
    RTC_FillFieldsFromRow(control_, Redraw::Later);
    return true;
}

void PrintJob::PrintPage(LONG page, int copy) {
    if (control_.hosted && control_.sharedGridsheet) {
        // A result other than 0 leaves out this page only. The computed fields are filled after
        // the event, so that a change made by its handler can still get onto the page.
        const bool skipped = RaiseGridsheetEvent(control_, RTCN_GS_PRINTPAGE, {page}) != 0;
        RTC_FillComputedFields(control_);
        if (skipped || IsAborted()) return;
    }

    PrintPageBlock block{.Dc = dc_};
    block.FirstPage = block.LastPage = static_cast<std::uint16_t>((page - 1) % pagesPerRow_ + 1);
    const bool started = StartPage(dc_) > 0;
    const bool drawn = SendEngine<bool>(control_, SBM_PRINT, PrintMode::Render, &block);
    const bool ended = EndPage(dc_) > 0;

    // A given context need not be a printer, and then knows no pages.
    const bool printed = drawn && (spec_.GivenContext || (started && ended));
    // After Cancel, a page that does not come out is no error of the job.
    if (!printed && !cancelled_) failed_ = true;
    if (!dialog_) return;
    const UINT text = spec_.Collate && spec_.Copies > 1 ? IDS_PREPARING_COPY : IDS_PREPARING_PAGE;
    // The formatting ignores arguments in excess, so a text without the copy's number can do with
    // the same call.
    SetDlgItemTextA(dialog_.Get(), IDC_PRINT_PROGRESS, FormatText(text, page, totalPages_, copy).c_str());

    // Not every driver calls the abort procedure, and Cancel must work with all of them.
    RTC_PrtAbortProc(dc_, 0);
}

bool PrintJob::IsWanted(LONG page) const {
    // Page 4 gives Odd here and so drops out of a job for odd pages. The number is that of the
    // whole job, not of the row's document. Further down, a range such as 5-3 matches no page.
    if (spec_.Parity == (page % 2 == 0 ? PageParity::Odd : PageParity::Even)) return false;
    return ranges_.empty() || std::ranges::any_of(ranges_, [page](const PageRange& range) {
               return range.First <= page && page <= range.Last;
           });
}

} // namespace

bool RTC_PrintDocument(ControlRecord& control, HDC dc, PrintSpec spec, PrintProgress progress) {
    if (PrintJob::Running) return false;
    // From here on a second job is turned away, and the texts are copied before anything below can
    // run.
    PrintJob job(control, spec);
    if (!CommitFieldEdit(control)) return false;

    // The preview has to make way, but the user is not to see it go.
    const bool previewing = RTC_IsPreview(control);
    const bool frozen = previewing && IsWindowVisible(control.hwndControl);
    if (frozen) Send(control.hwndControl, WM_SETREDRAW, FALSE);
    const ScopeExit repaint([&] {
        if (frozen) Send(control.hwndControl, WM_SETREDRAW, TRUE);
        SendEngine(control, WM_SETREDRAW, TRUE);
        if (control.hwndEngine)
            RedrawWindow(control.hwndEngine, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    });

    if (previewing) RTC_Preview(control, false);
    const bool printed = job.Run(dc, progress);
    if (previewing) RTC_Preview(control, true);
    return printed;
}

bool PrintWithOwnSettings(ControlRecord& control, const PrintSpec* request) {
    if (PrintJob::Running) return false;
    PrintSpec& own = control.printSpec;
    if (request) {
        // The one step that can refuse comes first, so that a refusal leaves the other settings as
        // they were.
        if (!ReplacePoolText(control, own.PageRange, request->PageRange)) return false;
        own.Copies = request->Copies;
        own.Collate = request->Collate;
        own.Quiet = request->Quiet;
    }
    TakeDefaultPrinter(control);
    return RTC_PrintDocument(control, nullptr, own, own.Quiet ? PrintProgress::Quiet : PrintProgress::Dialog);
}

bool IsPrintJobRunning() {
    return PrintJob::Running != nullptr;
}

void RTC_ResetPrintSpec(ControlRecord& control) {
    PrintSpec& spec = control.printSpec;
    // The page range is let go before the assignment, which would drop its pointer. The other
    // texts are carried over, and members not named here go back to their defaults.
    ReplacePoolText(control, spec.PageRange, nullptr);
    spec = {.DocumentName = spec.DocumentName,
            .DeviceName = spec.DeviceName,
            .PortName = spec.PortName,
            .Margins = spec.Margins,
            .Copies = 1,
            .Collate = TRUE,
            .Prompt = spec.Prompt};
    TakeDefaultPrinter(control);
}

INT_PTR CALLBACK RTC_PrtAbortDlg(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        if (lParam) SetWindowTextA(dialog, FromParam<const char*>(lParam));
        // With Close greyed, the user leaves the dialog by a command, and any command cancels the
        // job.
        EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED);
        VmDialogInit(dialog);
        return TRUE;
    case WM_COMMAND:
        if (PrintJob::Running) PrintJob::Running->Cancel();
        return TRUE;
    default: return FALSE;
    }
}

// It stays set on the engine's DC after the job, and then lets everything pass.
BOOL CALLBACK RTC_PrtAbortProc(HDC, int) {
    PrintJob* const job = PrintJob::Running;
    // Without a dialog no messages are handled, and the answer only says whether the job may go
    // on.
    if (!job || !job->Dialog()) return !job || !job->IsAborted();
    for (MSG message; !job->IsAborted() && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) {
        if (message.message == WM_QUIT) {
            job->Cancel();
            // The quit message is meant for the program's own loop and would be lost here, so it
            // is posted again. Cancel has ended this loop by then, which otherwise would fetch it
            // once more.
            PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, message.wParam, message.lParam);
        } else if (!IsDialogMessageA(job->Dialog(), &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return !job->IsAborted();
}

} // namespace qvrtc
