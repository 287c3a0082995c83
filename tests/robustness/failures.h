// Allocations, reads and writes that fail on demand, and freed memory that shows its use. The program
// replaces operator new, intercepts its imports, and is linked with the paged heap's allocation wrapped.
#pragma once

#include "support/scope.h"

#include <windows.h>

#include <functional>
#include <string>

namespace qvrtc::test {

enum Resource : unsigned {
    CppHeap = 1,
    GlobalMemory = 2,
    HeapBlocks = 4, // of the paged heap
    FileReads = 8,
    FileWrites = 16,
    Memory = CppHeap | GlobalMemory | HeapBlocks,
    Disk = FileReads | FileWrites,
};

// One planned failure: of a certain call among those for some resources.
class Failure {
public:
    // A lasting failure denies that resource to all later calls as well.
    Failure(unsigned resources, int successes, bool lasting)
        : resources_(resources), left_(successes), lasting_(lasting) {}

    // Only calls made during the action count.
    auto During(auto action) {
        const ScopedValue armed(armed_, this);
        return action();
    }

    bool Struck() const { return denied_ != 0; }

    // What the replaced functions ask.
    static bool Denies(Resource resource);

private:
    friend class Unfailing;
    static inline Failure* armed_ = nullptr;

    unsigned resources_;
    int left_;
    bool lasting_;
    unsigned denied_ = 0;
};

// For the test's own work in the middle of an action.
class Unfailing {
    ScopedValue<Failure*> disarmed_{Failure::armed_, nullptr};
};

// Prints a line now and then, so that the runner does not take a long test for a hung one.
void ShowLife();

// Trying every case takes minutes, so it is done only with QVRTC_THOROUGH set. Otherwise the tests step
// through them with the usual stride.
int Stride(int usual);

// Makes the attempt with the first call failing, then the second, and so on until one attempt gets through
// untouched; all that once with passing failures and once with lasting ones. Stops when a check has failed.
void ForEachFailure(unsigned resources, int usualStride, const std::function<void(Failure&)>& attempt);

// While it lives, the engine's heap gets no more than so many pages of memory, and has to swap.
class FewPages : Pinned {
public:
    FewPages(HWND engine, std::size_t pages);
    ~FewPages();
};

int LiveCppBlocks();
int LiveGlobalBlocks(); // not counting those given to the clipboard

} // namespace qvrtc::test
