#include "platform/core/PrintableText.h"

#include <algorithm>

namespace skyhop {

namespace {

std::string escaped(unsigned char byte) {
    constexpr std::string_view digits = "0123456789abcdef";
    return std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
}

// The length of the well-formed UTF-8 character at text[i] that is safe on a terminal (no C1
// control), or 0.
size_t safeCharacterLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead >= 0x20 && lead < 0x7f) return 1;
    const size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                          : lead >= 0xe0 && lead <= 0xef ? 3
                          : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                         : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((lead == 0xe0 && byte(i + 1) < 0xa0) || (lead == 0xed && byte(i + 1) >= 0xa0) ||
        (lead == 0xf0 && byte(i + 1) < 0x90) || (lead == 0xf4 && byte(i + 1) >= 0x90))
        return 0;
    // U+0080 to U+009F: terminals take some of them for escape sequences.
    if (lead == 0xc2 && byte(i + 1) < 0xa0) return 0;
    return length;
}

// One word, escaped, and cut when it prints longer than maxWord characters (an escape counts as
// the four it prints, so that printing again leaves it alone).
std::string printableWord(std::string_view word, size_t maxWord) {
    std::string result;
    size_t printed = 0;
    size_t keptBytes = 0;  // what stays when the word is cut
    for (size_t i = 0; i < word.size();) {
        const size_t length = safeCharacterLength(word, i);
        const std::string piece =
            length > 0 ? std::string(word.substr(i, length)) : escaped(static_cast<unsigned char>(word[i]));
        i += length > 0 ? length : 1;
        printed += length > 0 ? 1 : piece.size();
        if (printed > maxWord) return result.substr(0, keptBytes) + "...";
        result += piece;
        if (printed <= maxWord - 3) keptBytes = result.size();
    }
    return result;
}

}  // namespace

std::string printable(std::string_view text, size_t maxWord) {
    std::string result;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        if (start > 0) result += ' ';
        result += printableWord(text.substr(start, end - start), maxWord);
        start = end + 1;
    }
    return result;
}

}  // namespace skyhop
