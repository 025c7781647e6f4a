#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gui.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

using namespace skyhop;

TEST(RichTextTest, SizeTagsSetTheSizeOfTheirRuns) {
    const auto runs = RichText::parse("<size=35>Play</size> now", 20);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "Play");
    EXPECT_EQ(runs[0].size, 35);
    EXPECT_EQ(runs[1].text, " now");
    EXPECT_EQ(runs[1].size, 20);

    const std::vector<std::pair<std::string, std::string>> plain{
        {"<size=35>Quit</size>", "Quit"},
        {"<size=10><size=20>a</size>b</size>", "ab"},
        {"<size=x>odd</size>", "<size=x>odd</size>"},  // not a size tag: kept as text
        {"a < b </size>", "a < b </size>"},
        {"<size=35>open", "open"},
    };
    for (const auto& [text, visible] : plain) EXPECT_EQ(RichText::plain(text), visible) << text;
}

TEST(RectTransformTest, AnchorsFollowTheScreenAndSizesScaleFromTheReference) {
    Engine engine({});
    GameObject& object = engine.scene().createObject("button");
    auto& rect = object.addComponent<RectTransform>(RectTransform::at({0.5f, 0.2f}, {0.0f, 0.0f}, {400.0f, 160.0f}));
    const Rect full = rect.screenRect({1080, 1920});
    EXPECT_FLOAT_EQ(full.x, 340.0f);
    EXPECT_FLOAT_EQ(full.y, 304.0f);
    EXPECT_FLOAT_EQ(full.width, 400.0f);
    const Rect half = rect.screenRect({540, 960});
    EXPECT_FLOAT_EQ(half.width, 200.0f);
    EXPECT_FLOAT_EQ(half.y, 152.0f);
    EXPECT_TRUE(rect.hit({540, 960}, {270.0f, 192.0f}));
    EXPECT_FALSE(rect.hit({540, 960}, {10.0f, 10.0f}));

    GameObject& child = engine.scene().createObject("label", "Untagged", &object);
    RectTransform filling;
    filling.anchorMin = glm::vec2(0.0f);
    filling.anchorMax = glm::vec2(1.0f);
    filling.sizeDelta = glm::vec2(0.0f);
    const Rect inner = child.addComponent<RectTransform>(filling).screenRect({1080, 1920});
    EXPECT_FLOAT_EQ(inner.x, full.x);
    EXPECT_FLOAT_EQ(inner.width, full.width);
}

TEST(GuiTest, ButtonsStackInTheirAreaAndArePressedByPointerOrByText) {
    Input input;
    FrameInput frame;
    frame.pointerPressed = true;
    frame.pointer = {400.0f, 1920.0f - 900.0f};  // the GUI counts y from the top
    input.beginFrame(frame);
    Gui gui({1080, 1920}, input, "Quit");
    gui.beginArea({360.0f, 760.0f, 300.0f, 300.0f});
    const bool play = gui.button("<size=35>Play</size>", 300.0f, 100.0f);
    const bool quit = gui.button("<size=35>Quit</size>", 300.0f, 100.0f);
    gui.endArea();
    EXPECT_FALSE(play) << "the pointer is on the second button";
    EXPECT_TRUE(quit);
    ASSERT_EQ(gui.elements().size(), 2u);
    EXPECT_FLOAT_EQ(gui.elements()[1].rect.y, 860.0f);

    Gui pointed({1080, 1920}, input);
    pointed.beginArea({360.0f, 760.0f, 300.0f, 300.0f});
    EXPECT_FALSE(pointed.button("<size=35>Play</size>", 300.0f, 100.0f));
    EXPECT_TRUE(pointed.button("<size=35>Quit</size>", 300.0f, 100.0f)) << "pointer at y 900 from the top";
}

// Two controls on top of each other: the one drawn later, on top, takes the press, and the one
// beneath keeps what only it covers.
TEST(ControlPressTest, TheTopmostControlUnderThePointerTakesThePress) {
    Engine engine({});
    std::vector<std::string> pressed;
    GameObject* above = nullptr;
    engine.scenes().registerBuilder(1, [&](Scene& scene, const SceneRequest&) {
        const auto control = [&](const char* name, glm::vec2 size) -> GameObject& {
            GameObject& object = scene.createObject(name);
            object.addComponent<RectTransform>(RectTransform::at({0.5f, 0.5f}, {0.0f, 0.0f}, size));
            object.addComponent<Button>([&pressed, name] { pressed.emplace_back(name); });
            return object;
        };
        control("below", {600.0f, 600.0f});
        above = &control("above", {200.0f, 200.0f});
    });
    engine.scenes().load(1);
    engine.scenes().applyPendingLoad();
    const auto pressAt = [&](glm::vec2 point) {
        FrameInput frame;
        frame.pointer = point;
        frame.pointerPressed = frame.pointerHeld = true;
        static_cast<ScriptedInput&>(engine.inputSource()).setNextFrame(frame);
        engine.frame(1.0f / 60.0f);
    };
    pressAt({540.0f, 960.0f});
    EXPECT_EQ(pressed, std::vector<std::string>{"above"}) << "the centre, which both cover";
    pressAt({540.0f + 250.0f, 960.0f});
    EXPECT_EQ(pressed, (std::vector<std::string>{"above", "below"})) << "a point only the lower one covers";
    above->setActive(false);
    pressAt({540.0f, 960.0f});
    EXPECT_EQ(pressed, (std::vector<std::string>{"above", "below", "below"})) << "with the top one hidden";
}

