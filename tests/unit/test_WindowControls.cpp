#include "app/WindowedGame.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include "TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace skyhop;

namespace {

constexpr int home = 0;
constexpr int levelSelect = 12;
constexpr int ballShop = 13;

// The menu screens in a real window, clicked with the mouse as a player would, on a data folder
// of their own.
class WindowControls : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Window::displayAvailable()) GTEST_SKIP() << "no display; run the window tests under xvfb-run";
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        LaunchOptions options;
        options.dataDir = folder.path();
        options.mute = true;
        game = std::make_unique<WindowedGame>(options);
        // The window's own focus events of its first frames come first.
        steps(10);
    }

    // The first home screen of the day opens the calendar by itself; a player closes it first.
    void closeCalendar() {
        clickCentreOf(control("closeCalendar"));
        steps(2);
        ASSERT_FALSE(shown("calendarPopup"));
    }
    // The scene finds active objects only.
    bool shown(std::string_view name) { return engine().scene().find(name) != nullptr; }

    void steps(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(game->step());
    }
    Engine& engine() { return game->engine(); }
    void open(int screen) {
        engine().scenes().load(screen);
        steps(2);
    }
    // A click of the left button at the centre of the control, in window coordinates (y down).
    void clickCentreOf(const GameObject& control) {
        const Screen& screen = engine().screen();
        const glm::vec2 centre = control.getComponent<RectTransform>()->screenRect(screen).center();
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(centre.x);
            event.button.y = static_cast<int>(static_cast<float>(screen.height) - centre.y);
            ASSERT_EQ(SDL_PushEvent(&event), 1);
            steps(1);
        }
    }
    const GameObject& control(std::string_view name) {
        const GameObject* found = engine().scene().find(name);
        if (!found) throw std::runtime_error("no control " + std::string(name));
        return *found;
    }
    // The controls a player can press on the screen now.
    std::vector<GameObject*> pressableControls() {
        std::vector<GameObject*> controls;
        for (const auto& object : engine().scene().objects()) {
            const auto* button = object->getComponent<Button>();
            if (object->activeInHierarchy() && button && button->enabled && button->interactable &&
                object->getComponent<RectTransform>())
                controls.push_back(object.get());
        }
        return controls;
    }

    TempFolder folder;
    std::unique_ptr<WindowedGame> game;
};

struct Navigation {
    int screen;
    const char* control;
    int opens;
};

// The finger that opens a screen lifts on it: nothing there may take that lift as a tap (the shop's
// SELECT lies where the home screen's BALLS is, and took the lift back home).
TEST_F(WindowControls, EachNavigationOpensItsScreenFromTheCentreOfItsControl) {
    const Navigation navigations[] = {{home, "Play", levelSelect}, {home, "Jumpers", ballShop}, {home, "Spaces", 3},
                                      {levelSelect, "Back", home},  {ballShop, "Back", home}};
    closeCalendar();
    for (const Navigation& navigation : navigations) {
        SCOPED_TRACE(std::string(navigation.control) + " on screen " + std::to_string(navigation.screen));
        open(navigation.screen);
        clickCentreOf(control(navigation.control));
        steps(5);
        EXPECT_EQ(engine().scene().number(), navigation.opens);
    }
}

// Every control of every menu screen takes a click at its centre, and no other control does.
TEST_F(WindowControls, EveryControlTakesAClickAtItsCentre) {
    closeCalendar();
    for (const int screen : {home, levelSelect, ballShop}) {
        open(screen);
        std::string pressed;
        const std::vector<GameObject*> controls = pressableControls();
        ASSERT_FALSE(controls.empty()) << "screen " << screen;
        for (GameObject* object : controls)
            object->getComponent<Button>()->onClick = [&pressed, object] { pressed = object->name(); };
        for (GameObject* object : controls) {
            pressed.clear();
            clickCentreOf(*object);
            EXPECT_EQ(pressed, object->name()) << "screen " << screen;
        }
    }
}

// The calendar that opened itself at the first launch: CLAIM claims where it is drawn, and OK,
// in CLAIM's place afterwards, closes it; the home screen's PLAY works again.
TEST_F(WindowControls, TheCalendarOpensItselfAtLaunchAndClaimAndOkTakeClicks) {
    ASSERT_EQ(engine().scene().number(), home);
    ASSERT_TRUE(shown("calendarPopup"));
    clickCentreOf(control("claimReward"));
    steps(2);
    EXPECT_EQ(engine().prefs().getFloat("playerRedHearts", 0.0f), 1.0f);
    ASSERT_TRUE(shown("calendarDone"));
    clickCentreOf(control("calendarDone"));
    steps(2);
    EXPECT_FALSE(shown("calendarPopup"));
    clickCentreOf(control("Play"));
    steps(5);
    EXPECT_EQ(engine().scene().number(), levelSelect);
}

}  // namespace
