/*
 * Checks that generalNumber writes a float as snprintf does with "%.7G", for whole and fractional
 * balances, both zeros, infinity and NaN.
 */
#include "menus/GeneralNumber.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

using namespace skyhop;

// The labels print a balance as "%.7G" does, whichever way the text is made.
TEST(GeneralNumberTest, EveryBalancePrintsAsTheGeneralFormatDoes) {
    // Seven digits are the limit: 9999999 prints in full, 10000000 as 1E+07 and 12345678 as
    // 1.234568E+07.
    const float values[] = {0.0f, -0.0f, 1.0f, 26.0f, -5.0f, 110.0f, 9999999.0f, 10000000.0f, 12345678.0f,
                            -9999999.0f, 0.5f, 2.75f, -0.001f, 1.0e-7f, 3.4e38f,
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (const float value : values) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.7G", static_cast<double>(value));
        EXPECT_EQ(generalNumber(value), expected) << "for " << expected;
    }
}
