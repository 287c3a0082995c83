// Stepping in between this program, which holds the module's code, and Windows.
#pragma once

#include <windows.h>

namespace qvrtc::test {

void* ReplaceImport(const char* name, void* replacement);
void* ReplaceImport(const char* module, WORD ordinal, void* replacement);

// From now on the program's calls of the named function reach `replacement`. Returns the real function.
template <class Function>
Function* Intercept(const char* name, Function* replacement) {
    return reinterpret_cast<Function*>(ReplaceImport(name, reinterpret_cast<void*>(replacement)));
}

// The same for a function that the program imports by its number alone.
template <class Function>
Function* Intercept(const char* module, WORD ordinal, Function* replacement) {
    return reinterpret_cast<Function*>(ReplaceImport(module, ordinal, reinterpret_cast<void*>(replacement)));
}

} // namespace qvrtc::test
