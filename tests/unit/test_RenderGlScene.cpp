/*
 * Draws whole scenes into the fixture's offscreen target and checks the pixels and renderer
 * counters that come back. The demo tests start from scene 99 after ten frames; the others build a
 * small scene of their own through load. Several tests draw, change one property of a component
 * and draw again: draw runs no engine frame, so any difference between the two pictures comes from
 * that change. Pixels are sampled with the origin at the bottom left while Gui rectangles count y
 * from the top, hence the 1920 - y in the Gui tests.
 */
#include "test_RenderGlFixture.h"

#include "platform/physics/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderScale.h"
#include "platform/render/SkyDome.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scenes/DemoScene.h"

#include <algorithm>
#include <set>
#include <tuple>

using namespace skyhop;
using skyhop::testing::GlTest;

namespace {

// Full magenta (255, 0, 255) passes, but a glyph edge half blended with black, at about 128, does
// not, so counts hold nearly solid pixels only.
bool magenta(glm::ivec3 c) { return c.r > 190 && c.g < 90 && c.b > 190; }
// Judged by the order of the channels, not by an exact shade: (240, 150, 40) passes, while any
// grey and any blue fail.
bool orange(glm::ivec3 c) { return c.r > 170 && c.r > c.g + 50 && c.g > c.b + 10; }
// Runs from 0 to 765, so a margin of 60 means 20 per channel on a grey.
int brightness(glm::ivec3 c) { return c.r + c.g + c.b; }

// Packs the rectangle as x, y, width, height, the form Pixels::count takes: z is the width and w
// the height, not a far corner. The object must have a RectTransform, as the pointer is not
// checked.
glm::vec4 rectOf(GameObject& object, const Screen& screen) {
    const Rect r = object.getComponent<RectTransform>()->screenRect(screen);
    return {r.x, r.y, r.width, r.height};
}

// A popup: a shade over the whole screen and an 800 x 900 panel in the middle, moved by offset.
GameObject& addPopup(Scene& scene, glm::vec4 shadeColour, glm::vec2 offset, glm::vec4 panelColour) {
    GameObject& shade = scene.createObject("shade");
    shade.addComponent<RectTransform>(RectTransform::filling());
    // The sprite is plain white and the colour sits on the Image, so a test can repaint a popup by
    // setting Image::color alone.
    shade.addComponent<Image>(Sprite::solid("shade", glm::vec4(1.0f)), shadeColour);
    GameObject& panel = scene.createObject("panel");
    panel.addComponent<RectTransform>(RectTransform::at({0.5f, 0.5f}, offset, {800.0f, 900.0f}));
    panel.addComponent<Image>(Sprite::solid("panel", glm::vec4(1.0f)), panelColour);
    // Handing back the panel lets a caller put a label on the same object, sharing its rectangle.
    return panel;
}

// Draws one immediate-mode button, as the pause panel does.
class GuiButton : public ComponentOf<GuiButton> {
public:
    // In the coordinates of Pixels this spans y 1560 to 1720, from 1920 - 360 to 1920 - 200.
    void onGui(Gui& gui) override { gui.button(Rect{300.0f, 200.0f, 480.0f, 160.0f}, "<size=60>Resume</size>"); }
};

// A dimmed left half of the screen and a rounded box in the right half, as the pause panel draws.
class GuiBoxes : public ComponentOf<GuiBoxes> {
public:
    void onGui(Gui& gui) override {
        gui.box(Rect{0.0f, 0.0f, 540.0f, 1920.0f}, {0.0f, 0.0f, 0.0f, 0.5f}, 0.0f);
        // Covers x 600 to 1000, which leaves the strip from 540 to 600 free of both boxes; the
        // test reads the undimmed colour there.
        gui.box(Rect{600.0f, 200.0f, 400.0f, 300.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, 60.0f);
    }
};

// A magenta line one pixel wide down the screen, at x = 500.
class GuiLine : public ComponentOf<GuiLine> {
public:
    // From the bottom of the screen the line runs from y 820 to 1220, so samples at y 1000 cross
    // it.
    void onGui(Gui& gui) override { gui.box(Rect{500.0f, 700.0f, 1.0f, 400.0f}, {1.0f, 0.0f, 1.0f, 1.0f}, 0.0f); }
};

// Each test gets a new engine and so a freshly loaded demo, while the window, renderer and target
// are shared by the whole suite.
class RenderGlDemo : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the lines
        // below would use an engine that was never made.
        if (IsSkipped()) return;
        engine().scenes().registerBuilder(99, buildDemoScene);
        engine().scenes().load(99);
        runFrames(10);
    }
    // Throws instead of returning null, so a missing object ends the test with its name in the
    // message rather than with a null dereference.
    GameObject& object(std::string_view name) {
        GameObject* found = engine().scene().find(name);
        if (!found) throw std::runtime_error("the demo has no " + std::string(name));
        return *found;
    }
    // Drops the depth and keeps the pixel position, which fits Pixels::at as long as the engine's
    // screen has the size of the target. The scene needs a main camera.
    glm::vec2 onScreen(glm::vec3 world) {
        return glm::vec2(Camera::main(engine().scene())->worldToScreenPoint(world));
    }
};

}  // namespace

