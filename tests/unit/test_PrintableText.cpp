/*
 * Checks that printable() turns text into something a terminal can show without obeying it:
 * ordinary UTF-8 passes, control and broken bytes become \xNN escapes, and over-long words are
 * cut.
 */
#include "platform/core/PrintableText.h"

#include <gtest/gtest.h>

using namespace skyhop;

TEST(PrintableText, ControlBytesAndBrokenUtf8AreShownNotSent) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // One input is written as two adjacent literals because a hex escape swallows all the hex
    // digits after it, so "\x9B" must end before "31m".
    const std::vector<Case> cases{
        {"plain words", "plain words"},
        {"caf\xC3\xA9 \xE2\x97\x86", "caf\xC3\xA9 \xE2\x97\x86"},  // UTF-8 stays as it is
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"\xC2\x9B" "31m", "\\xc2\\x9b31m"},                      // a C1 control introducer
        {"\xff\xfe \xC3 \xE2\x97", "\\xff\\xfe \\xc3 \\xe2\\x97"},  // not UTF-8, or cut short
        {"\xC0\xAF \xED\xA0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},   // overlong, a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(printable(c.text), c.shown);
}

TEST(PrintableText, LongWordsAreCutAndPrintingTwiceChangesNothing) {
    const std::string longWord(300, 'x');
    const std::string cut = printable("a " + longWord + " b", 20);
    EXPECT_EQ(cut, "a " + std::string(17, 'x') + "... b");
    EXPECT_EQ(printable(cut, 20), cut);
    // An escape is kept whole: four take 16 characters and the dots make 19, while a fifth would
    // reach 23, past the limit of 20.
    const std::string escapes = printable(std::string(30, '\x1b'), 20);
    EXPECT_EQ(escapes, "\\x1b\\x1b\\x1b\\x1b...");
    EXPECT_EQ(printable(escapes, 20), escapes);
    EXPECT_EQ(printable(std::string(20, 'y'), 20), std::string(20, 'y'));
}
