#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace skyhop;

namespace {

// Takes the display variables away for one test and gives them back after it.
class WindowDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            unsetenv(name.c_str());
            if (value) setenv(name.c_str(), value->c_str(), 1);
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST_F(WindowDisplay, NoDisplayIsReportedBeforeSdlIsTouched) {
    EXPECT_FALSE(Window::displayAvailable());
    EXPECT_THROW(Window window(Window::Settings{}), NoDisplayError);
}

TEST_F(WindowDisplay, EitherDisplayServerCounts) {
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    EXPECT_TRUE(Window::displayAvailable());
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", ":99", 1);
    EXPECT_TRUE(Window::displayAvailable());
    unsetenv("DISPLAY");
    setenv("DISPLAY", "", 1);
    EXPECT_FALSE(Window::displayAvailable());
}

// A display variable that names no server (or a bad one) is no display: SDL's fallback to a
// driver that draws nowhere would leave the game running with no window.
TEST_F(WindowDisplay, ADisplayNamingNoServerIsNoDisplay) {
    for (const auto& [name, value] : {std::pair{"DISPLAY", ":4711"}, std::pair{"WAYLAND_DISPLAY", "no-such-wayland"}}) {
        SCOPED_TRACE(name);
        setenv(name, value, 1);
        EXPECT_THROW(Window window(Window::Settings{}), NoDisplayError);
        unsetenv(name);
    }
}
