/*
 * Sets up a default printer under Wine whose output goes to a file, and takes it away again.
 * Installing runs from port to driver to printer to default, and stops with false at the first
 * step that fails.
 */
#include "host/file_printer.h"

#include <windows.h>
#include <winspool.h>

namespace qvrtc::host {

bool InstallFilePrinter(std::string description, const std::string& output) {
    // A printer left from an earlier call would make AddPrinterA fail on the same name.
    RemoveFilePrinter();

    // A printer's three names have to fit a small block, so the path hides behind a port that Wine redirects.
    std::string port = "LPT1:";
    // The extra byte is the terminating null, which REG_SZ data has to include.
    if (RegSetKeyValueA(HKEY_CURRENT_USER, R"(Software\Wine\Printing\Spooler)", port.c_str(), REG_SZ,
                        output.c_str(), output.size() + 1) != ERROR_SUCCESS)
        return false;

    // The spooler's structures want writable strings.
    std::string name = kFilePrinterName, module = "wineps.drv", processor = "WinPrint", dataType = "RAW";
    DRIVER_INFO_3A driver{
        .cVersion = 3,
        .pName = name.data(),
        .pDriverPath = module.data(),
        .pDataFile = description.data(),
        .pConfigFile = module.data(),
        .pDefaultDataType = dataType.data(),
    };
    if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                             APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY))
        return false;

    PRINTER_INFO_2A printer{
        .pPrinterName = name.data(),
        .pPortName = port.data(),
        .pDriverName = name.data(),
        .pPrintProcessor = processor.data(),
        .pDatatype = dataType.data(),
    };
    const HANDLE added = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    // Closing the handle leaves the printer installed.
    return added && ClosePrinter(added) && SetDefaultPrinterA(kFilePrinterName);
}

void RemoveFilePrinter() {
    std::string name = kFilePrinterName;
    HANDLE printer = nullptr;
    if (!OpenPrinterA(name.data(), &printer, nullptr)) return;
    DeletePrinter(printer);
    // Deleting a printer does not close its handle.
    ClosePrinter(printer);
    // A null value deletes the entry, which could otherwise go on naming the removed printer as
    // the default.
    WriteProfileStringA("windows", "device", nullptr);
}

} // namespace qvrtc::host
