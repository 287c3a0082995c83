// The module that holds our window classes and resources.
#pragma once

#include "support/gdi.h"

#include <windows.h>

#include <string>

namespace qvrtc {

// Null before start-up.
HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);

// A text of the string table; empty when there is none.
std::string LoadText(UINT id);

Bitmap LoadModuleBitmap(UINT id);

struct WindowClass {
    const char* Name;
    WNDPROC Procedure;
    UINT Style; // besides CS_GLOBALCLASS, which all our classes have
    int ExtraBytes;
    const char* Cursor; // a system cursor, or null
    int Background;     // a stock brush, or kNoBackground

    static constexpr int kNoBackground = -1;
};

// A failure shows only later, when a window of the class cannot be created.
void RegisterWindowClass(HINSTANCE instance, const WindowClass& description);

} // namespace qvrtc
