/*
 * Runs AtomicFile::write on real files: a replacement must leave the new text and no second entry
 * in the folder, and a write that cannot succeed must throw an error naming its target.
 */
#include "platform/core/AtomicFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace skyhop;
namespace fs = std::filesystem;

namespace {

std::string contentsOf(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

}  // namespace

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNothingBeside) {
    const TempFolder temp;
    const fs::path file = temp.path() / "session.scn";
    std::ofstream(file) << "an older and much longer session\n";
    AtomicFile::write(file, "seed 1\n");
    EXPECT_EQ(contentsOf(file), "seed 1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, RefusesAPlaceItCannotWriteNamingTheFile) {
    const TempFolder temp;
    // Three ways to fail: a parent folder that does not exist, a target that is itself a
    // directory, and a device that reports a full disk on writing.
    for (const fs::path& file : {temp.path() / "missing" / "out.png", temp.path(), fs::path("/dev/full")}) {
        SCOPED_TRACE(file);
        try {
            AtomicFile::write(file, "picture");
            FAIL() << "written";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind("cannot write " + file.string() + ": ", 0), 0u) << error.what();
        }
    }
    // A failed write must neither put a regular file in place of the device nor leave a temporary
    // file behind.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_empty(temp.path()));
}
