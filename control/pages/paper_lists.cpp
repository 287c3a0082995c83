/*
 * Asks the default printer's driver which paper sizes and paper sources it knows and turns their
 * codes into named choices. Both lists begin with the default under code 0 and then follow the
 * driver's order. Names of sizes come from the string resources, while names of sources come from
 * the driver first and from the resources where it gives none. Nothing is cached, so each call
 * asks the driver again.
 */
#include "control/pages/paper_lists.h"

#include "qvrtc/host_vm.h"
#include "resources/pages_ids.h"
#include "support/dbcs.h"
#include "support/module.h"

#include <winspool.h>

#include <algorithm>
#include <array>

namespace qvrtc {
namespace {

constexpr WORD kLastNamedPaper = DMPAPER_FANFOLD_LGL_GERMAN;

using BinName = std::array<char, 24>; // a name that fills it has no terminator

// One of the lists that the default printer's driver keeps.
template <class Item>
std::vector<Item> AskDriver(WORD capability) {
    char* driver = nullptr;
    char* device = nullptr;
    char* port = nullptr;
    char names[kVmPrinterBufferSize];
    if (!VmGetDefaultPrinter(&driver, &device, &port, names)) return {};
    // Without a buffer the driver only tells how many items it has. A failure is negative, and
    // std::max makes an empty list of it.
    std::vector<Item> items(std::max(DeviceCapabilitiesA(device, port, capability, nullptr, nullptr), 0));
    if (!items.empty() &&
        DeviceCapabilitiesA(device, port, capability, reinterpret_cast<char*>(items.data()), nullptr) <= 0)
        items.clear();
    return items;
}

std::string UnknownName(WORD code) {
    char name[64];
    wsprintfA(name, LoadText(IDS_PAPER_UNKNOWN).c_str(), code);
    return name;
}

std::string PaperName(WORD code) {
    // The last named paper is 41, so 0 and 42 get an empty name, and from 43 on the name shows the
    // number.
    if (code == 0 || code == kLastNamedPaper + 1) return "";
    return code <= kLastNamedPaper ? LoadText(IDS_PAPER_SIZES + code) : UnknownName(code);
}

// Our own names serve a driver that gives none.
std::string SourceName(WORD code, std::string_view driversName) {
    if (!driversName.empty()) return std::string(driversName);
    // Codes 1 to 11 are consecutive and index the strings directly. The cassette is 14, beyond
    // that run, and needs a string of its own.
    if (code >= DMBIN_UPPER && code <= DMBIN_LARGECAPACITY) return LoadText(IDS_PAPER_BINS + code);
    return code == DMBIN_CASSETTE ? LoadText(IDS_PAPER_CASSETTE) : UnknownName(code);
}

} // namespace

std::vector<PaperChoice> RTC_PaperSizeList() {
    std::vector<PaperChoice> choices{{LoadText(IDS_PAPER_DEFAULT), 0}};
    for (const WORD code : AskDriver<WORD>(DC_PAPERS)) choices.push_back({PaperName(code), code});
    return choices;
}

std::vector<PaperChoice> RTC_PaperSourceList() {
    std::vector<PaperChoice> choices{{LoadText(IDS_PAPER_DEFAULT), 0}};
    const std::vector<WORD> codes = AskDriver<WORD>(DC_BINS);
    std::vector<BinName> names = AskDriver<BinName>(DC_BINNAMES);
    // The driver answers the two questions separately, so the counts may differ. Missing names
    // become empty ones, which SourceName replaces, and names[i] exists for each code.
    names.resize(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
        choices.push_back({SourceName(codes[i], StrFromBuffer(names[i])), codes[i]});
    return choices;
}

} // namespace qvrtc
