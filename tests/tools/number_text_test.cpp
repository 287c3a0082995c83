/*
 * Checks how typed numbers become integers and how these are written again, with a comma as the
 * decimal sign. Lengths are held in thousandths and font sizes in quarter points. Time stamps are
 * rearranged by date order and separators.
 */
#include "tests/tools/tool_test.h"
#include "tools/number_text.h"

namespace qvrtc::test {
namespace {

using NumberText = ToolTest;

TEST_F(NumberText, LengthsAreReadLenientlyAndWrittenInOneForm) {
    // Stray letters, points, later minus signs and second commas are skipped, so 1-2,0,7 reads as
    // 12,07. Decimals after the third are cut off, not rounded, and numbers that are too large
    // stop at the limits of the integer.
    const struct {
        const char* Typed;
        int Value;
        const char* Shown;
    } cases[] = {
        {"2,54", 2540, "2,540"},
        {"-0,5", -500, "-0,500"},
        {"-1,5009", -1500, "-1,500"},
        {"1a2", 12000, "12,000"},
        {"2.5", 25000, "25,000"},
        {"1-2,0,7", 12070, "12,070"},
        {"", 0, "0,000"},
        {"99999999999999999999", INT32_MAX, "2147483,647"},
        {"-99999999999999999999", INT32_MIN, "-2147483,648"},
    };
    for (const auto& [typed, value, shown] : cases) {
        EXPECT_EQ(TextToThousandths(typed), value) << typed;
        EXPECT_EQ(ThousandthsToText(value), shown);
    }
}

TEST_F(NumberText, SizesRoundToQuarterPoints) {
    // Only two decimals count: 10,879 is read as 10,87, which is 43,48 quarters and rounds to 43,
    // or 10,75. With the third decimal it would have become 11.
    const std::pair<const char*, const char*> cases[] = {{"8", "8"},          {"10,5", "10,50"},
                                                         {"10,12", "10"},     {"10,13", "10,25"},
                                                         {"10,879", "10,75"}, {"10,9", "11"}};
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(QuarterPointsToSizeText(SizeTextToQuarterPoints(typed)), shown);
}

TEST_F(NumberText, TimeStampsFollowTheUsersDateOrder) {
    const char* stamp = "2001-02-03-14.05.06";
    EXPECT_EQ(ToolDlgFormatDateTime(stamp, DateOrder::MonthFirst, '/', ':'), "02/03/2001 14:05:06");
    EXPECT_EQ(ToolDlgFormatDateTime(stamp, DateOrder::DayFirst, '.', ':'), "03.02.2001 14:05:06");
    // Missing parts are filled with zeros, but an empty stamp stays empty.
    EXPECT_EQ(ToolDlgFormatDateTime("2001-02", DateOrder::YearFirst, '-', '.'), "2001-02-00 00.00.00");
    EXPECT_EQ(ToolDlgFormatDateTime("", DateOrder::DayFirst, '.', ':'), "");
}

} // namespace
} // namespace qvrtc::test
