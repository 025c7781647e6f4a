#include "platform/engine/Engine.h"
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
