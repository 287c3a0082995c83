/*
 * Keeps the printers in use, counted by user, and converts lengths between document, printer and
 * screen units. A window reaches its entry through the PrinterIndex in its record; acquiring sets
 * it and releasing clears it. Contexts are opened on demand from the entry's set-up and then kept.
 * The job count decides whether a printer DC that is given up is deleted at once or parked until
 * the last job ends.
 */
#include "engine/core/printer_table.h"

#include "engine/core/engine_record.h"
#include "support/arithmetic.h"
#include "support/gdi.h"
#include "support/global_memory.h"

#include <algorithm>
#include <deque>
#include <new>
#include <vector>

namespace qvrtc {
namespace {

struct PrinterDevice {
    HINSTANCE Id = nullptr;
    int Users = 0; // 0: the entry is free
    PageSetup Setup;
    OwnedDC PrinterDC;
    OwnedDC PrinterIC;
};

struct PrinterDeviceTable {
    std::deque<PrinterDevice> Devices; // never shrinks, so indices and references stay good
    int Jobs = 0;
    std::vector<OwnedDC> Retired; // given up during a job that may still print on them
};

PrinterDeviceTable& Table() {
    static PrinterDeviceTable table;
    return table;
}

PrinterDevice* DeviceOf(const EngineRecord& engine) {
    auto& devices = Table().Devices;
    // The cast turns kNoPrinterIndex, -1, into a huge number, so the one bounds test also catches
    // windows without an entry.
    const auto index = static_cast<std::size_t>(engine.PrinterIndex);
    return index < devices.size() && devices[index].Users > 0 ? &devices[index] : nullptr;
}

void DeleteContexts(PrinterDevice& device) {
    try {
        // If push_back runs out of memory it throws before moving the DC, so the handler still
        // finds it in the entry.
        if (PrnJobRunning() && device.PrinterDC) Table().Retired.push_back(std::move(device.PrinterDC));
    } catch (const std::bad_alloc&) {
        device.PrinterDC.Release(); // better lost than deleted under the job; destructors come here too
    }
    device.PrinterDC.Reset();
    device.PrinterIC.Reset();
}

void FreeDevice(PrinterDevice& device) {
    DeleteContexts(device);
    if (device.Setup.DevMode) GlobalFree(device.Setup.DevMode);
    // Sets Users back to 0, which makes the slot free for the next module. The slot itself stays,
    // so the indices of other windows still fit.
    device = {};
}

// The member pointer picks the DC or the information context, and `create` must be the matching
// function. A failed creation leaves the context empty, so the next call tries again.
HDC ObtainContext(EngineRecord& engine, OwnedDC PrinterDevice::*which, decltype(CreateDCA)* create) {
    PrinterDevice* device = DeviceOf(engine);
    if (!device || !device->Setup.HasPrinter) return nullptr;
    OwnedDC& context = device->*which;
    if (!context) {
        const PrinterNames& names = device->Setup.Names;
        const GlobalView<const std::byte> mode(device->Setup.DevMode);
        context.Reset(create(names.Driver.c_str(), names.Device.c_str(), names.Port.c_str(),
                             reinterpret_cast<const DEVMODEA*>(mode.data())));
    }
    return context.Get();
}

int ScaleToScreen(int length, int scale) {
    // Half the divisor takes the sign of the length, so both signs round alike: at scale 2000, 5
    // gives (5000 + 1000) / 2000 = 3 and -5 gives -3.
    const std::int64_t half = length < 0 ? -(scale / 2) : scale / 2;
    return Saturate<int>((std::int64_t{length} * kUnitScale + half) / scale);
}

int ScaleToPrinter(int length, int scale) {
    return Saturate<int>(std::int64_t{length} * scale / kUnitScale);
}

} // namespace

int ConvertLength(std::int64_t value, std::int64_t to, std::int64_t from) {
    if (from <= 0) return 0;
    // With value 7, to 300 and from 96, 21005 / 960 gives 21, though the exact result is 21.875.
    // Working on the magnitude makes -7 give -21.
    const std::int64_t magnitude = (std::abs(value) * to * 10 + 5) / (from * 10);
    return Saturate<int>(value < 0 ? -magnitude : magnitude);
}

int DocToDeviceX(const EngineRecord& engine, int length) {
    return ConvertLength(length, PrnGetSetup(engine).DpiX, engine.UnitsPerInch);
}

int DocToDeviceY(const EngineRecord& engine, int length) {
    return ConvertLength(length, PrnGetSetup(engine).DpiY, engine.UnitsPerInch);
}

// Both directions lose fractions, so a round trip can shrink a length: with 96 units and 300 dots
// per inch, 7 becomes 21 and comes back as 6.
int DeviceToDocX(const EngineRecord& engine, int length) {
    return ConvertLength(length, engine.UnitsPerInch, PrnGetSetup(engine).DpiX);
}

int DeviceToDocY(const EngineRecord& engine, int length) {
    return ConvertLength(length, engine.UnitsPerInch, PrnGetSetup(engine).DpiY);
}

int PrinterToScreenX(const PageSetup& setup, int length) {
    return ScaleToScreen(length, setup.ScaleX);
}

int PrinterToScreenY(const PageSetup& setup, int length) {
    return ScaleToScreen(length, setup.ScaleY);
}

int ScreenToPrinterX(const PageSetup& setup, int length) {
    return ScaleToPrinter(length, setup.ScaleX);
}

int ScreenToPrinterY(const PageSetup& setup, int length) {
    return ScaleToPrinter(length, setup.ScaleY);
}

PrinterEntry PrnAcquireDevice(EngineRecord& engine, HINSTANCE module) {
    // Overwrites the index without giving up the old entry, so a window that still has one must
    // release it first. After a failure the window has none.
    engine.PrinterIndex = kNoPrinterIndex;
    auto& devices = Table().Devices;
    int unused = kNoPrinterIndex;
    for (int index = 0; index < std::ssize(devices); ++index) {
        PrinterDevice& device = devices[index];
        if (device.Users == 0) {
            // The search goes on past a free slot, since a later entry may already belong to the
            // module.
            unused = index;
        } else if (device.Id == module) {
            ++device.Users;
            engine.PrinterIndex = index;
            return PrinterEntry::Shared;
        }
    }
    if (unused == kNoPrinterIndex) {
        try {
            devices.emplace_back();
        } catch (const std::bad_alloc&) {
            return PrinterEntry::Failed;
        }
        unused = std::ssize(devices) - 1;
    }
    devices[unused].Id = module;
    devices[unused].Users = 1;
    engine.PrinterIndex = unused;
    return PrinterEntry::New;
}

void PrnReleaseDevice(EngineRecord& engine) {
    // The index is cleared afterwards, so a second call finds no entry and cannot count the same
    // window down twice.
    if (PrinterDevice* device = DeviceOf(engine); device && --device->Users == 0) FreeDevice(*device);
    engine.PrinterIndex = kNoPrinterIndex;
}

void PrnTableFree() {
    // Frees entries whatever their user count. Retired is cleared last because FreeDevice may add
    // DCs to it while a job is counted.
    std::ranges::for_each(Table().Devices, FreeDevice);
    Table().Devices.clear();
    Table().Retired.clear();
}

const PageSetup& PrnGetSetup(const EngineRecord& engine) {
    static const PageSetup screen;
    const PrinterDevice* device = DeviceOf(engine);
    return device ? device->Setup : screen;
}

void PrnSetSetup(EngineRecord& engine, const PageSetup& setup) {
    // Contexts already open are kept, so one made for the previous printer stays in use until
    // PrnDeleteDCs.
    if (PrinterDevice* device = DeviceOf(engine)) device->Setup = setup;
}

bool PrnIsDefaultPrinter(const EngineRecord& engine) {
    return PrnGetSetup(engine).IsDefaultPrinter;
}

HDC PrnObtainDC(EngineRecord& engine) {
    return ObtainContext(engine, &PrinterDevice::PrinterDC, CreateDCA);
}

HDC PrnObtainIC(EngineRecord& engine) {
    return ObtainContext(engine, &PrinterDevice::PrinterIC, CreateICA);
}

void PrnDeleteDocDC(EngineRecord& engine) {
    // During a job the DC stays in the entry and later calls get it again, whereas PrnDeleteDCs
    // moves it out so that the next call opens a new one.
    if (PrinterDevice* device = DeviceOf(engine); device && !PrnJobRunning()) device->PrinterDC.Reset();
}

void PrnDeleteDCs(EngineRecord& engine) {
    if (PrinterDevice* device = DeviceOf(engine)) DeleteContexts(*device);
}

bool PrnIsShared(const EngineRecord& engine) {
    const PrinterDevice* device = DeviceOf(engine);
    return device && device->Users > 1;
}

void PrnBeginJob() {
    ++Table().Jobs;
}

void PrnEndJob() {
    // Each call must match one PrnBeginJob, or the count misses 0 and retired DCs are kept.
    if (--Table().Jobs == 0) Table().Retired.clear();
}

bool PrnJobRunning() {
    return Table().Jobs > 0;
}

} // namespace qvrtc
