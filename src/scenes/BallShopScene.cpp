/*
 * Builds the ball shop: the models on a turntable over a stage, controls fixed to the camera, and
 * labels and arrows on the screen. SelectBall is created early because the functions that add
 * models, controls and labels store pointers to their objects in it. The labels come after the
 * controls, as they look up the select button's label by name. Arrow buttons and keys end in the
 * same clicked methods.
 */
#include "scenes/BallShopScene.h"

#include "menus/Back.h"
#include "menus/Left.h"
#include "menus/MenuKeys.h"
#include "menus/Right.h"
#include "menus/Select.h"
#include "menus/SelectBall.h"
#include "menus/ShopLook.h"
#include "menus/Turntable.h"
#include "platform/core/Scene.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "scenes/GameLook.h"
#include "scenes/MenuLook.h"
#include "scenes/RunPages.h"
#include "state/BallCatalogue.h"

#include <array>

namespace skyhop {

namespace {

using namespace MenuLook;

// The turntable, plinth, rim and island are all placed from this point, so changing it moves the
// whole stage together.
constexpr glm::vec3 stageCentre{0.0f, 0.84f, 0.0f};
// The models are the level balls, three times larger.
constexpr float modelScale = 3.0f;
// Controls sit this far in front of the camera, where the view is about 0.78 wide and 1.39 high.
constexpr float controlsDistance = 1.2f;

// A ball for sale shows its colour and its pattern, in the shade: darker, never black.
Material darkLook(Material look) {
    // Scaling the colour keeps the hue: a channel of 1.0 becomes 0.45. The texture is left in
    // place, so the pattern still shows.
    look.color = glm::vec4(glm::vec3(look.color) * 0.45f, 1.0f);
    // A glow would keep the ball bright however dark its colour.
    look.emissive = glm::vec3(0.0f);
    look.specular = 0.25f;
    return look;
}

GameObject* addModel(Scene& scene, GameObject& turntable, std::string name, const GameLook::Palette& palette,
                     const Material& look) {
    GameObject& model = scene.createObject(std::move(name), "Untagged", &turntable);
    // No model gets a position of its own, so they all share the turntable's centre and would
    // overlap if shown together; each starts inactive.
    model.setActive(false);
    model.transform().setLocalScale(glm::vec3(modelScale));
    model.addComponent<MeshRenderer>(palette.ballMesh, look).castsBlobShadow = true;
    model.addComponent<SphereCollider>().radius = GameLook::ballRadius;
    return &model;
}

void addModels(Scene& scene, SelectBall& shop, const GameLook::Palette& palette) {
    GameObject& turntable = scene.createObject("Turntable");
    turntable.transform().setPosition(stageCentre);
    // The models are children of the turntable, so they take on this tilt.
    turntable.transform().setEulerAngles({-15.0f, 0.0f, 10.0f});
    turntable.addComponent<Turntable>();
    for (const Ball& ball : balls) {
        const Material& look = palette.balls[slotOf(ball)];
        const std::string name(ball.shopModel);
        // slotOf gives the index for the palette, models and darkModels alike, so one slot refers
        // to the same ball in all three.
        shop.models[slotOf(ball)] = addModel(scene, turntable, name, palette, look);
        // A ball without a boughtKey gets no dark twin, and its slot in darkModels is not set
        // here.
        if (ball.boughtKey) shop.darkModels[slotOf(ball)] = addModel(scene, turntable, name + "dark", palette, darkLook(look));
    }
}

// A round plinth under the ball, on a floating tile of the course.
void addStage(Scene& scene, const GameLook::Palette& palette) {
    GameObject& plinth = scene.createObject("plinth");
    plinth.transform().setPosition(stageCentre - glm::vec3(0.0f, 0.42f, 0.0f));
    Material stone = Material::glossy({0.62f, 0.66f, 0.82f, 1.0f}, 40.0f, 0.4f);
    plinth.addComponent<MeshRenderer>(Mesh::cylinder(0.42f, 0.12f, 48), stone);
    GameObject& rim = scene.createObject("plinthRim");
    // The rim lies 0.06 above the plinth's position, half of the plinth's 0.12, and shares its
    // 0.42; a change to either number of the plinth needs the same change here.
    rim.transform().setPosition(stageCentre - glm::vec3(0.0f, 0.36f, 0.0f));
    Material glow = Material::glossy({1.0f, 0.8f, 0.35f, 1.0f}, 80.0f, 0.9f);
    glow.emissive = {0.45f, 0.3f, 0.08f};
    rim.addComponent<MeshRenderer>(Mesh::torus(0.42f, 0.025f, 48, 12), glow);
    GameObject& island = scene.createObject("island");
    island.transform().setPosition(stageCentre - glm::vec3(0.0f, 0.55f, 0.0f));
    // Widened in x and z only, so the tile keeps its thickness.
    island.transform().setLocalScale({2.2f, 1.0f, 2.2f});
    island.addComponent<MeshRenderer>(palette.tileMesh, palette.good[0]);
}

// A few tiles floating in the distance, as on the courses.
void addScenery(Scene& scene, const GameLook::Palette& palette) {
    // The camera stands at z = -2.6 and looks towards positive z, so these places, at z from 2.2
    // to 7, lie beyond the stage at z = 0.
    const std::array<glm::vec3, 6> places{{{-1.6f, 0.1f, 3.0f}, {1.7f, 0.5f, 4.0f}, {-0.9f, -0.4f, 5.5f},
                                           {1.1f, -0.6f, 2.2f}, {-2.2f, 1.2f, 6.0f}, {2.4f, 1.5f, 7.0f}}};
    // Tile i is turned by 20 * i degrees, from 0 up to 100 for the sixth, and takes the first two
    // good materials in turn.
    for (size_t i = 0; i < places.size(); ++i) {
        GameObject& tile = scene.createObject("sceneryTile");
        tile.transform().setPosition(places[i]);
        tile.transform().setEulerAngles({0.0f, 20.0f * static_cast<float>(i), 0.0f});
        tile.addComponent<MeshRenderer>(palette.tileMesh, palette.good[i % 2]);
    }
}

void addControls(Scene& scene, GameObject& camera, SelectBall& shop) {
    // As a child of the camera, this object keeps the controls at the same place in the view
    // wherever the camera stands or tilts.
    GameObject& controls = scene.createObject("controls", "Untagged", &camera);
    controls.transform().setLocalPosition({0.0f, 0.0f, controlsDistance});
    // Apart from each other and from the ball, so that the touch ending a press that bought a
    // ball meets neither the select object that appears nor the model.
    shop.select = &addButton(scene, controls, "select", "SELECT", {0.0f, -0.415f}, green.bottom, green.top, 0.44f);
    shop.select->addComponent<Select>();
    // Clear of the key hints at the bottom.
    shop.buy = &addButton(scene, controls, "buy", "BUY", {0.0f, -0.535f}, orange.bottom, orange.top, 0.44f);
    shop.notEnough = &addPanel(scene, controls, "notEnough", {0.0f, -0.1f}, {0.6f, 0.12f}, {0.55f, 0.1f, 0.2f, 0.92f});
    // The z of -0.05 brings the panel nearer to the camera than the buttons, at 1.2 - 0.05 = 1.15.
    // The call replaces the whole position, so x and y are repeated from the line above.
    shop.notEnough->transform().setLocalPosition({0.0f, -0.1f, -0.05f});
    addText(scene, *shop.notEnough, "notEnoughLabel", "Not enough gems!", 42);
    shop.notEnough->setActive(false);
}

RectTransform centred(glm::vec2 position, glm::vec2 size) { return RectTransform::at({0.5f, 0.5f}, position, size); }

void addLabels(Scene& scene, SelectBall& shop) {
    // The plate spans 455 +- 115, from 340 to 570, which holds the name at 440 to 550 and the
    // description at 365 to 445. Moving one means checking the others.
    addPanel(scene, "namePlate", centred({0.0f, 455.0f}, {820.0f, 230.0f}), panelColor);
    shop.name = addLabel(scene, "name", "", 84, gold, centred({0.0f, 495.0f}, {800.0f, 110.0f})).getComponent<TextLabel>();
    shop.description = addLabel(scene, "description", "", 46, white, centred({0.0f, 405.0f}, {800.0f, 80.0f})).getComponent<TextLabel>();
    addPanel(scene, "costPlate", centred({0.0f, -400.0f}, {360.0f, 150.0f}), panelColor);
    GameObject& caption = addLabel(scene, "costCaption", "PRICE  \u25C6", 34, pale, centred({0.0f, -360.0f}, {400.0f, 50.0f}));
    shop.cost = addLabel(scene, "cost", "", 72, white, centred({0.0f, -425.0f}, {400.0f, 90.0f})).getComponent<TextLabel>();
    auto& look = scene.createObject("ShopLook").addComponent<ShopLook>();
    look.shop = &shop;
    look.priceCaption = caption.getComponent<TextLabel>();
    // This label covers -450 to -350, over both the caption and the cost, so it starts disabled to
    // leave the price readable.
    look.owned = addLabel(scene, "costOwned", "OWNED", 64, gold, centred({0.0f, -400.0f}, {400.0f, 100.0f})).getComponent<TextLabel>();
    look.owned->enabled = false;
    // The lookup goes by name, so addControls must have run, and renaming the select button or its
    // label has to be matched here.
    look.selectLabel = scene.find("selectLabel")->getComponent<TextLabel>();
}

// Carries both arrow components from addArrows to addKeys.
struct Arrows {
    Left& left;
    Right& right;
};

Arrows addArrows(Scene& scene) {
    // The two arrows mirror each other. With a half width of 55 the outer edges are at 478 + 55 =
    // 533, just inside the reference's 540.
    GameObject& leftObject = addButton(scene, "Left", "LeftLabel", "\u25C0", 64, centred({-478.0f, 60.0f}, {110.0f, 220.0f}), blue, {});
    auto& left = leftObject.addComponent<Left>();
    // The handler holds a reference to the component, so it must not run once that component is
    // gone.
    leftObject.getComponent<Button>()->onClick = [&left] { left.clicked(); };
    GameObject& rightObject = addButton(scene, "Right", "RightLabel", "\u25B6", 64, centred({478.0f, 60.0f}, {110.0f, 220.0f}), blue, {});
    auto& right = rightObject.addComponent<Right>();
    rightObject.getComponent<Button>()->onClick = [&right] { right.clicked(); };
    return {left, right};
}

void addKeys(Scene& scene, Arrows arrows, Back& back) {
    auto& keys = scene.createObject("MenuKeys").addComponent<MenuKeys>();
    // Each capture binds to the component itself. Capturing arrows by reference instead would
    // leave the handler with a parameter that ends when this function returns.
    keys.left = [&left = arrows.left] { left.clicked(); };
    keys.right = [&right = arrows.right] { right.clicked(); };
    keys.escape = [&back] { back.clicked(); };
    // Anchored to the bottom edge, unlike the centred labels, so it stays 90 units above it on
    // screens of other proportions.
    addLabel(scene, "keysHint", "\u2190 \u2192 browse    Enter buy or select    Esc back", 32, {0.1f, 0.16f, 0.36f, 0.8f},
             RectTransform::at({0.5f, 0.0f}, {0.0f, 90.0f}, {1000.0f, 60.0f}));
}

}  // namespace

void buildBallShopScene(Scene& scene) {
    const GameLook::Palette palette = GameLook::Palette::make();
    GameLook::addSky(scene);
    GameObject& camera = GameLook::addMainCamera(scene, "Main Camera", {0.0f, 1.1f, -2.6f}, 8.0f);
    auto& shop = scene.createObject("SelectBall").addComponent<SelectBall>();
    addScenery(scene, palette);
    addStage(scene, palette);
    addModels(scene, shop, palette);
    addControls(scene, camera, shop);
    Back& back = addTitleBar(scene, "BALL SHOP");
    addBalances(scene, -130.0f);
    addLabels(scene, shop);
    // addArrows is evaluated as an argument, so the components that the keys call exist before
    // addKeys starts.
    addKeys(scene, addArrows(scene), back);
}

}  // namespace skyhop