namespace {

// A GUI button over the middle of the screen, drawn while shown, that closes itself when pressed
// (as the pause panel's Play does).
class OverlayButton : public ComponentOf<OverlayButton> {
public:
    bool shown = true;
    int presses = 0;

    void onGui(Gui& gui) override {
        if (!shown) return;
        if (gui.button({440.0f, 860.0f, 200.0f, 200.0f}, "Play")) {
            ++presses;
            shown = false;
        }
    }
};

// Writes down what the components see of each frame's touches and pointer.
class InputWitness : public ComponentOf<InputWitness> {
public:
    std::vector<std::string> seen;

    void onUpdate() override {
        for (int i = 0; i < input().touchCount(); ++i) seen.push_back("touch " + std::to_string(input().touch(i).id));
        if (input().pointerPressed()) seen.emplace_back("pointer");
    }
};

}  // namespace

// The GUI is drawn over the game: a press that lands on one of its buttons works that button
// alone, for as long as the touch lasts, while presses beside it reach the game as before. A
// control of the scene under it takes the click once the GUI button is gone, and the touch that
// came with the click is the control's too.
TEST(GuiPressTest, APressOnAGuiButtonWorksThatButtonAlone) {
    Engine engine({});
    OverlayButton* overlay = nullptr;
    InputWitness* witness = nullptr;
    int controlPresses = 0;
    engine.scenes().registerBuilder(1, [&](Scene& scene, const SceneRequest&) {
        GameObject& control = scene.createObject("control");
        control.addComponent<RectTransform>(RectTransform::at({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f}));
        control.addComponent<Button>([&controlPresses] { ++controlPresses; });
        witness = &scene.createObject("witness").addComponent<InputWitness>();
        overlay = &scene.createObject("overlay").addComponent<OverlayButton>();
    });
    engine.scenes().load(1);
    engine.scenes().applyPendingLoad();
    const auto run = [&](FrameInput frame) {
        static_cast<ScriptedInput&>(engine.inputSource()).setNextFrame(std::move(frame));
        engine.frame(1.0f / 60.0f);
    };
    const auto touchFrame = [](int id, TouchPhase phase, glm::vec2 at) {
        FrameInput frame;
        frame.touches.push_back({id, phase, at});
        return frame;
    };
    const glm::vec2 centre{540.0f, 960.0f};
    const glm::vec2 beside{540.0f + 250.0f, 960.0f};  // off the GUI button and the control
    run({});  // the first GUI pass draws the button

    // A click on the button: pointer down and touch 0 begin, then touch 1 begins beside it.
    FrameInput click = touchFrame(0, TouchPhase::Began, centre);
    click.pointer = centre;
    click.pointerPressed = click.pointerHeld = true;
    run(click);
    EXPECT_EQ(overlay->presses, 1);
    EXPECT_FALSE(overlay->shown);
    FrameInput held = touchFrame(0, TouchPhase::Moved, centre);
    held.touches.push_back({1, TouchPhase::Began, beside});
    held.pointer = centre;
    held.pointerHeld = true;
    run(held);
    // The button is gone now, but touch 0 began on it: its end is the GUI's too.
    run(touchFrame(0, TouchPhase::Ended, centre));
    EXPECT_EQ(witness->seen, std::vector<std::string>{"touch 1"});
    EXPECT_EQ(controlPresses, 0) << "the control under the GUI button";

    // With no GUI button drawn there, the same point reaches the game.
    witness->seen.clear();
    FrameInput again = touchFrame(0, TouchPhase::Began, centre);
    again.pointer = centre;
    again.pointerPressed = again.pointerHeld = true;
    run(again);
    run(touchFrame(0, TouchPhase::Ended, centre));
    EXPECT_EQ(witness->seen, std::vector<std::string>{"pointer"});
    EXPECT_EQ(controlPresses, 1);
    EXPECT_EQ(overlay->presses, 1);
}
