/*
 * Converts between text and the integers that stand for lengths, font sizes and dates.
 * ToolNumSplit and ToolNumFormat are the base: they pass a DecimalNumber, whose fraction is
 * counted in units of the last decimal and carries the same sign as the whole part. The other
 * functions scale that pair to thousandths or quarter points, or pick the fields of a time stamp
 * with it.
 */
#include "tools/number_text.h"

#include "support/arithmetic.h"
#include "support/window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace qvrtc {
namespace {

constexpr int kLengthDecimals = 3;
constexpr int kSizeDecimals = 2;
constexpr int kThousand = 1000;

std::string Padded(int value, std::size_t digits) {
    const std::string text = std::to_string(value);
    // The minimum keeps the unsigned subtraction from wrapping when the text is already longer: 5
    // in three digits gives "005", 1234 in two stays "1234".
    return std::string(digits - std::min(digits, text.size()), '0') + text;
}

} // namespace

// With a point as separator and three decimals, "-1.5" is read as 1 and 5, the fraction is filled
// up to 500, and the result is -1 and -500.
DecimalNumber ToolNumSplit(std::string_view text, int decimals) {
    const char separator = NumDecimalSeparator();
    DecimalNumber number;
    bool negative = false;
    bool inDigits = false;
    bool inFraction = false;
    int missing = decimals;
    for (const char c : text) {
        if (c == '-' && !inDigits) negative = true;
        if (c == separator && decimals > 0) inFraction = true;
        if (c < '0' || c > '9') continue;
        inDigits = true;
        if (!inFraction) {
            number.Whole = Saturate<int>(std::int64_t{number.Whole} * 10 + (c - '0'));
        } else if (missing > 0) {
            number.Fraction = number.Fraction * 10 + (c - '0');
            --missing;
        }
    }
    for (; missing > 0; --missing) number.Fraction *= 10;
    return negative ? DecimalNumber{-number.Whole, -number.Fraction} : number;
}

std::string ToolNumFormat(DecimalNumber number, int decimals) {
    if (number.Fraction == 0 && decimals == 0) return std::to_string(number.Whole);
    // A whole part of zero cannot carry the sign, so 0 and -250 need it written out to give
    // "-0.250".
    const std::string whole = number.Whole == 0 && number.Fraction < 0 ? "-0" : std::to_string(number.Whole);
    return whole + NumDecimalSeparator() + Padded(std::abs(number.Fraction), decimals);
}

std::string ThousandthsToText(int value) {
    // Division truncates towards zero, so both parts keep the sign: -1250 becomes -1 and -250,
    // shown as "-1.250".
    return ToolNumFormat({value / kThousand, value % kThousand}, kLengthDecimals);
}

int TextToThousandths(std::string_view text) {
    const DecimalNumber number = ToolNumSplit(text, kLengthDecimals);
    return Saturate<int>(std::int64_t{number.Whole} * kThousand + number.Fraction);
}

void ToolDlgSetThousandths(HWND dialog, int item, int value) {
    SetDlgItemTextA(dialog, item, ThousandthsToText(value).c_str());
}

int ToolDlgGetThousandths(HWND dialog, int item) {
    return TextToThousandths(WindowText(GetDlgItem(dialog, item)));
}

std::string QuarterPointsToSizeText(int quarterPoints) {
    // 42 quarter points are 10 and 2 * 25, shown with two decimals as 10.50; 40 are shown as "10".
    const DecimalNumber size{quarterPoints / 4, quarterPoints % 4 * 25};
    return ToolNumFormat(size, size.Fraction == 0 ? 0 : kSizeDecimals);
}

int ToolDlgSizeTextToQuarterPoints(std::string_view text) {
    return RoundToQuarterPoints(ToolNumSplit(text, kSizeDecimals));
}

int SizeTextToQuarterPoints(std::string_view text) {
    const DecimalNumber size = ToolNumSplit(text, kSizeDecimals);
    return RoundToQuarterPoints({std::abs(size.Whole), std::abs(size.Fraction)});
}

int RoundToQuarterPoints(DecimalNumber hundredths) {
    // Adding 12 before dividing by 25 rounds to the nearest quarter: 10.30 gives 40 + 42 / 25 =
    // 41. A fraction of 88 gives 4 and so carries into the next whole point.
    return Saturate<int>(std::int64_t{hundredths.Whole} * 4 + std::max(hundredths.Fraction + 12, 0) / 25);
}

std::string ToolDlgFormatDateTime(std::string_view stamp, DateOrder order, char dateSeparator,
                                  char timeSeparator) {
    if (stamp.empty()) return "";
    const auto number = [&](std::size_t at, std::size_t length) {
        // The start is clamped because substr throws beyond the end; a field that a short stamp
        // lacks reads as 0.
        return std::abs(ToolNumSplit(stamp.substr(std::min(at, stamp.size()), length), 0).Whole);
    };
    const auto twoDigits = [&](std::size_t at) { return Padded(number(at, 2), 2); };
    const std::string year = std::to_string(number(0, 4));
    const std::string month = twoDigits(5);
    const std::string day = twoDigits(8);

    std::string date;
    if (order == DateOrder::MonthFirst) date = month + dateSeparator + day + dateSeparator + year;
    if (order == DateOrder::DayFirst) date = day + dateSeparator + month + dateSeparator + year;
    if (order == DateOrder::YearFirst) date = year + dateSeparator + month + dateSeparator + day;
    return date + ' ' + twoDigits(11) + timeSeparator + twoDigits(14) + timeSeparator + twoDigits(17);
}

} // namespace qvrtc
