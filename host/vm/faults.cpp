/*
 * Holds how many more uses of a service may succeed; with 2 the third use fails, and a service
 * without an entry is not limited.
 */
#include "host/vm/faults.h"

#include <map>

namespace qvrtc {
namespace {

std::map<VmFault, int> successesLeft;

} // namespace

bool FaultStrikes(VmFault fault) {
    const auto entry = successesLeft.find(fault);
    if (entry == successesLeft.end()) return false;
    if (entry->second <= 0) return true;
    --entry->second;
    return false;
}

void WINAPI VmInjectFault(VmFault fault, int successes) {
    successesLeft[fault] = successes;
}

void WINAPI VmClearFaults() {
    successesLeft.clear();
}

} // namespace qvrtc
