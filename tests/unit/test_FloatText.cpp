/*
 * Compares formatFloat, parseFloat and parseDouble with std::to_chars and std::from_chars, on
 * chosen corner cases and, for floats, on random values, and checks that a written float reads
 * back to the same bits. Results are compared as text or as bits where an ordinary comparison
 * would miss the sign of a zero. The random generators have fixed seeds, so a failure can be
 * repeated.
 */
#include "platform/core/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace skyhop;

namespace {

std::string standardText(float value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back to the same float. It
    // adds no terminating zero, so the string is cut at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> standardParse(const std::string& text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to take up the whole text: from_chars reads the 1 of "1 " or the 1.2 of
    // "1.2.3" and stops, which counts as a failure here. So does a value out of range, such as
    // 1e39.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Values the game writes (counts, volumes, heights) and the corners of a float's range.
std::vector<float> landmarks() {
    return {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 26.0f, 0.1f, 0.2f, 0.3f, 1.0f / 3.0f, 2.5e-5f, 0.0001f, 0.001f,
            123456.0f, 1234567.0f, 12345678.0f, 123456789.0f, 1e6f, 1e7f, 1e9f, 1e10f, 1e-5f, 3.4028235e38f,
            1.17549435e-38f, 1.4e-45f, std::numeric_limits<float>::infinity(),
            -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
}

}  // namespace

// The desktop's standard library is the reference: what the browser build writes and reads must
// be what the desktop writes and reads.
TEST(FloatText, WritesAsTheStandardLibraryDoes) {
    // Texts are compared, so NaN and -0 can be among the values.
    for (float value : landmarks()) EXPECT_EQ(formatFloat(value), standardText(value)) << standardText(value);
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_int_distribution<int> whole(-100000, 100000);
    for (int i = 0; i < 100000; ++i) {
        // Random bits spread over all exponents, very small numbers and infinities included, but
        // seldom give a short decimal. The hundredths, from -1000.00 to 1000.00, supply those.
        const float any = std::bit_cast<float>(bits(random));
        const float hundredths = static_cast<float>(whole(random)) / 100.0f;
        // NaNs differ in sign and payload, which the library may write in its own way; the plain
        // one is among the landmarks.
        if (!std::isnan(any)) {
            ASSERT_EQ(formatFloat(any), standardText(any)) << std::bit_cast<std::uint32_t>(any);
        }
        ASSERT_EQ(formatFloat(hundredths), standardText(hundredths));
    }
}

TEST(FloatText, ReadsAsTheStandardLibraryDoes) {
    const std::vector<std::string> texts = {
        "0", "-0", "1", "-1.5", "0.5", ".5", "5.", "2e3", "2E3", "2e+3", "2e-3", "1e38", "3.4028235e38", "1e39",
        "-1e39", "1e-45", "1e-40", "1e-50", "-1e-50", "0e-50", "1.17549435e-38", "inf", "-inf", "Infinity", "nan", "NaN", "nan(1)", "0.1", "26",
        "123456789", "000012", "1.000000000000000000000000001", "", "-", "+1", " 1", "1 ", "0x10", "1e", "1e+",
        "e3", "1.2.3", "1,5", "--1", "abc", "in", "nan(", "1_000", "."};
    for (const std::string& text : texts) {
        const std::optional<float> ours = parseFloat(text);
        const std::optional<float> standard = standardParse(text);
        ASSERT_EQ(ours.has_value(), standard.has_value()) << "'" << text << "'";
        if (ours && !std::isnan(*ours)) {
            // Compared as bits, since -0 and 0 are equal as floats.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*ours), std::bit_cast<std::uint32_t>(*standard)) << text;
        }
    }
}

TEST(FloatText, ReadsDoublesAsTheStandardLibraryDoes) {
    const std::vector<std::string> texts = {"0", "-1.5", "2e3", "1e39", "1e308", "1e309", "-1e400", "1e-320",
                                            "1e-400", "inf", "nan", "", "+1", " 1", "0x10", "1e", "abc", "."};
    for (const std::string& text : texts) {
        double standard = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), standard);
        // For the empty text the end equals the start, so this alone would be true; the error code
        // checked below rules it out.
        const bool whole = end == text.data() + text.size();
        const std::optional<ReadDouble> ours = parseDouble(text);
        // Unlike parseFloat, parseDouble gives a result for a number out of range and marks it:
        // 1e309 has a value with outOfRange set, while "1e" has none.
        ASSERT_EQ(ours.has_value(), whole && (error == std::errc() || error == std::errc::result_out_of_range)) << text;
        if (!ours) continue;
        EXPECT_EQ(ours->outOfRange, error == std::errc::result_out_of_range) << text;
        // from_chars leaves its output untouched when out of range, so there is no value to
        // compare with.
        if (!ours->outOfRange && !std::isnan(standard)) {
            EXPECT_EQ(ours->value, standard) << text;
        }
    }
}

TEST(FloatText, ReadsBackWhatItWrites) {
    std::mt19937 random(11);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 100000; ++i) {
        const float value = std::bit_cast<float>(bits(random));
        // The text of a NaN need not carry its payload, so its bits may not come back.
        if (std::isnan(value)) continue;
        const std::optional<float> back = parseFloat(formatFloat(value));
        ASSERT_TRUE(back) << formatFloat(value);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << formatFloat(value);
    }
}
