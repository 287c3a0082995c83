/*
 * Feeds RTF to a hidden rich edit control and reads back what the control made of it.
 * StockControlWith creates a new control for each call and streams the RTF in; the public
 * functions then fetch the result as RTF, as bytes or as UTF-16. The stream callbacks reach their
 * data through the cookie, which points to a local object and so relies on the control calling
 * them before Send returns.
 */
#include "tests/rtf/stock_control.h"

#include "support/window.h"

#include <windows.h>

#include <richedit.h>

#include <algorithm>
#include <cstring>

namespace qvrtc::test {
namespace {

DWORD CALLBACK StreamIn(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    // The view behind the cookie shrinks with each call, and once it is empty the call reports 0
    // bytes, which ends the stream.
    auto& rest = *reinterpret_cast<std::string_view*>(cookie);
    *done = static_cast<LONG>(std::min<std::size_t>(size, rest.size()));
    std::memcpy(buffer, rest.data(), *done);
    rest.remove_prefix(*done);
    return 0;
}

DWORD CALLBACK StreamOut(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), size);
    *done = size;
    return 0;
}

OwnedWindow StockControlWith(std::string_view rtf) {
    // Loading the library registers the window class, so it has to precede the creation of the
    // control.
    static const HMODULE library = LoadLibraryA("riched20.dll");
    OwnedWindow control(CreateWindowExA(0, "RichEdit20A", "", WS_POPUP | ES_MULTILINE, 0, 0, 400, 300,
                                        nullptr, nullptr, library, nullptr));
    // The callback uses up this function's own copy of the view, not the caller's.
    EDITSTREAM in{reinterpret_cast<DWORD_PTR>(&rtf), 0, StreamIn};
    Send(control.Get(), EM_STREAMIN, SF_RTF, &in);
    return control;
}

} // namespace

std::string PassThroughStockControl(std::string_view rtf) {
    const OwnedWindow control = StockControlWith(rtf);
    std::string written;
    EDITSTREAM out{reinterpret_cast<DWORD_PTR>(&written), 0, StreamOut};
    Send(control.Get(), EM_STREAMOUT, SF_RTF, &out);
    return written;
}

std::string StockControlText(std::string_view rtf) {
    const OwnedWindow control = StockControlWith(rtf);
    // The length is told in characters, of which one may take two bytes.
    std::string text(2 * GetWindowTextLengthA(control.Get()) + 1, '\0');
    text.resize(GetWindowTextA(control.Get(), text.data(), text.size()));
    std::erase(text, '\n');
    return text;
}

std::wstring StockControlWideText(std::string_view rtf) {
    constexpr UINT kUtf16 = 1200;
    const OwnedWindow control = StockControlWith(rtf);
    std::wstring text(GetWindowTextLengthA(control.Get()) + 1, L'\0');
    // The size is in bytes and includes the null: 3 characters need 4 units, or 8 bytes.
    // GT_DEFAULT leaves a lone CR as it is, so there is no '\n' to erase.
    GETTEXTEX request{static_cast<DWORD>(text.size() * sizeof(wchar_t)), GT_DEFAULT, kUtf16, nullptr,
                      nullptr};
    text.resize(Send(control.Get(), EM_GETTEXTEX, &request, text.data()));
    return text;
}

} // namespace qvrtc::test
