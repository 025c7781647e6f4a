#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace skyhop {

// Text with <size=N>...</size> tags, as the immediate-mode GUI draws it.
namespace RichText {

struct Run {
    std::string text;
    int size;
};

// The runs of text with the size each is drawn at; untagged text takes defaultSize.
// A tag that is not a well-formed size tag is kept as text.
std::vector<Run> parse(std::string_view text, int defaultSize);
// The visible text, tags left out.
std::string plain(std::string_view text);

}  // namespace RichText

}  // namespace skyhop
