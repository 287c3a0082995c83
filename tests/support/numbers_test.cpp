#include "support/numbers.h"

#include <gtest/gtest.h>

namespace qvrtc::test {
namespace {

TEST(Numbers, ParsingSkipsStrayCharactersAndScalesTheFraction) {
    const struct {
        const char* Text;
        int Decimals, Whole, Fraction;
    } cases[] = {
        {"12,345", 3, 12, 345}, {"12.3456", 3, 12, 345}, {"1.5 cm", 3, 1, 500},
        {".07", 3, 0, 70},      {"1a2", 0, 12, 0},       {"1.2", 0, 12, 0},
        {"1.2.3", 3, 1, 230},   {"", 3, 0, 0},           {"99999999999999", 3, 65535, 0},
    };
    for (const auto& c : cases) {
        const DecimalNumber number = NumParseThousandths(c.Text, c.Decimals);
        EXPECT_EQ(number.Whole, c.Whole) << c.Text;
        EXPECT_EQ(number.Fraction, c.Fraction) << c.Text;
    }
}

TEST(Numbers, FormattingRoundsAndUsesTheUsersSeparator) {
    const char separator = NumDecimalSeparator();
    EXPECT_EQ(NumFormatThousandths(12, 500, 3), std::string("12") + separator + "500");
    EXPECT_EQ(NumFormatThousandths(1, 999, 2), std::string("2") + separator + "00");
    EXPECT_EQ(NumFormatThousandths(7, 0, 0), "7");
}

} // namespace
} // namespace qvrtc::test
