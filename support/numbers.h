// Lengths as the user types and reads them. They are kept in thousandths: 12345 shows as 12.345.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace qvrtc {

// A separator from the user's international settings, read at every call.
char NumProfileSeparator(const char* key, char fallback);
char NumDecimalSeparator();

struct DecimalNumber {
    int Whole = 0;
    int Fraction = 0; // scaled to the number of decimals that was asked for
};

// Reads the digits of a text and skips everything else; a comma or a full stop starts the fraction.
DecimalNumber NumParseThousandths(std::string_view text, int decimals);

// Writes whole + thousandths / 1000, rounded to `decimals` places, with the user's decimal separator.
std::string NumFormatThousandths(int whole, int thousandths, int decimals);

// A dialog item shows two decimals and accepts three.
void NumSetDlgItemThousandths(HWND dialog, int item, int value);
int NumGetDlgItemThousandths(HWND dialog, int item);

} // namespace qvrtc
