/*
 * Calls takeScreenshot with real output paths and checks its status, the PNG it leaves and the
 * messages it prints. Each test works in a fresh temporary folder that also holds the data
 * directory and is removed afterwards. The refusal tests capture stderr around the call and look
 * for the text that names the cause.
 */
#include "app/Screenshot.h"
#include "platform/render/Window.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

using namespace skyhop;

namespace {

class RenderGlScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Window::displayAvailable()) GTEST_SKIP() << "no display; run the screenshot tests under xvfb-run";
        // mkdtemp writes the final name over the XXXXXX in place, so the string must be
        // modifiable.
        std::string pattern = (std::filesystem::temp_directory_path() / "skyhop-shot-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        options.dataDir = folder / "data";
    }
    void TearDown() override {
        // TearDown also runs after a skip or a failed mkdtemp, when folder is still empty and
        // there is nothing to remove.
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    LaunchOptions options;
};

// Memory from stbi_load has to go back through stbi_image_free; as a deleter this also happens
// when an assertion leaves the test early.
struct ImageDeleter {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

TEST_F(RenderGlScreenshot, DemoSceneIsWrittenAsAFullSizePortraitPng) {
    const auto file = folder / "demo.png";
    ASSERT_EQ(takeScreenshot(options, {99, std::nullopt, 5, file}), 0);
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb deliver four bytes per pixel whatever the file stores, which the i * 4
    // below relies on; channels receives the file's own count.
    std::unique_ptr<stbi_uc, ImageDeleter> pixels(stbi_load(file.c_str(), &width, &height, &channels, 4));
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 1080);
    EXPECT_EQ(height, 1920);
    std::set<std::uint32_t> colours;
    for (int i = 0; i < width * height; ++i) {
        const stbi_uc* p = pixels.get() + i * 4;
        ASSERT_EQ(p[3], 255);
        colours.insert(p[0] | p[1] << 8 | static_cast<std::uint32_t>(p[2]) << 16);
    }
    EXPECT_GT(colours.size(), 5000u);
    // The file's first row is the top of the screen: sky, bluer than it is red.
    EXPECT_GT(pixels.get()[2], pixels.get()[0] + 30);
}

TEST_F(RenderGlScreenshot, UnknownSceneIsRefusedWithTwo) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(takeScreenshot(options, {4242, std::nullopt, 1, folder / "none.png"}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("4242"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
}

// Nothing is played when the picture could not be kept, and nothing is ever half written.
TEST_F(RenderGlScreenshot, APlaceThePictureCannotGoIsRefusedWithAMessage) {
    // /dev/full can be opened but fails on writing, while the second path has no parent folder and
    // cannot be created, so the two fail at different steps.
    for (const std::filesystem::path& out : {std::filesystem::path("/dev/full"), folder / "missing" / "shot.png"}) {
        SCOPED_TRACE(out);
        ::testing::internal::CaptureStderr();
        EXPECT_NE(takeScreenshot(options, {99, std::nullopt, 1, out}), 0);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot write " + out.string()), std::string::npos);
    }
    // The device must still be there: a failed picture may not delete or replace what stood at its
    // path.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST_F(RenderGlScreenshot, ALevelWhoseCourseCannotLoadIsRefusedWithTwoAndTheCoursesMessage) {
    const auto content = folder / "content";
    std::filesystem::create_directories(content / "courses");
    // The X is the seventh character of the second line, counting the spaces, hence the :2:7:
    // expected in the message.
    std::ofstream(content / "courses" / "level02.txt") << ". . G . .\n. . G X .\n";
    setenv("SKYHOP_CONTENT_DIR", content.c_str(), 1);
    ::testing::internal::CaptureStderr();
    const int status = takeScreenshot(options, {2, std::nullopt, 1, folder / "none.png"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Unset before the checks, so the variable does not reach later tests in the same process.
    unsetenv("SKYHOP_CONTENT_DIR");
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find((content / "courses" / "level02.txt").string() + ":2:7:"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));
}

TEST_F(RenderGlScreenshot, AScenarioThatOnlySetsUpTheScreenIsTakenAsItIs) {
    const auto scenario = folder / "setup.scn";
    // The script itself loads scene 99, while the request below passes 0 as its scene.
    std::ofstream(scenario) << "load 99\nframes 2\n";
    const auto file = folder / "setup.png";
    EXPECT_EQ(takeScreenshot(options, {0, scenario, 1, file}), 0) << "no expectations are needed to set up a picture";
    EXPECT_TRUE(std::filesystem::exists(file));
}
