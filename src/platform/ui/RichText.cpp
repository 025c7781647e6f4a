/*
 * Splits text into runs of one size in a single pass, with a stack of sizes for nested tags. The
 * plain text comes from the same pass, so both agree on what is a tag.
 */
#include "platform/ui/RichText.h"

#include <charconv>

namespace skyhop::RichText {

namespace {

constexpr std::string_view openPrefix = "<size=";
constexpr std::string_view closeTag = "</size>";

// The size of an opening tag at the start of text and the tag's length, or 0 when there is none.
size_t openingTag(std::string_view text, int& size) {
    if (!text.starts_with(openPrefix)) return 0;
    const size_t end = text.find('>');
    if (end == std::string_view::npos) return 0;
    const std::string_view number = text.substr(openPrefix.size(), end - openPrefix.size());
    const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), size);
    // Everything between the prefix and the bracket must be one positive number: 40 gives a tag
    // length of 9, while 4x, 0 or nothing gives 0 and the tag stays visible.
    if (error != std::errc() || rest != number.data() + number.size() || size <= 0) return 0;
    return end + 1;
}

void append(std::vector<Run>& runs, char c, int size) {
    // A tag that leaves the size unchanged starts no new run.
    if (runs.empty() || runs.back().size != size) runs.push_back({{}, size});
    runs.back().text += c;
}

}  // namespace

std::vector<Run> parse(std::string_view text, int defaultSize) {
    std::vector<Run> runs;
    // The default is never popped, so back() is valid throughout; a closing tag with nothing open
    // is kept as text.
    std::vector<int> sizes{defaultSize};
    size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        int size = 0;
        if (const size_t length = openingTag(rest, size)) {
            sizes.push_back(size);
            i += length;
        } else if (rest.starts_with(closeTag) && sizes.size() > 1) {
            sizes.pop_back();
            i += closeTag.size();
        } else {
            append(runs, text[i++], sizes.back());
        }
    }
    return runs;
}

std::string plain(std::string_view text) {
    std::string visible;
    for (const Run& run : parse(text, 0)) visible += run.text;
    return visible;
}

}  // namespace skyhop::RichText
