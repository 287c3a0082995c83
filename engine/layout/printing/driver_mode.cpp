/*
 * Copies and reads DEVMODE blocks in global memory, and gets a driver's default block from the
 * driver itself. Blocks that are passed in go through DevModeIn before a setting is read, and one
 * that fails its length test counts as no block. For the defaults the driver is loaded, its entry
 * is asked for the size and then for the data, and the driver stays loaded until both calls are
 * done.
 */
#include "engine/layout/printing/driver_mode.h"

#include <cstddef>

namespace qvrtc {
namespace {

using Library = UniqueHandle<HMODULE, FreeLibrary>;
using ExtDeviceModeProc = LONG(WINAPI*)(HWND owner, HMODULE driver, void* output, const char* device,
                                        const char* port, void* input, const char* profile, DWORD mode);

// Every version of the block is at least this long.
constexpr std::size_t kShortestDevMode = offsetof(DEVMODEA, dmPaperSize);

// The first test makes dmSize and dmDriverExtra readable, the second holds the block to them: 156
// and 60 need 216 bytes, so a block of 200 gives null.
const DEVMODEA* DevModeIn(std::span<const std::byte> bytes) {
    if (bytes.size() < kShortestDevMode) return nullptr;
    const auto* mode = reinterpret_cast<const DEVMODEA*>(bytes.data());
    return std::size_t{mode->dmSize} + mode->dmDriverExtra <= bytes.size() ? mode : nullptr;
}

// The name comes from our caller, so it is only ever looked for in the system directory.
Library LoadDriver(const std::string& name) {
    char directory[MAX_PATH];
    const UINT length = GetSystemDirectoryA(directory, MAX_PATH);
    // A length of MAX_PATH or more is the room needed, and the buffer then holds no path.
    if (length == 0 || length >= MAX_PATH || name.empty() || name.find_first_of("\\/:") != name.npos)
        return {};
    // The error mode belongs to the whole process, so it is put back after the load.
    const UINT errorMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    const ScopeExit restore([&] { SetErrorMode(errorMode); });
    return Library(LoadLibraryA((directory + ("\\" + name) + ".DRV").c_str()));
}

// The spooler has the entry under both spellings, and under Wine the one in capitals ends the process.
FARPROC FindExtDeviceMode(HMODULE driver) {
    const FARPROC entry = GetProcAddress(driver, "ExtDeviceMode");
    return entry ? entry : GetProcAddress(driver, "EXTDEVICEMODE");
}

} // namespace

GlobalBlock DevModeCopy(HGLOBAL devMode) {
    const GlobalView<const std::byte> bytes(devMode);
    return DevModeIn(bytes) ? GlobalFromBytes(bytes) : GlobalBlock();
}

bool DevModeIsLandscape(HGLOBAL devMode) {
    const GlobalView<const std::byte> bytes(devMode);
    const DEVMODEA* mode = DevModeIn(bytes);
    // dmOrientation means something only when dmFields names it.
    return mode && (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE;
}

GlobalBlock PrnGetDriverDevMode(const PrinterNames& names) {
    const Library driver = LoadDriver(names.Driver);
    const FARPROC entry = driver ? FindExtDeviceMode(driver.Get()) : nullptr;
    if (!entry) return {};
    const auto call = [&](void* output, DWORD mode) {
        return reinterpret_cast<ExtDeviceModeProc>(reinterpret_cast<void*>(entry))(
            nullptr, driver.Get(), output, names.Device.c_str(), names.Port.c_str(), nullptr, nullptr, mode);
    };
    // Mode 0 without an output block returns the bytes needed, the driver's private part included.
    const LONG size = call(nullptr, 0);
    GlobalBlock block = size > 0 ? GlobalZeroed(size) : GlobalBlock();
    if (!block || call(GlobalView(block).data(), DM_COPY) != IDOK) return {};
    return block;
}

} // namespace qvrtc