TEST_F(RenderGlDemo, FrameIsFullOfColour) {
    const Pixels pixels = draw();
    std::set<std::uint32_t> colours;
    // Packs red, green and blue into the low 24 bits and leaves alpha out: (1, 2, 3) becomes 1 +
    // 512 + 196608 = 197121.
    for (size_t i = 0; i < pixels.rgba.size(); i += 4)
        colours.insert(pixels.rgba[i] | pixels.rgba[i + 1] << 8 | static_cast<std::uint32_t>(pixels.rgba[i + 2]) << 16);
    EXPECT_GT(colours.size(), 5000u);
    // Blue sky at the top, not the clear colour or black.
    const glm::ivec3 sky = pixels.at({540.0f, 1900.0f});
    EXPECT_GT(sky.b, sky.r + 30);
    EXPECT_GT(renderer().stats().meshInstances, 50);
}

// A software rasteriser fills the world at no more pixels than its budget and stretches them over
// the screen; the canvas is drawn at the screen's own pixels all the same: a line one pixel wide
// stays one pixel wide.
TEST_F(RenderGlDemo, TheWorldIsDrawnAtWhatTheRendererAffordsAndTheCanvasAtFullSize) {
    engine().scene().createObject("line").addComponent<GuiLine>();
    // The line joins a scene that is already running, so it gets one engine frame before the
    // picture; draw itself runs none.
    runFrames(1);
    const Pixels pixels = draw();
    // glGetString needs a current context, which the suite's window provides. The expected size
    // depends on the machine: a software renderer gets 540 x 960, a quarter of the full pixel
    // count.
    const bool software = RenderScale::isSoftware(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    EXPECT_EQ(renderer().stats().worldPixels, software ? glm::ivec2(540, 960) : glm::ivec2(1080, 1920));
    // A canvas drawn at half size and stretched would cover columns 500 and 501 with the same
    // pixel, so the neighbours show whether the line kept its width.
    for (float x : {499.0f, 501.0f}) EXPECT_FALSE(magenta(pixels.at({x, 1000.0f}))) << x;
    EXPECT_TRUE(magenta(pixels.at({500.0f, 1000.0f})));
    const glm::ivec3 sky = pixels.at({540.0f, 1900.0f});
    EXPECT_GT(sky.b, sky.r + 30);
}

TEST_F(RenderGlDemo, LabelTextIsDrawnInsideItsRectangle) {
    GameObject& title = object("titleLabel");
    // Magenta sets the text apart from the rest of the demo. The count over the whole screen must
    // equal the count in the rectangle, so one glyph pixel outside is enough to fail.
    title.getComponent<TextLabel>()->color = {1.0f, 0.0f, 1.0f, 1.0f};
    const Pixels pixels = draw();
    const glm::vec4 rect = rectOf(title, engine().screen());
    const int inside = pixels.count(rect, magenta);
    const int everywhere = pixels.count({0.0f, 0.0f, 1080.0f, 1920.0f}, magenta);
    EXPECT_GT(inside, 2000);
    EXPECT_EQ(everywhere, inside);
    // With the text gone no magenta may remain, which shows that the pixels counted before were
    // the glyphs' own.
    title.getComponent<TextLabel>()->text.clear();
    EXPECT_EQ(draw().count(rect, magenta), 0);
}

TEST_F(RenderGlDemo, HiddenMeshIsNotDrawn) {
    GameObject& ball = object("ball");
    const glm::vec2 centre = onScreen(ball.transform().position());
    const Pixels shown = draw();
    // Copied before the second draw, as stats() then reports that one. Hiding the ball must take
    // away exactly one instance and leave the other meshes alone.
    const int instances = renderer().stats().meshInstances;
    EXPECT_TRUE(orange(shown.at(centre)));
    ball.getComponent<MeshRenderer>()->visible = false;
    const Pixels hidden = draw();
    EXPECT_FALSE(orange(hidden.at(centre)));
    EXPECT_EQ(renderer().stats().meshInstances, instances - 1);
}

TEST_F(RenderGlDemo, BlobShadowDarkensTheTileUnderTheBall) {
    GameObject& ball = object("ball");
    // Inside this test the name means the ball's component and hides the fixture's renderer().
    auto& renderer = *ball.getComponent<MeshRenderer>();
    // Switched off so that no sparkle can change the brightness of the sampled pixel.
    object("starFX").setActive(false);
    const glm::vec3 position = ball.transform().position();
    // The point straight below the ball at height 0, where its shadow should be darkest or close
    // to it.
    const glm::vec2 below = onScreen({position.x, 0.0f, position.z});
    const int shaded = brightness(draw().at(below));
    renderer.castsBlobShadow = false;
    const int lit = brightness(draw().at(below));
    EXPECT_LT(shaded, lit - 40);
}

// A shadow falls only on surfaces that take one: over a gap there is nothing to fall on.
TEST_F(RenderGlDemo, NoBlobShadowOverAGap) {
    GameObject& ball = object("ball");
    object("starFX").setActive(false);
    ball.transform().setPosition({-1.0f, 0.6f, 0.0f});  // the first row's left lane is empty
    const glm::vec2 below = onScreen({-1.0f, 0.0f, 0.0f});
    const glm::ivec3 withShadow = draw().at(below);
    EXPECT_EQ(renderer().stats().shadows, 2);  // the ball's and the gem's are both drawn
    ball.getComponent<MeshRenderer>()->castsBlobShadow = false;
    // Exact equality is fair because the scene does not advance between the draws. The shadow
    // count checked above matters too: if no shadow were drawn at all, the two pixels would match
    // for the wrong reason.
    EXPECT_EQ(draw().at(below), withShadow);
}

TEST_F(RenderGlDemo, SparklesAreDrawnOnlyWhileTheBurstPlays) {
    auto& burst = *object("starFX").getComponent<ParticleBurst>();
    draw();
    EXPECT_EQ(renderer().stats().effectQuads, burst.count);
    // A looping burst would start over instead of finishing. The 90 frames give it 1.5 seconds,
    // and the assertion stops the test if that was too short, before the renderer is blamed.
    burst.loops = false;
    runFrames(90);
    ASSERT_TRUE(burst.finished());
    draw();
    EXPECT_EQ(renderer().stats().effectQuads, 0);
}

TEST_F(RenderGlDemo, PressedButtonDipsAndDarkens) {
    GameObject& play = object("playButton");
    const glm::vec4 rect = rectOf(play, engine().screen());
    // With the origin at the bottom, y + height is the top edge, and this point lies 3 pixels
    // inside it. For a rectangle at (300, 500) of 480 x 160 it is (540, 657), and the middle point
    // below is (444, 580).
    const glm::vec2 edge{rect.x + rect.z * 0.5f, rect.y + rect.w - 3.0f};
    const glm::vec2 middle{rect.x + rect.z * 0.3f, rect.y + rect.w * 0.5f};
    const Pixels before = draw();
    play.getComponent<Button>()->press();
    // No frame runs after the press, so the dip has to show in the very next picture.
    const Pixels pressed = draw();
    EXPECT_TRUE(orange(before.at(edge)));
    EXPECT_FALSE(orange(pressed.at(edge)));  // the button shrank away from its top edge
    EXPECT_LT(brightness(pressed.at(middle)), brightness(before.at(middle)) - 20);
    // Half a second for the button to come back; after that the pixel must match the first picture
    // exactly.
    runFrames(30);
    EXPECT_EQ(draw().at(middle), before.at(middle));
}

TEST_F(RenderGlDemo, TurningTheSkyMovesItsClouds) {
    auto* sky = SkyDome::find(engine().scene());
    ASSERT_NE(sky, nullptr);
    const Pixels still = draw();
    sky->material.setFloat(SkyDome::rotationProperty, 90.0f);
    const Pixels turned = draw();
    int changed = 0;
    // Compares 108 points along a row near the top, each difference adding 1, and asks for more
    // than 20, as plain sky between clouds may look the same after the turn.
    for (float x = 0.0f; x < 1080.0f; x += 10.0f) changed += still.at({x, 1900.0f}) != turned.at({x, 1900.0f});
    EXPECT_GT(changed, 20);
    // The tiles in front of the sky stay where they are.
    const glm::vec2 tile = onScreen({0.5f, 0.0f, 0.5f});
    EXPECT_EQ(still.at(tile), turned.at(tile));
}

// Starts with no scene, so each test calls load first. As a suite of its own it sets up and tears
// down the shared window, renderer and target again.
class RenderGl : public GlTest {};

TEST_F(RenderGl, ImmediateModeButtonIsARoundedPanelWithItsText) {
    load([](Scene& scene) { scene.createObject("pause").addComponent<GuiButton>(); });
    engine().frame(frame);
    // Two frames have run by now, one in load and one here, so a single element also shows that
    // the list does not pile up from frame to frame.
    ASSERT_EQ(engine().guiElements().size(), 1u);
    const Pixels pixels = draw();
    // Gui rectangles start at the top left: this one spans y 200..360 from the top.
    const glm::ivec3 body = pixels.at({320.0f, 1920.0f - 280.0f});
    EXPECT_GT(body.b, body.r + 60);
    // This is column 301, row 200 from the top: inside the rectangle but outside the rounding. It
    // is black because no camera or other object paints there.
    EXPECT_EQ(pixels.at({301.0f, 1920.0f - 201.0f}), glm::ivec3(0));  // rounded corner
    const int white = pixels.count({300.0f, 1920.0f - 360.0f, 480.0f, 160.0f},
                                   [](glm::ivec3 c) { return c.r > 240 && c.g > 240 && c.b > 240; });
    EXPECT_GT(white, 300);
}

TEST_F(RenderGl, GuiBoxesDimWhatIsBehindThemAndRoundTheirCorners) {
    load([](Scene& scene) {
        // 0.8 of 255 is 204, the value expected where no box lies. Black at half cover over it
        // leaves 102 in the dimmed half.
        scene.createObject("camera", "MainCamera").addComponent<Camera>().clearColor = {0.8f, 0.8f, 0.8f, 1.0f};
        scene.createObject("boxes").addComponent<GuiBoxes>();
    });
    engine().frame(frame);
    const Pixels pixels = draw();
    const glm::ivec3 dimmed = pixels.at({100.0f, 960.0f});
    const glm::ivec3 clear = pixels.at({560.0f, 960.0f});
    EXPECT_NEAR(clear.r, 204, 3);
    EXPECT_NEAR(dimmed.r, clear.r / 2, 4);
    const glm::ivec3 inside = pixels.at({800.0f, 1920.0f - 350.0f});
    EXPECT_GT(inside.b, 240);
    EXPECT_LT(inside.r, 10);
    // The pixel is at column 602, row 201 from the top, and the corner's arc is centred on (660,
    // 260) with radius 60. The distance is about 83, so the box does not reach it.
    EXPECT_EQ(pixels.at({602.0f, 1920.0f - 202.0f}), clear);  // the rounded corner lets the screen through
}

// A popup: a shade over the whole screen, a panel and its title, still from frame to frame.
TEST_F(RenderGl, AStillPopupLooksTheSameEveryFrameAndShowsItsChanges) {
    load([](Scene& scene) {
        scene.createObject("camera", "MainCamera").addComponent<Camera>().clearColor = {0.8f, 0.6f, 0.2f, 1.0f};
        addPopup(scene, {0.0f, 0.0f, 0.2f, 0.6f}, {0.0f, 0.0f}, {0.2f, 0.9f, 0.4f, 0.7f})
            .addComponent<TextLabel>("Hello", 100, glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
    });
    const Pixels first = draw();
    for (int frameDrawn = 2; frameDrawn <= 3; ++frameDrawn) {
        // Nothing moves between the draws, so pictures two and three must repeat the first even if
        // the renderer reuses earlier work.
        const Pixels again = draw();
        ASSERT_EQ(again.rgba.size(), first.rgba.size());
        int largest = 0;
        // The bytes widen to int before the subtraction, so 10 - 12 gives -2 and abs gives 2.
        // Keeping only the largest difference yields one message instead of one per byte.
        for (size_t i = 0; i < first.rgba.size(); ++i) largest = std::max(largest, std::abs(first.rgba[i] - again.rgba[i]));
        EXPECT_LE(largest, 1) << "frame " << frameDrawn;
    }
    // The panel spans x 140 to 940 and y 510 to 1410, so this point is on it but well away from
    // the centred title.
    const glm::ivec3 green = first.at({300.0f, 600.0f});
    EXPECT_GT(green.g, green.r + 60);
    // Repainted after three identical pictures: the next one must show the new colour, not a kept
    // copy of the old.
    engine().scene().find("panel")->getComponent<Image>()->color = {0.9f, 0.1f, 0.1f, 0.7f};
    const glm::ivec3 red = draw().at({300.0f, 600.0f});
    EXPECT_GT(red.r, red.g + 60);
}

// A popup whose panel hides the world: the world is not drawn under the panel once the popup is
// still, and the picture stays what it was with the world drawn there, up to the panel's edges;
// on a screen whose world is drawn straight onto it and on one whose world is stretched.
TEST_F(RenderGl, AStillPopupsPanelKeepsTheWorldOffThePixelsItHides) {
    for (const glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(540, 960)}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        // Each pass registers and loads the scene anew, so the second size also starts with a
        // popup that has not been drawn yet.
        load([](Scene& scene) {
            scene.createObject("camera", "MainCamera").addComponent<Camera>().clearColor = {0.9f, 0.5f, 0.1f, 1.0f};
            GameObject& wall = scene.createObject("wall");
            wall.transform().setPosition({0.0f, 0.0f, 5.0f});
            // The wall is blue and the clear colour orange, so the order of the channels tells
            // whether the world was drawn beside the panel.
            wall.addComponent<MeshRenderer>(Mesh::box({40.0f, 40.0f, 0.1f}), Material::matte({0.1f, 0.3f, 0.9f, 1.0f}));
            // The panel's edges fall on odd pixels, halfway across the world's pixels when they are stretched.
            addPopup(scene, {0.0f, 0.0f, 0.1f, 0.5f}, {1.0f, 1.0f}, {0.2f, 0.9f, 0.4f, 1.0f});
        });
        engine().screen().width = size.x;
        engine().screen().height = size.y;
        const Pixels first = draw();
        // The first picture still has the whole world drawn under the panel, which makes it the
        // reference for the later ones.
        EXPECT_EQ(renderer().stats().hiddenWorldPixels, 0);
        for (int frameDrawn = 2; frameDrawn <= 3; ++frameDrawn) {
            const Pixels again = draw();
            const glm::ivec2 world = renderer().stats().worldPixels;
            // The panel covers 800 x 900 of 1080 x 1920 pixels, about 35 percent. Asking for 30
            // leaves room for pixels along the edges that still have to be drawn.
            EXPECT_GT(renderer().stats().hiddenWorldPixels, world.x * world.y * 3 / 10) << "frame " << frameDrawn;
            ASSERT_EQ(again.rgba.size(), first.rgba.size());
            int largest = 0;
            for (size_t i = 0; i < first.rgba.size(); ++i) largest = std::max(largest, std::abs(first.rgba[i] - again.rgba[i]));
            EXPECT_LE(largest, 1) << "frame " << frameDrawn;
        }
        const float scale = static_cast<float>(size.x) / 1080.0f;
        // At full size the offset puts the panel's left edge at x 141, so x 140 is the last column
        // outside it. For the half-size screen the point scales to (70, 480).
        const glm::ivec3 besidePanel = first.at(glm::vec2(140.0f, 960.0f) * scale);
        EXPECT_GT(besidePanel.b, besidePanel.r + 30) << "the wall shows through the shade";
        const glm::ivec3 onPanel = first.at(glm::vec2(540.0f, 960.0f) * scale);
        EXPECT_GT(onPanel.g, onPanel.b + 60);
    }
}

TEST_F(RenderGl, LabelWithoutRectTransformStandsInTheWorld) {
    load([](Scene& scene) {
        GameObject& camera = scene.createObject("camera", "MainCamera");
        camera.addComponent<Camera>().clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        GameObject& sign = scene.createObject("sign");
        sign.transform().setPosition({0.0f, 0.0f, 4.0f});
        sign.addComponent<TextLabel>("GO", 80, glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
    });
    const Pixels near = draw();
    // Seen from a camera at the origin, going from 4 to 12 makes the text a third as wide and
    // high, about a ninth of the pixels. The check asks only for less than a quarter, as thin
    // strokes blend away unevenly.
    engine().scene().find("sign")->transform().setPosition({0.0f, 0.0f, 12.0f});
    const Pixels far = draw();
    const glm::vec4 all{0.0f, 0.0f, 1080.0f, 1920.0f};
    const int nearCount = near.count(all, magenta);
    EXPECT_GT(nearCount, 1000);
    EXPECT_GT(near.count({340.0f, 760.0f, 400.0f, 400.0f}, magenta), nearCount / 2);
    EXPECT_LT(far.count(all, magenta) * 4, nearCount);
}

TEST_F(RenderGl, WithoutACameraOnlyTheCanvasIsDrawn) {
    load([](Scene& scene) {
        GameObject& label = scene.createObject("label");
        // Centred on (540, 960), the box covers x 240 to 840 and y 860 to 1060, the area counted
        // below.
        label.addComponent<RectTransform>(RectTransform::at({0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 200.0f}));
        label.addComponent<TextLabel>("Hello", 100, glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
    });
    const Pixels pixels = draw();
    EXPECT_EQ(renderer().stats().meshInstances, 0);
    EXPECT_EQ(pixels.at({5.0f, 5.0f}), glm::ivec3(0));
    EXPECT_GT(pixels.count({240.0f, 860.0f, 600.0f, 200.0f}, magenta), 1000);
}

TEST_F(RenderGl, SpheresAreLitFromTheSunAndOnlyTheGlossyOneShowsAHighlight) {
    load([](Scene& scene) {
        scene.createObject("camera", "MainCamera").addComponent<Camera>().clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        Lighting lighting;
        lighting.sunDirection = {0.0f, -1.0f, 0.3f};  // from above, a little behind the camera
        scene.createObject("light").addComponent<Environment>(lighting);
        const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
        // Both spheres share the grey and the radius, so only the material can make them differ.
        // At x -1.3 and 1.3 with radius 1 they stay 0.6 apart.
        for (const auto& [name, x, material] : {std::tuple{"glossy", -1.3f, Material::glossy(grey, 60.0f, 1.0f)},
                                                std::tuple{"matte", 1.3f, Material::matte(grey)}}) {
            GameObject& sphere = scene.createObject(name);
            sphere.transform().setPosition({x, 0.0f, 6.0f});
            sphere.addComponent<MeshRenderer>(Mesh::sphere(1.0f), material);
        }
    });
    const Pixels pixels = draw();
    const Camera& camera = *Camera::main(engine().scene());
    // Finds the brightest pixel in a patch 1.2 wide and 0.6 high, centred up above the sphere's
    // middle. For up = 0.5 its far corners are at (0.6, 0.8), exactly one radius out, so the patch
    // stays on the sphere in the plane of its centre.
    const auto brightest = [&](std::string_view name, float up) {
        const glm::vec3 centre = engine().scene().find(name)->transform().position();
        const glm::vec2 from = glm::vec2(camera.worldToScreenPoint(centre + glm::vec3(-0.6f, up - 0.3f, 0.0f)));
        const glm::vec2 to = glm::vec2(camera.worldToScreenPoint(centre + glm::vec3(0.6f, up + 0.3f, 0.0f)));
        int most = 0;
        // count serves only to visit the pixels: the lambda keeps the maximum, returns false, and
        // the sum is dropped.
        pixels.count({from.x, from.y, to.x - from.x, to.y - from.y}, [&](glm::ivec3 c) {
            most = std::max(most, brightness(c));
            return false;
        });
        return most;
    };
    EXPECT_GT(brightest("matte", 0.5f), brightest("matte", -0.5f) + 60) << "the side toward the sun is lighter";
    EXPECT_GT(brightest("glossy", 0.5f), brightest("matte", 0.5f) + 150) << "the highlight";
    EXPECT_LT(brightest("matte", 0.5f), 3 * 235) << "no highlight on a matte surface";
}

// A see-through pane in front of the camera, half covering, over a background of one colour: the
// sky's, or the camera's clear colour where there is no sky.
TEST_F(RenderGl, WhatIsBehindASeeThroughPaneShowsThroughAsMuchAsThePaneLetsThrough) {
    for (const bool withSky : {true, false}) {
        SCOPED_TRACE(withSky ? "behind it the sky" : "behind it the clear colour");
        // Sets the clear colour and, when there is a sky, all three of its colours, so one call
        // gives a uniform background in both passes.
        const auto paint = [&](glm::vec3 colour) {
            Scene& scene = engine().scene();
            scene.find("camera")->getComponent<Camera>()->clearColor = glm::vec4(colour, 1.0f);
            if (auto* sky = SkyDome::find(scene))
                sky->zenithColor = sky->horizonColor = sky->depthColor = colour;
        };
        load([&](Scene& scene) {
            scene.createObject("camera", "MainCamera").addComponent<Camera>();
            // Clouds would vary the background from pixel to pixel, and the points beside and
            // behind the pane could no longer be compared.
            if (withSky) scene.createObject("sky").addComponent<SkyDome>().cloudCover = 0.0f;
            GameObject& pane = scene.createObject("pane");
            pane.transform().setPosition({0.0f, 0.0f, 5.0f});
            pane.addComponent<MeshRenderer>(Mesh::box({2.0f, 2.0f, 0.1f}), Material::matte({1.0f, 1.0f, 1.0f, 0.5f}));
        });
        const glm::vec2 throughPane{540.0f, 960.0f}, besidePane{80.0f, 960.0f};
        paint({0.0f, 0.0f, 1.0f});
        const Pixels blue = draw();
        paint({0.0f, 1.0f, 0.0f});
        const Pixels green = draw();
        // Subtracting the two pictures cancels the pane's own light and leaves only what the
        // background adds. The vectors are signed, so blue's change from 255 to 0 stays as -255,
        // and about -127 is expected through the pane.
        const glm::ivec3 background = green.at(besidePane) - blue.at(besidePane);
        const glm::ivec3 seenThrough = green.at(throughPane) - blue.at(throughPane);
        // Guards the loop below: had the background not changed, both differences would be zero
        // and every channel would pass.
        EXPECT_GT(background.g, 200);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(seenThrough[channel], background[channel] / 2, 6) << "channel " << channel;
    }
}
