#include "host/stand_in_page.h"
#include "host/vm/page_ids.h"
#include "support/combo_box.h"
#include "support/dbcs.h"

namespace qvrtc {
namespace {

static_assert(IDD_VM_POINTER == kVmPointerPageTemplate);

void Fill(const DialogControls& page, const PointerPageData& data) {
    const HWND box = page.Item(IDC_VM_POINTER_NAME);
    ComboFill(box, {"APPSTARTING!", "ARROW!", "CROSS!", "HELP!", "HOURGLASS!", "HYPERLINK!", "IBEAM!", "NO!",
                    "SIZE!", "SIZENESW!", "SIZENS!", "SIZENWSE!", "SIZEWE!", "UPARROW!"});
    Send(box, CB_LIMITTEXT, sizeof data.Name - 1);
    ComboShowText(box, std::string(StrFromBuffer(data.Name)));
}

void Apply(const DialogControls& page, PointerPageData& data) {
    MbCopy(data.Name, page.Text(IDC_VM_POINTER_NAME));
    if (data.Update) data.Update(&data);
}

} // namespace

INT_PTR CALLBACK VmPointerPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return host::RunStandInPage(page, message, wParam, lParam, Fill, Apply);
}

} // namespace qvrtc
