/*
 * Converts between typed text and whole and fractional parts held as integers. The dialog
 * functions join the parts into one value in thousandths, and both go through the same parser and
 * formatter that other callers use.
 */
#include "support/numbers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace qvrtc {
namespace {

constexpr int kThousand = 1000;
constexpr int kMaxWhole = UINT16_MAX;
constexpr int kMaxDecimals = 9;

} // namespace

char NumProfileSeparator(const char* key, char fallback) {
    // Room for one character and the null, so a longer separator is cut to its first character.
    char separator[2] = "";
    GetProfileStringA("intl", key, "", separator, sizeof separator);
    return separator[0] ? separator[0] : fallback;
}

char NumDecimalSeparator() {
    return NumProfileSeparator("sDecimal", ',');
}

DecimalNumber NumParseThousandths(std::string_view text, int decimals) {
    DecimalNumber number;
    int missing = std::clamp(decimals, 0, kMaxDecimals);
    bool inFraction = false;
    for (const char c : text) {
        // Without decimals a separator is skipped like any other character, so "1.5" reads as 15.
        if ((c == ',' || c == '.') && decimals > 0) inFraction = true;
        if (c < '0' || c > '9') continue;
        if (!inFraction) {
            // Limiting at every digit keeps the next multiplication within an int, however long
            // the text is.
            number.Whole = std::min(number.Whole * 10 + (c - '0'), kMaxWhole);
        } else if (missing > 0) {
            number.Fraction = number.Fraction * 10 + (c - '0');
            --missing;
        }
    }
    // "12.5" with 3 decimals leaves two digits missing, and 5 becomes 500.
    for (; missing > 0; --missing) number.Fraction *= 10;
    return number;
}

std::string NumFormatThousandths(int whole, int thousandths, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, kMaxDecimals),
                  whole + thousandths / double{kThousand});
    std::string text = buffer;
    // The C library writes the separator of its own locale, which the host may have set.
    if (const std::size_t mark = text.find_first_of(".,"); mark != std::string::npos)
        text[mark] = NumDecimalSeparator();
    return text;
}

void NumSetDlgItemThousandths(HWND dialog, int item, int value) {
    // 12500 is split into 12 and 500 and shows 12.50 with the user's separator.
    SetDlgItemTextA(dialog, item, NumFormatThousandths(value / kThousand, value % kThousand, 2).c_str());
}

int NumGetDlgItemThousandths(HWND dialog, int item) {
    char text[30] = "";
    GetDlgItemTextA(dialog, item, text, sizeof text);
    const DecimalNumber number = NumParseThousandths(text, 3);
    return number.Whole * kThousand + number.Fraction;
}

} // namespace qvrtc
