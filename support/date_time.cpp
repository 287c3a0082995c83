#include "support/date_time.h"

#include <windows.h>

namespace qvrtc {
namespace {

// A fixed locale keeps the calendar Gregorian and the digits Arabic.
constexpr LCID kStampLocale = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
constexpr int kTextSize = 30;

} // namespace

std::string StrFormatDate() {
    char text[kTextSize];
    return GetDateFormatA(kStampLocale, 0, nullptr, "yyyy-MM-dd", text, kTextSize) ? text : "";
}

std::string StrFormatTime() {
    char text[kTextSize];
    return GetTimeFormatA(kStampLocale, 0, nullptr, "HH.mm.ss", text, kTextSize) ? text : "";
}

} // namespace qvrtc
