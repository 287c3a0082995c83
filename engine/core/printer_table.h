// The process-wide table of printers in use. The engine windows of one module share an entry: its page
// set-up, its device mode, and one DC and one information context.
#pragma once

#include "qvrtc/print_blocks.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace qvrtc {

struct EngineRecord;

inline constexpr int kNoPrinterIndex = -1;
inline constexpr int kUnitScale = 1000; // the scale of a printer that has the screen's resolution

struct PrinterNames {
    std::string Driver;
    std::string Device;
    std::string Port;
};

// The printer that a document is laid out for. Lengths are in its device units.
struct PageSetup {
    PrinterNames Names;
    int ScaleX = kUnitScale; // printer resolution * 1000 / screen resolution; never 0
    int ScaleY = kUnitScale;
    int DpiX = 96; // never 0
    int DpiY = 96;
    int Line12pt = 16; // height of a 12-point line
    bool Landscape = false;
    bool IsDefaultPrinter = false; // follows the host's default printer
    bool HasPrinter = false;       // false: the screen stands in, and the page has no size
    SIZE PhysPageSize{};
    POINT PrintingOffset{}; // of the printable area's corner on the paper
    RECT PrintableRect{};
    HGLOBAL DevMode = nullptr; // owned by the table's entry; null: the driver's default
};

// value * to / from as stored lengths are converted: (value * to * 10 + 5) / (from * 10), by magnitude.
// The 5 is added after scaling by ten, so this all but truncates; margins and tabs in files depend on it.
int ConvertLength(std::int64_t value, std::int64_t to, std::int64_t from);

// Document units (UnitsPerInch) to printer device units and back.
int DocToDeviceX(const EngineRecord& engine, int length);
int DocToDeviceY(const EngineRecord& engine, int length);
int DeviceToDocX(const EngineRecord& engine, int length);
int DeviceToDocY(const EngineRecord& engine, int length);

// Printer device units to screen pixels (rounded to nearest) and back (truncated).
int PrinterToScreenX(const PageSetup& setup, int length);
int PrinterToScreenY(const PageSetup& setup, int length);
int ScreenToPrinterX(const PageSetup& setup, int length);
int ScreenToPrinterY(const PageSetup& setup, int length);

enum class PrinterEntry { Failed, Shared, New };

// Makes the window a user of the entry of `module` and sets its PrinterIndex. A New entry has no printer
// yet: the caller selects one.
PrinterEntry PrnAcquireDevice(EngineRecord& engine, HINSTANCE module);
// Gives the entry up; the last user frees it. Harmless for a window without one.
void PrnReleaseDevice(EngineRecord& engine);
void PrnTableFree();

// The window's set-up; that of a plain screen when it has no entry. The reference stays valid.
const PageSetup& PrnGetSetup(const EngineRecord& engine);
// Stores a set-up and takes over its DevMode. The one it replaces is the caller's to free.
void PrnSetSetup(EngineRecord& engine, const PageSetup& setup);
bool PrnIsDefaultPrinter(const EngineRecord& engine);

// The entry's DC and information context, made on first use; null without a printer.
HDC PrnObtainDC(EngineRecord& engine);
HDC PrnObtainIC(EngineRecord& engine);
// Deletes the DC, unless a print job runs.
void PrnDeleteDocDC(EngineRecord& engine);
// Forgets both contexts. A running print job keeps the use of the DC, which goes when the last job ends.
void PrnDeleteDCs(EngineRecord& engine);
// True when other windows use the window's entry as well.
bool PrnIsShared(const EngineRecord& engine);

// The count of print jobs in progress in the process.
void PrnBeginJob();
void PrnEndJob();
bool PrnJobRunning();

} // namespace qvrtc
