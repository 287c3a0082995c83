// What the stand-in VM offers beyond a real one: services that fail on demand, and a count of its memory.
#pragma once

#include <windows.h>

namespace qvrtc {

enum class VmFault {
    Allocation, // pools and blocks
    FileOpen,
    FileRead,  // the file opens, but its handle cannot read
    FileWrite, // the file opens, but its handle cannot write
    FileDelete,
    FontCreation,
    DefaultPrinter,
    Module, // none is available
};

struct VmMemoryUse {
    int Contexts = 0;
    int Pools = 0;
    int Blocks = 0;
    int BadFrees = 0; // blocks freed twice, or never allocated here

    bool operator==(const VmMemoryUse&) const = default;
};

extern "C" {

// Lets the service succeed so many more times; from then on it fails, until VmClearFaults.
void WINAPI VmInjectFault(VmFault fault, int successes);
void WINAPI VmClearFaults();
void WINAPI VmGetMemoryUse(VmMemoryUse* use);

} // extern "C"

// Makes a service fail until the end of the scope.
class ScopedVmFault {
public:
    explicit ScopedVmFault(VmFault fault, int successes = 0) { VmInjectFault(fault, successes); }
    ~ScopedVmFault() { VmClearFaults(); }
    ScopedVmFault(const ScopedVmFault&) = delete;
    ScopedVmFault& operator=(const ScopedVmFault&) = delete;
};

inline VmMemoryUse CurrentVmMemoryUse() {
    VmMemoryUse use;
    VmGetMemoryUse(&use);
    return use;
}

} // namespace qvrtc
