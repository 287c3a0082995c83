/*
 * Creates fonts and finds the default printer, asking FaultStrikes first so that a test can make
 * either service fail. A requested failure looks like a real one to the caller: a null font or
 * FALSE.
 */
#include "host/vm/faults.h"
#include "qvrtc/host_vm.h"

#include <cstring>

namespace qvrtc {
namespace {

// Ends the text at its next comma and answers what follows; null when there is no comma.
char* SplitAtComma(char* text) {
    // Accepts null so that calls can be chained: if the first comma is missing, the second call
    // answers null too, and one check covers both.
    char* comma = text ? std::strchr(text, ',') : nullptr;
    if (!comma) return nullptr;
    *comma = '\0';
    return comma + 1;
}

} // namespace

HFONT WINAPI VmCreateFont(const LOGFONTA* font) {
    return FaultStrikes(VmFault::FontCreation) ? nullptr : CreateFontIndirectA(font);
}

HFONT WINAPI VmCreateFontDirect(int height, int width, int escapement, int orientation, int weight,
                                DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                                DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                                const char* face) {
    if (FaultStrikes(VmFault::FontCreation)) return nullptr;
    return CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                       outPrecision, clipPrecision, quality, pitchAndFamily, face);
}

// The profile names the system's default printer as "device,driver,port".
BOOL WINAPI VmGetDefaultPrinter(char** driver, char** device, char** port, char* buffer) {
    if (FaultStrikes(VmFault::DefaultPrinter)) return FALSE;
    // "Laser,winspool,Ne00:" is cut up in place, and the three answers point into the caller's
    // buffer, which must outlive them.
    GetProfileStringA("windows", "device", "", buffer, kVmPrinterBufferSize);
    char* driverName = SplitAtComma(buffer);
    char* portName = SplitAtComma(driverName);
    if (!portName || !*buffer) return FALSE;
    *driver = driverName;
    *device = buffer;
    *port = portName;
    return TRUE;
}

} // namespace qvrtc
