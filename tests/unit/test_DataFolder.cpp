/*
 * Checks how the data folder is chosen from environment variables and how DataFolder creates or
 * refuses it on disk. The choice is tested mostly through a made-up environment, so only one test
 * touches the variables of the process. The disk tests work inside a temporary folder and compare
 * modes, contents and full error texts. Umask and environment belong to the whole process, so
 * tests that change them put the old values back.
 */
#include "platform/store/DataFolder.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <system_error>

#include "platform/store/StoreError.h"

namespace skyhop {
namespace {

namespace fs = std::filesystem;


// Sets a umask for one test and puts the old one back.
class ScopedUmask {
public:
    // umask returns the mask it replaces, so setting the new one and saving the old one is a
    // single call.
    explicit ScopedUmask(mode_t mask) : previous_(umask(mask)) {}
    ~ScopedUmask() { umask(previous_); }
    // A copy would restore the mask a second time, possibly after another mask had been set.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t previous_;
};

// Returns the permission bits together with the setuid, setgid and sticky bits. A failed stat
// gives 0, which matches none of the modes expected below.
mode_t modeOf(const fs::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

// Builds the expected message from the system's own text for the error number, so the tests do not
// depend on how a platform words it.
std::string failure(std::string_view what, const fs::path& folder, int error) {
    return std::string(what) + " data folder " + folder.string() + ": " +
           std::generic_category().message(error);
}

DataFolder::Environment environmentOf(const std::map<std::string, std::string, std::less<>>& variables) {
    // The map is captured by copy, so the function stays valid after the temporary map passed in
    // is gone.
    return [variables](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        // A variable set to nothing comes back as an empty string, not as nullopt; treating it as
        // unset is left to locate.
        return found->second;
    };
}

TEST(DataFolderTest, LocateFollowsTheEnvironmentInOrder) {
    struct Case {
        const char* name;
        std::map<std::string, std::string, std::less<>> variables;
        fs::path expected;
    };
    // Each case differs in what is set, empty or relative. A relative path is accepted from the
    // program's own variable but skipped in XDG_DATA_HOME, where the search moves on to HOME.
    const Case cases[] = {
        {"own variable wins", {{"SKYHOP_DATA_DIR", "/d"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/d"},
        {"XDG before HOME", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/skyhop"},
        {"HOME last", {{"HOME", "/h"}}, "/h/.local/share/skyhop"},
        {"empty own variable is unset",
         {{"SKYHOP_DATA_DIR", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
         "/x/skyhop"},
        {"empty XDG is unset", {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/skyhop"},
        {"relative XDG is ignored", {{"XDG_DATA_HOME", "data"}, {"HOME", "/h"}}, "/h/.local/share/skyhop"},
        {"relative own folder is taken as given", {{"SKYHOP_DATA_DIR", "saves"}, {"HOME", "/h"}}, "saves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataFolder::locate(environmentOf(c.variables)), c.expected);
    }
}

TEST(DataFolderTest, LocateWithoutHomeThrows) {
    EXPECT_THROW(DataFolder::locate(environmentOf({{"HOME", ""}})), StoreError);
}

TEST(DataFolderTest, LocateReadsTheProcessEnvironment) {
    const char* previous = std::getenv("SKYHOP_DATA_DIR");
    // The old value is copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("SKYHOP_DATA_DIR", "/tmp/skyhop-from-environment", 1);
    const fs::path located = DataFolder::locate();
    if (saved) {
        setenv("SKYHOP_DATA_DIR", saved->c_str(), 1);
    } else {
        unsetenv("SKYHOP_DATA_DIR");
    }
    EXPECT_EQ(located, "/tmp/skyhop-from-environment");
}

TEST(DataFolderTest, CreatesMissingFolderAndParentsPrivateWhateverTheUmask) {
    // 022 is the usual mask; 0277 would leave the owner unable to write in a new folder.
    for (const mode_t mask : {mode_t{022}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        const TempFolder temp;
        // The order matters: the temporary folder is made under the normal mask, and because
        // locals are destroyed in reverse, the old mask is back before that folder goes.
        const ScopedUmask scoped(mask);
        const fs::path folder = temp.path() / "a" / "b" / "skyhop";

        const DataFolder data(folder);

        EXPECT_EQ(data.path(), folder);
        for (const fs::path& level : {temp.path() / "a", temp.path() / "a" / "b", folder}) {
            SCOPED_TRACE(level.string());
            EXPECT_TRUE(fs::is_directory(level));
            // Under mask 0277 a plain mkdir with 0700 would give 0500, and the next level could
            // not be created inside it by an ordinary user. Reaching 0700 at every level means the
            // mask has to be overcome for the parents too.
            EXPECT_EQ(modeOf(level), 0700u);
        }
    }
}

TEST(DataFolderTest, CreatesFolderGivenWithTrailingSlash) {
    const TempFolder temp;
    // A trailing slash leaves the path with an empty last component, which must not be mistaken
    // for a folder of its own.
    const DataFolder data(temp.path().string() + "/skyhop/");
    EXPECT_TRUE(fs::is_directory(temp.path() / "skyhop"));
}

TEST(DataFolderTest, ExistingFolderKeepsItsMode) {
    const TempFolder temp;
    const fs::path folder = temp.path() / "skyhop";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    // mkdir is subject to the umask, so 0755 could come out as 0750; chmod sets the exact mode the
    // test compares with.
    chmod(folder.c_str(), 0755);

    const DataFolder data(folder);

    EXPECT_EQ(modeOf(folder), 0755u);
}

TEST(DataFolderTest, FolderThatCannotBeCreatedNamesItAndTouchesNothing) {
    const TempFolder temp;
    const fs::path file = temp.path() / "file";
    std::ofstream(file) << "not a folder";
    struct Case {
        const char* name;
        fs::path folder;
    };
    // All three cases end in ENOTDIR, including the one where the requested path is itself a
    // regular file.
    const Case cases[] = {
        {"under a regular file", file / "skyhop"},
        {"deeper under a regular file", file / "a" / "skyhop"},
        {"is a regular file", file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const DataFolder data(c.folder);
            ADD_FAILURE() << "no StoreError";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.what(), failure("cannot create", c.folder, ENOTDIR));
        }
        EXPECT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(fs::file_size(file), std::string("not a folder").size());
        // The file must remain the only entry, so a failed attempt leaves no partly created
        // folders behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
    }
}

// Permission bits do not stop root, so these cases only run for other users.
TEST(DataFolderTest, FolderWithoutWritePermissionNamesIt) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes through permission bits";
    const TempFolder temp;
    const fs::path locked = temp.path() / "locked";
    // Mode 0500 lets the owner list and enter the folder but not create anything in it.
    ASSERT_EQ(mkdir(locked.c_str(), 0500), 0);

    try {
        const DataFolder data(locked / "skyhop");
        ADD_FAILURE() << "no StoreError for a missing folder in a locked parent";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.what(), failure("cannot create", locked / "skyhop", EACCES));
    }
    try {
        // The folder exists, so there is nothing to create; the constructor must still notice that
        // it cannot write there, and says so with a different message.
        const DataFolder data(locked);
        ADD_FAILURE() << "no StoreError for a locked folder";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.what(), failure("cannot write in", locked, EACCES));
    }
    chmod(locked.c_str(), 0700);
}

}  // namespace
}  // namespace skyhop
