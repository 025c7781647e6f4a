#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace skyhop {

// A scenario file that cannot be read or parsed: "FILE:LINE:COLUMN: message"; or one whose line
// cannot be carried out, such as a load of a scene that cannot be built: "FILE:LINE: message".
// What the file said is quoted printable, never as the raw bytes.
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(const std::filesystem::path& file, int line, int column, const std::string& message);
    ScenarioError(const std::filesystem::path& file, int line, const std::string& message);
};

// One word of a scenario line and the column it starts at (1-based).
struct ScenarioWord {
    std::string text;
    int column = 1;
};

// The words of one command line, with typed accessors that reject bad values with the word's
// position, so a broken file is reported before any of it runs.
class ScenarioLine {
public:
    ScenarioLine(std::filesystem::path file, int line, std::vector<ScenarioWord> words);

    int line() const { return line_; }
    const std::filesystem::path& file() const { return file_; }
    size_t size() const { return words_.size(); }

    const std::string& word(size_t index) const;
    int integer(size_t index) const;
    float number(size_t index) const;
    bool yesNo(size_t index) const;
    // Fails unless the line has between min and max words.
    void expectWords(size_t min, size_t max) const;

    [[noreturn]] void fail(size_t index, const std::string& message) const;

private:
    std::filesystem::path file_;
    int line_;
    std::vector<ScenarioWord> words_;
};

// Splits a file's text into command lines: blanks separate words, a double-quoted word may hold
// blanks, '#' outside quotes starts a comment, empty lines are skipped.
std::vector<ScenarioLine> splitScenario(const std::filesystem::path& file, std::string_view text);

// Reads and splits a file; an unreadable file is a ScenarioError at line 1, column 1.
std::vector<ScenarioLine> readScenario(const std::filesystem::path& file);

}  // namespace skyhop
