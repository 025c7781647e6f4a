/*
 * Runs the autoplay command inside the test process and checks its exit status together with what
 * it prints when a course is malformed, the data folder cannot be made or no runs are asked for.
 * Both output streams are captured before the call and taken back before the first check, so a
 * failing check can print them in full.
 */
#include "app/Autoplay.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace skyhop;
namespace fs = std::filesystem;

TEST(Autoplay, ACourseThatCannotLoadExitsTwoWithTheCoursesMessage) {
    TempFolder content;
    fs::create_directories(content.path() / "courses");
    const fs::path course = content.path() / "courses" / "level02.txt";
    std::ofstream(course) << ". . G . .\n. . G . . extra\n";
    // The variable belongs to the whole process, so it is unset again before the checks; otherwise
    // later tests would look for courses in a folder that is deleted when this test ends.
    setenv("SKYHOP_CONTENT_DIR", content.path().c_str(), 1);
    TempFolder data;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = runAutoplay({2, 1, 3, 1, data.path()});
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("SKYHOP_CONTENT_DIR");
    EXPECT_EQ(status, 2);
    // The word "extra" is a sixth entry in the second row, hence ":2:" after the file's path.
    EXPECT_NE(err.find(course.string() + ":2:"), std::string::npos) << err;
    EXPECT_EQ(out, "") << "no run was played";
}

TEST(Autoplay, RunsThatAreNotSavedSaySoInTheirLinesAndAtTheEnd) {
    TempFolder data;
    // A plain file as the parent makes it impossible to create the folder below it, whatever
    // rights the tests run with.
    std::ofstream(data.path() / "file") << "not a folder";
    const fs::path unwritable = data.path() / "file" / "skyhop";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = runAutoplay({2, 1, 2, 1, unwritable});
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    for (const char* run : {"run 1: ", "run 2: "}) {
        const std::size_t line = out.find(run);
        ASSERT_NE(line, std::string::npos) << out;
        // The suffix ", not saved" is 11 characters long, so this cuts out the last 11 before the
        // line's end.
        EXPECT_EQ(out.substr(out.find('\n', line) - 11, 11), ", not saved") << out;
    }
    EXPECT_NE(err.find("skyhop: nothing of this session is saved: data folder " + unwritable.string()), std::string::npos)
        << err;
}

TEST(Autoplay, NoRunsAtAllSaysSoWithoutASlowestRun) {
    TempFolder data;
    testing::internal::CaptureStdout();
    const int status = runAutoplay({2, 1, 0, 1, data.path()});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, "0 of 0 runs won\n");
}
