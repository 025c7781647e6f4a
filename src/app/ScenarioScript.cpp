/*
 * Turns scenario text into lines of words that remember their columns, and reads those words as
 * numbers or yes/no when asked. Text goes from readScenario through splitScenario to splitLine;
 * the accessors check types later and reject through fail, so the message carries file, line and
 * column. Lines without words are dropped while splitting, which is why the accessors can read
 * words_[0] and words_.back() unchecked.
 */
#include "app/ScenarioScript.h"

#include "platform/core/PrintableText.h"
#include "platform/core/TextFile.h"

#include <charconv>

namespace skyhop {

ScenarioError::ScenarioError(const std::filesystem::path& file, int line, int column, const std::string& message)
    : std::runtime_error(printable(file.string()) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                         printable(message)) {}

ScenarioError::ScenarioError(const std::filesystem::path& file, int line, const std::string& message)
    : std::runtime_error(printable(file.string()) + ":" + std::to_string(line) + ": " + printable(message)) {}

ScenarioLine::ScenarioLine(std::filesystem::path file, int line, std::vector<ScenarioWord> words)
    : file_(std::move(file)), line_(line), words_(std::move(words)) {}

void ScenarioLine::fail(size_t index, const std::string& message) const {
    // An index past the end points to where the next word would go: after a lone abcd at column 1
    // that is 1 + 4 + 1 = 6.
    const int column = index < words_.size() ? words_[index].column
                                             : words_.back().column + static_cast<int>(words_.back().text.size()) + 1;
    throw ScenarioError(file_, line_, column, message);
}

const std::string& ScenarioLine::word(size_t index) const {
    if (index >= words_.size()) fail(index, "'" + words_[0].text + "' needs more words");
    return words_[index].text;
}

int ScenarioLine::integer(size_t index) const {
    const std::string& text = word(index);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects 12x.
    // An empty word, a leading plus sign and a value too big for int come back as errors.
    if (error != std::errc() || end != text.data() + text.size()) fail(index, "expected a whole number, got '" + text + "'");
    return value;
}

float ScenarioLine::number(size_t index) const {
    const std::string& text = word(index);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) fail(index, "expected a number, got '" + text + "'");
    return value;
}

bool ScenarioLine::yesNo(size_t index) const {
    const std::string& text = word(index);
    if (text == "yes") return true;
    if (text == "no") return false;
    fail(index, "expected yes or no, got '" + text + "'");
}

// Both bounds count the command word itself, so (2, 3) allows one or two arguments.
void ScenarioLine::expectWords(size_t min, size_t max) const {
    if (words_.size() < min) fail(words_.size(), "'" + words_[0].text + "' needs more words");
    if (words_.size() > max) fail(max, "unexpected word '" + words_[max].text + "'");
}

namespace {

std::vector<ScenarioWord> splitLine(const std::filesystem::path& file, int lineNumber, std::string_view line) {
    std::vector<ScenarioWord> words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // There is no escape for a quote inside quotes, and an empty pair gives an empty word.
            // The column kept is that of the opening quote.
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                throw ScenarioError(file, lineNumber, static_cast<int>(i) + 1, "unterminated quoted word");
            words.push_back({std::string(line.substr(i + 1, close - i - 1)), static_cast<int>(i) + 1});
            i = close + 1;
        } else {
            // Stopping at # and quotes as well as blanks makes a#b the word a and a comment. The
            // first character is none of these, so length is at least 1 and the loop moves on.
            const size_t end = line.find_first_of(" \t\r#\"", i);
            const size_t length = (end == std::string_view::npos ? line.size() : end) - i;
            words.push_back({std::string(line.substr(i, length)), static_cast<int>(i) + 1});
            i += length;
        }
    }
    return words;
}

}  // namespace

std::vector<ScenarioLine> splitScenario(const std::filesystem::path& file, std::string_view text) {
    std::vector<ScenarioLine> lines;
    int lineNumber = 0;
    size_t start = 0;
    // With <= the text after the last newline is scanned too, even when empty. Lines that yield no
    // words are still counted, which keeps the numbers true to the file.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        ++lineNumber;
        auto words = splitLine(file, lineNumber, text.substr(start, end - start));
        if (!words.empty()) lines.emplace_back(file, lineNumber, std::move(words));
        start = end + 1;
    }
    return lines;
}

std::vector<ScenarioLine> readScenario(const std::filesystem::path& file) {
    try {
        return splitScenario(file, TextFile::read(file, "scenario file"));
    } catch (const TextFile::Error& error) {
        throw ScenarioError(file, error.line(), error.column(), error.what());
    }
}

}  // namespace skyhop
