// Numbers as the tool windows and dialogs show and read them, with the user's decimal separator.
#pragma once

#include "support/numbers.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace qvrtc {

// Reads the digits, a minus sign before them and the first separator, and skips everything else. Both parts
// carry the sign; a whole part that is too large becomes the largest there is.
DecimalNumber ToolNumSplit(std::string_view text, int decimals);

std::string ToolNumFormat(DecimalNumber number, int decimals);

// Lengths, which are kept in thousandths and shown with three decimals.
std::string ThousandthsToText(int value);
int TextToThousandths(std::string_view text);
void ToolDlgSetThousandths(HWND dialog, int item, int value);
int ToolDlgGetThousandths(HWND dialog, int item);

// Font sizes, which are kept in quarter points and shown without decimals when they have none.
std::string QuarterPointsToSizeText(int quarterPoints);
int ToolDlgSizeTextToQuarterPoints(std::string_view text);
int SizeTextToQuarterPoints(std::string_view text); // skips a minus sign too
int RoundToQuarterPoints(DecimalNumber hundredths);

// The values of the profile's iDate.
enum class DateOrder { MonthFirst, DayFirst, YearFirst };

// A document's time stamp, "yyyy-MM-dd-hh.mm.ss", as the user writes dates and times.
std::string ToolDlgFormatDateTime(std::string_view stamp, DateOrder order, char dateSeparator,
                                  char timeSeparator);

} // namespace qvrtc
