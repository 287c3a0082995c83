#include "host/help/help_data.h"

#include <windows.h>

namespace qvrtc {

extern "C" void WINAPI QV_HelpForDialogEx(PainterHelp* help, int helpId) {
    if (help->Show) help->Show(helpId);
}

} // namespace qvrtc
