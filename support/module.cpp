/*
 * Keeps the one module handle from which texts and bitmaps are loaded, so SetModuleInstance has to
 * run before the loaders; RegisterWindowClass is given its instance instead.
 */
#include "support/module.h"

namespace qvrtc {
namespace {

HINSTANCE moduleInstance = nullptr;

} // namespace

HINSTANCE ModuleInstance() {
    return moduleInstance;
}

void SetModuleInstance(HINSTANCE instance) {
    moduleInstance = instance;
}

std::string LoadText(UINT id) {
    char text[512];
    const int length = LoadStringA(moduleInstance, id, text, sizeof text);
    // The length leaves out the closing null and is 0 on failure, so the uninitialised rest of the
    // buffer is not read. Longer texts are cut to 511 characters.
    return {text, text + length};
}

Bitmap LoadModuleBitmap(UINT id) {
    return Bitmap(LoadBitmapA(moduleInstance, MAKEINTRESOURCEA(id)));
}

void RegisterWindowClass(HINSTANCE instance, const WindowClass& description) {
    const bool hasBackground = description.Background != WindowClass::kNoBackground;
    const WNDCLASSA windowClass{
        .style = description.Style | CS_GLOBALCLASS,
        .lpfnWndProc = description.Procedure,
        .cbWndExtra = description.ExtraBytes,
        .hInstance = instance,
        .hCursor = description.Cursor ? LoadCursorA(nullptr, description.Cursor) : nullptr,
        .hbrBackground = hasBackground ? StockBrush(description.Background) : nullptr,
        .lpszClassName = description.Name,
    };
    RegisterClassA(&windowClass);
}

} // namespace qvrtc
