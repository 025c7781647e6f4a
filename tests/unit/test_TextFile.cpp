/*
 * Checks what TextFile::read returns for regular files and how it refuses everything else. Each
 * refused path goes through refusalOf, which turns the thrown error into a plain value that can be
 * compared with a table row.
 */
#include "platform/core/TextFile.h"

#include "TempFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace skyhop;
namespace fs = std::filesystem;

namespace {

struct Refusal {
    int line;
    int column;
    std::string message;
};

Refusal refusalOf(const fs::path& file) {
    try {
        TextFile::read(file, "course");
    } catch (const TextFile::Error& error) {
        return {error.line(), error.column(), error.what()};
    }
    return {0, 0, "read"};
}

}  // namespace

TEST(TextFile, ReadsARegularFileWholeWithoutItsByteOrderMark) {
    const TempFolder temp;
    // The stream is a temporary, closed and flushed at the end of the statement, before the file
    // is read.
    std::ofstream(temp.path() / "bom.txt") << "\xEF\xBB\xBFG G G G G\nW W W W W\n";
    std::ofstream(temp.path() / "plain.txt") << "G G G G G\n";
    EXPECT_EQ(TextFile::read(temp.path() / "bom.txt", "course"), "G G G G G\nW W W W W\n");
    EXPECT_EQ(TextFile::read(temp.path() / "plain.txt", "course"), "G G G G G\n");
}

// None of these is read into memory, nor waited on: a pipe with no writer would block a plain read
// for ever, /dev/zero never ends.
TEST(TextFile, RefusesWhatIsNoRegularFileTooLargeOrHasTooLongALine) {
    const TempFolder temp;
    const fs::path pipe = temp.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path large = temp.path() / "large.txt";
    std::ofstream(large) << "G G G G G\n";
    // The added bytes hold no line break, so this file has an overlong line too; the expected
    // message shows that the size decides first.
    fs::resize_file(large, TextFile::maxBytes + 1);
    const fs::path longLine = temp.path() / "long.txt";
    std::ofstream(longLine) << "G G G G G\n" << std::string(TextFile::maxLineLength + 1, 'G') << "\n";
    const fs::path fullLine = temp.path() / "full.txt";
    std::ofstream(fullLine) << std::string(TextFile::maxLineLength, 'G') << "\n";

    struct Case {
        fs::path file;
        Refusal refusal;
    };
    const std::vector<Case> cases{
        {pipe, {1, 1, "a pipe, not a course"}},
        {"/dev/zero", {1, 1, "a device, not a course"}},
        {temp.path(), {1, 1, "a folder, not a course"}},
        {temp.path() / "missing.txt", {1, 1, "cannot read the course"}},
        {large, {1, 1, "larger than 16 MB, too large for a course"}},
        {longLine, {2, 4097, "a line longer than 4096 characters"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Refusal refusal = refusalOf(c.file);
        EXPECT_EQ(refusal.message, c.refusal.message);
        EXPECT_EQ(refusal.line, c.refusal.line);
        EXPECT_EQ(refusal.column, c.refusal.column);
    }
    // A line of exactly 4096 characters is accepted, and its line break makes the text 4097 long;
    // one more character is refused at column 4097.
    EXPECT_EQ(TextFile::read(fullLine, "course").size(), TextFile::maxLineLength + 1);
}
