/*
 * Hangs the pages of a run's end and the pause button in front of the camera as objects of the 3D
 * view, and lays the counters and hints out as flat elements of the screen. addRunPages makes the
 * parent "pages", has it filled panel by panel, and then looks panels up by name to hand them to
 * the PageCover. Names are therefore the link between the builders, and a page must exist before
 * the step that searches for it. Texts, panels and buttons come from three shared helpers that
 * place a child in its parent's plane, where a smaller z is nearer the camera.
 */
#include "scenes/RunPages.h"

#include "menus/countSteps.h"
#include "menus/ContinueOffer.h"
#include "menus/PluralCaption.h"
#include "menus/RunProgress.h"
#include "menus/currentGems.h"
#include "menus/HazardHints.h"
#include "menus/PageCover.h"
#include "menus/pauseButton.h"
#include "menus/totalGems.h"
#include "menus/totalHearts.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Textures.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scenes/GameLook.h"
#include "scenes/MenuLook.h"
#include "scenes/SoundObjects.h"
#include "state/Levels.h"
#include "state/Tags.h"

#include <algorithm>

namespace skyhop {

namespace {

// Pages sit this far in front of the camera, where the view is about 0.78 wide and 1.38 high.
constexpr float pageDistance = 1.2f;
// World labels measure 0.01 units per font unit; page text is drawn at a tenth of that scale.
constexpr float textScale = 0.1f;


}  // namespace

// The small negative z lifts the text off the panel it is written on, which lies at z 0 of the
// same parent. With both scales a font size of 40 comes out at 40 x 0.01 x 0.1 = 0.04 units. The
// scale sits on the label's own transform, so a child hung on a label is shrunk to a tenth as
// well, unless it undoes that itself.
GameObject& addText(Scene& scene, GameObject& parent, std::string name, std::string text, int size,
                    glm::vec4 color, glm::vec2 at) {
    GameObject& label = scene.createObject(std::move(name), "Untagged", &parent);
    label.transform().setLocalPosition({at.x, at.y, -0.002f});
    label.transform().setLocalScale(glm::vec3(textScale));
    label.addComponent<TextLabel>(std::move(text), size, color);
    return label;
}

GameObject& addPanel(Scene& scene, GameObject& parent, std::string name, glm::vec2 at, glm::vec2 size, glm::vec4 color) {
    GameObject& panel = scene.createObject(std::move(name), "Untagged", &parent);
    panel.transform().setLocalPosition({at.x, at.y, 0.0f});
    // The picture gets 400 pixels per unit, with fractions cut off. A panel 0.16 high is 64 pixels
    // high and keeps the radius of 28; a bar 0.018 high is 7 pixels high and gets 3.5, half its
    // height, so that its ends are round. A side shorter than 0.0025 units would come out at zero
    // pixels.
    const int width = static_cast<int>(size.x * 400.0f);
    const int height = static_cast<int>(size.y * 400.0f);
    const float radius = std::min(28.0f, static_cast<float>(height) / 2.0f);
    auto& sprite = panel.addComponent<SpriteRenderer>(Textures::roundedRect(width, height, radius), size);
    // The panel keeps the orientation of its parent, so it stays in one plane with the texts and
    // buttons placed on it.
    sprite.facesCamera = false;
    sprite.color = color;
    return panel;
}

GameObject& addButton(Scene& scene, GameObject& parent, std::string name, std::string text, glm::vec2 at,
                      glm::vec4 bottom, glm::vec4 top, float width) {
    const glm::vec2 size{width, 0.11f};
    // The name is copied here and not moved, since the label's name is built from it below.
    GameObject& button = scene.createObject(name, "Untagged", &parent);
    button.transform().setLocalPosition({at.x, at.y, -0.004f});
    auto& face = button.addComponent<SpriteRenderer>(
        Textures::buttonFace(static_cast<int>(size.x * 400.0f), static_cast<int>(size.y * 400.0f), 18.0f, bottom, top),
        size);
    face.facesCamera = false;
    auto& collider = button.addComponent<BoxCollider>();
    collider.size = {size.x, size.y, 0.02f};
    collider.isTrigger = true;
    addText(scene, button, name + "Label", std::move(text), 40);
    return button;
}

namespace {

using MenuLook::white;
using MenuLook::gold;
using MenuLook::pale;
constexpr glm::vec4 orangeLow = MenuLook::orange.bottom, orangeHigh = MenuLook::orange.top;
constexpr glm::vec4 greenLow = MenuLook::green.bottom, greenHigh = MenuLook::green.top;
constexpr glm::vec4 blueLow = MenuLook::blue.bottom, blueHigh = MenuLook::blue.top;
constexpr glm::vec4 greyLow = MenuLook::grey.bottom, greyHigh = MenuLook::grey.top;
// Opaque: nothing of the course (the finish sign beside the win tile) shows through a page.
const glm::vec4 panelColor{0.1f, 0.16f, 0.36f, 1.0f};

// Each page dims the course behind it, so that nothing of the course (the finish sign beside the
// win tile, a saucer) shows through its panels. A child of the page's first panel, it comes and
// goes with the page.
// The backdrop is far wider and taller than the view of any window, landscape and full screen too.
void addPageBackdrop(Scene& scene, GameObject& firstPanel) {
    // The offset cancels the panel's own, which centres the backdrop on the view: under a panel at
    // (0, 0.26) it goes to (0, -0.26). That needs the panel to be in its final place already. The
    // positive z puts it behind the panel.
    GameObject& backdrop = scene.createObject("pageBackdrop", "Untagged", &firstPanel);
    const glm::vec3 panelAt = firstPanel.transform().localPosition();
    backdrop.transform().setLocalPosition({-panelAt.x, -panelAt.y, 0.05f});
    auto& sprite = backdrop.addComponent<SpriteRenderer>(Textures::roundedRect(4, 4, 0.0f), glm::vec2(8.0f));
    sprite.facesCamera = false;
    sprite.color = {0.04f, 0.07f, 0.18f, 0.55f};
}

// The bonus the level pays for all its gems, written out: "All gems! +50".
std::string bonusText(int levelNumber) {
    // Scene numbers count levels from 1 and levelGoal counts from 0, so level 1 asks for goal 0. A
    // level without a goal, or without a gem target, gets the words without a figure.
    const std::optional<LevelGoal> goal = levelGoal(levelNumber - 1);
    if (!goal || !goal->gemTarget) return "All gems!";
    // The cast to int drops the decimals that to_string would print for a floating-point number.
    return "All gems! +" + std::to_string(static_cast<int>(goal->bonus)) + " \u25C6";
}

void addSaveMePanel(Scene& scene, GameObject& pages) {
    GameObject& saveMe = addPanel(scene, pages, "saveMe", {0.0f, 0.05f}, {0.66f, 0.62f}, panelColor);
    addPageBackdrop(scene, saveMe);
    addText(scene, saveMe, "saveMeTitle", "Keep going?", 70, gold, {0.0f, 0.2f});
    GameObject& heartReplay = addButton(scene, pages, "heartReplay", "Continue  3 \u2665", {0.0f, 0.12f}, orangeLow, orangeHigh);
    auto& offer = heartReplay.addComponent<ContinueOffer>();
    offer.face = heartReplay.getComponent<SpriteRenderer>();
    // At the panel's centre, y 0.05 of the pages, the balance sits in the gap between the continue
    // button, which ends at 0.065, and the video button, which begins at 0.015. A larger font than
    // 26 soon touches them.
    offer.balance = addText(scene, saveMe, "heartBalance", "", 26, pale, {0.0f, 0.0f}).getComponent<TextLabel>();
    addButton(scene, pages, "watchVideo", "Watch a video  +1 \u2665", {0.0f, -0.04f}, blueLow, blueHigh);
    addButton(scene, pages, "quit", "No thanks", {0.0f, -0.18f}, greyLow, greyHigh, 0.36f);

    // The notices open under the panel, each in a place of its own, opaque.
    GameObject& network = addPanel(scene, pages, "networkIsUnableToLoad", {0.0f, -0.34f}, {0.66f, 0.1f}, panelColor);
    addText(scene, network, "networkLabel", "No video right now", 36);
    GameObject& notEnough = addPanel(scene, pages, "notEnoughHearts", {0.0f, -0.48f}, {0.66f, 0.14f}, {0.45f, 0.12f, 0.24f, 1.0f});
    addText(scene, notEnough, "notEnoughLabel", "Not enough hearts", 40, white, {-0.1f, 0.0f});
    // Unlike the buttons above, this one is a child of its notice, so it comes and goes with it,
    // and its position counts from the notice's centre.
    addButton(scene, notEnough, "no", "OK", {0.22f, 0.0f}, greyLow, greyHigh, 0.16f);
}

// The game-over title over a bar of how far the run got, for a level of known length.
void addRunProgress(Scene& scene, GameObject& soClose) {
    // The title is made before the goal is looked up, so a level without a known length still has
    // its "So close!" and goes without the bar.
    TextLabel* title = addText(scene, soClose, "soCloseLabel", "So close!", 72, gold, {0.0f, 0.022f}).getComponent<TextLabel>();
    const std::optional<LevelGoal> goal = levelGoal(scene.number() - 1);
    if (!goal) return;
    auto& progress = soClose.addComponent<RunProgress>();
    progress.length = goal->length;
    progress.title = title;
    // The width is read from RunProgress so that the drawn track and the component's own measure
    // cannot drift apart. Track, fill and marker all start on one centre, and the fill starts at
    // the full width of the track.
    const glm::vec2 bar{progress.barWidth, 0.018f};
    addPanel(scene, soClose, "runTrack", {0.0f, -0.045f}, bar, {0.03f, 0.05f, 0.14f, 1.0f});
    progress.fill = &addPanel(scene, soClose, "runFill", {0.0f, -0.045f}, bar, gold);
    progress.best = &addPanel(scene, soClose, "runBest", {0.0f, -0.045f}, {0.008f, 0.04f}, white);
}

// The two title panels lie at the same place, so one of them shows at a time, each bringing its
// own backdrop. The figures, the bank, the bonus and the buttons are children of "pages" and not
// of either title, which lets both outcomes use them.
void addResults(Scene& scene, GameObject& pages) {
    GameObject& soClose = addPanel(scene, pages, "soClose", {0.0f, 0.26f}, {0.66f, 0.16f}, panelColor);
    addPageBackdrop(scene, soClose);
    addRunProgress(scene, soClose);
    GameObject& youWin = addPanel(scene, pages, "youWin", {0.0f, 0.26f}, {0.66f, 0.16f}, {0.1f, 0.4f, 0.22f, 1.0f});
    addPageBackdrop(scene, youWin);
    addText(scene, youWin, "youWinLabel", "You win!", 80, gold);

    GameObject& stats = addPanel(scene, pages, "gameOverStats", {0.0f, 0.08f}, {0.66f, 0.16f}, panelColor);
    GameObject& steps = addText(scene, stats, "runSteps", "0", 60, white, {-0.16f, -0.02f});
    steps.addComponent<countSteps>();
    addText(scene, stats, "stepsCaption", "steps", 30, pale, {-0.16f, 0.045f})
        .addComponent<PluralCaption>(*steps.getComponent<TextLabel>(), "step", "steps");
    // The counter component goes on the number's label itself, and the caption is given that same
    // label, so the word can follow the number: "1" with "gem", "2" with "gems".
    GameObject& gems = addText(scene, stats, "runGems", "0", 60, white, {0.16f, -0.02f});
    gems.addComponent<currentGems>();
    addText(scene, stats, "gemsCaption", "gems", 30, pale, {0.16f, 0.045f})
        .addComponent<PluralCaption>(*gems.getComponent<TextLabel>(), "gem", "gems");

    // The balance label is scaled for text; its backdrop and caption undo that scale.
    // The figure in the upper half of its pill, the caption in the lower half.
    GameObject& balance = addText(scene, pages, "totalGems", "0", 40, {0.7f, 1.0f, 0.85f, 1.0f}, {0.0f, -0.036f});
    balance.addComponent<totalGems>();
    // Scale 10 undoes the label's 0.1 and gives the pill its true size, but its position is still
    // measured in the label's shrunken space: -0.19 there is -0.019 units, and 0.02 is 0.002
    // behind the number. The pill thus reaches from about -0.01 to -0.1, between the figures above
    // and the bonus below. Both values are set after addPanel, which writes a position of its own.
    GameObject& backdrop = addPanel(scene, balance, "totalGemsBack", {0.0f, 0.0f}, {0.4f, 0.09f}, {0.05f, 0.1f, 0.25f, 1.0f});
    backdrop.transform().setLocalScale(glm::vec3(1.0f / textScale));
    backdrop.transform().setLocalPosition({0.0f, -0.19f, 0.02f});
    GameObject& caption = addText(scene, balance, "totalGemsCaption", "gems in the bank", 22, pale);
    caption.addComponent<PluralCaption>(*balance.getComponent<TextLabel>(), "gem in the bank", "gems in the bank");
    // addText has set a tenth here too, which under the scaled balance label would make a
    // hundredth. Scale 1 leaves just the parent's tenth.
    caption.transform().setLocalScale(glm::vec3(1.0f));
    caption.transform().setLocalPosition({0.0f, -0.42f, 0.0f});

    GameObject& bonus = addPanel(scene, pages, "bonusGems", {0.0f, -0.14f}, {0.5f, 0.07f}, {0.55f, 0.35f, 0.05f, 0.9f});
    addText(scene, bonus, "bonusLabel", bonusText(scene.number()), 34, white);

    // Replay and Home stand side by side with a gap of 0.02. Next is centred on the same row and
    // reaches from -0.2 to 0.2, across both, so the row shows either the pair or Next.
    addButton(scene, pages, "replay", "Replay", {-0.14f, -0.27f}, orangeLow, orangeHigh, 0.26f);
    addButton(scene, pages, "home", "Home", {0.14f, -0.27f}, greyLow, greyHigh, 0.26f);
    addButton(scene, pages, "next", "Next", {0.0f, -0.27f}, greenLow, greenHigh, 0.4f);
}

// A round blue button at the top of the view with the two bars of a pause sign.
void addPauseButton(Scene& scene, GameObject& pages) {
    constexpr float size = 0.1f;
    GameObject& button = scene.createObject("pauseButton", "Untagged", &pages);
    button.transform().setLocalPosition({0.0f, 0.56f, -0.004f});
    auto& collider = button.addComponent<BoxCollider>();
    collider.size = {size, size, 0.02f};
    collider.isTrigger = true;
    auto& control = button.addComponent<pauseButton>();
    // The face is a child apart from the collider and the pauseButton component, so it can be
    // switched off while the object that carries them stays active.
    GameObject& face = scene.createObject("pauseFace", "Untagged", &button);
    face.addComponent<SpriteRenderer>(Textures::buttonFace(80, 80, 40.0f, blueLow, blueHigh), glm::vec2(size)).facesCamera = false;
    // Both bars share one picture. At 2000 pixels per unit it is five times as fine as a panel's,
    // as the bars are so small.
    const SpriteRef barPicture = Textures::roundedRect(30, 90, 7.0f);
    for (const float x : {-0.013f, 0.013f}) {
        GameObject& bar = scene.createObject("pauseBar", "Untagged", &face);
        bar.transform().setLocalPosition({x, 0.003f, -0.002f});
        bar.addComponent<SpriteRenderer>(barPicture, glm::vec2(0.015f, 0.045f)).facesCamera = false;
    }
    control.face = &face;
    // The search by name finds the pages just because addResults has run before this.
    for (const char* page : {"soClose", "youWin"}) control.runPages.push_back(scene.find(page));
}

// A pill with an icon on its left and the counter's number beside it.
GameObject& addHudLabel(Scene& scene, std::string name, glm::vec2 anchor, glm::vec2 position, std::string icon,
                        glm::vec4 color) {
    constexpr glm::vec2 size{240.0f, 84.0f};
    // Pill, icon and number are three separate objects without a common parent, so switching off
    // the returned label leaves the other two on screen. The plain name goes to the number, and it
    // is moved only there, after the other two names have been built from it.
    GameObject& back = scene.createObject(name + "Back");
    back.addComponent<RectTransform>(RectTransform::at(anchor, position, size));
    back.addComponent<Image>(Textures::roundedRect(120, 42, 21), glm::vec4(0.12f, 0.2f, 0.42f, 0.35f));
    GameObject& symbol = scene.createObject(name + "Icon");
    symbol.addComponent<RectTransform>(RectTransform::at(anchor, position + glm::vec2(-75.0f, 0.0f), {70.0f, 84.0f}));
    symbol.addComponent<TextLabel>(std::move(icon), 40, color);
    GameObject& label = scene.createObject(std::move(name));
    label.addComponent<RectTransform>(RectTransform::at(anchor, position + glm::vec2(25.0f, 0.0f), {170.0f, 84.0f}));
    label.addComponent<TextLabel>("0", 46, white);
    return label;
}

}  // namespace

void addRunPages(Scene& scene, GameObject& camera) {
    GameObject& pages = scene.createObject("pages", "Untagged", &camera);
    pages.transform().setLocalPosition({0.0f, 0.0f, pageDistance});
    addSaveMePanel(scene, pages);
    addResults(scene, pages);
    addPauseButton(scene, pages);
    auto& cover = pages.addComponent<PageCover>();
    // This comes last, once addSaveMePanel and addResults have made the three panels it looks up.
    for (const char* page : {"saveMe", "soClose", "youWin"}) cover.pages.push_back(scene.find(page));
}

// Call this after addRunPages, which makes both the "pages" object and the PageCover reached
// through it.
void hideBehindRunPages(Scene& scene, GameObject& object) {
    scene.find("pages")->getComponent<PageCover>()->cover(object);
}

void addSaveTiles(Scene& scene) {
    // The object sits on the tile tops (y = 0); the slab hangs below that.
    GameObject& saveTiles = scene.createObject("saveTiles", std::string(tags::goodTile));
    auto& collider = saveTiles.addComponent<BoxCollider>();
    collider.size = GameLook::tileSize;
    // Lowering the centre by half the height brings the collider's top to the object's own y. The
    // slab takes the same centre and size, so what is seen and what the ball lands on agree.
    collider.center = {0.0f, -GameLook::tileSize.y / 2.0f, 0.0f};
    GameObject& slab = scene.createObject("saveTilesSlab", "Untagged", &saveTiles);
    slab.transform().setLocalPosition(collider.center);
    Material look = Material::glossy({1.0f, 0.55f, 0.75f, 1.0f}, 40.0f, 0.5f);
    look.emissive = {0.2f, 0.05f, 0.12f};
    look.texture = Textures::tileFace();
    slab.addComponent<MeshRenderer>(Mesh::box(GameLook::tileSize, 0.05f), look);
}

void addHud(Scene& scene) {
    // Positions count inwards from the anchored corner: x is positive from the left edge and
    // negative from the right, and y is negative from the top. Rows are 100 apart for pills 84
    // high, which leaves 16 between them.
    addHudLabel(scene, "countSteps", {0.0f, 1.0f}, {160.0f, -180.0f}, "\u2191", gold).addComponent<countSteps>();
    addHudLabel(scene, "currentGems", {1.0f, 1.0f}, {-160.0f, -180.0f}, "\u25C6", {0.5f, 1.0f, 0.8f, 1.0f})
        .addComponent<currentGems>();
    addHudLabel(scene, "totalHearts", {1.0f, 1.0f}, {-160.0f, -280.0f}, "\u2665", {1.0f, 0.45f, 0.55f, 1.0f})
        .addComponent<totalHearts>();
    addSoundButton(scene, {0.0f, 1.0f}, {95.0f, -280.0f});
}

// A dark pill at the foot of the screen, below the bouncing ball, for the hints' one line.
void addHazardHints(Scene& scene) {
    GameObject& panel = scene.createObject("hazardHint");
    panel.addComponent<RectTransform>(RectTransform::at({0.5f, 0.0f}, {0.0f, 190.0f}, {1000.0f, 96.0f}));
    panel.addComponent<Image>(Textures::roundedRect(120, 42, 21), glm::vec4(0.05f, 0.08f, 0.2f, 0.85f));
    GameObject& line = scene.createObject("hazardHintText", "Untagged", &panel);
    line.addComponent<RectTransform>(RectTransform::filling());
    auto& label = line.addComponent<TextLabel>("", 36, white);
    // HazardHints sits on an object of its own, so that it stays active while the panel it is
    // given is hidden.
    auto& hints = scene.createObject("HazardHints").addComponent<HazardHints>();
    hints.label = &label;
    hints.panel = &panel;
}

void addBalances(Scene& scene, float top) {
    // A top of -180 puts the gems at -180 and the hearts at -280, the places addHud uses on the
    // right. The names are also those of labels made by addHud and addResults, which matters to a
    // search by name in a scene that has both.
    addHudLabel(scene, "totalGems", {1.0f, 1.0f}, {-160.0f, top}, "\u25C6", {0.5f, 1.0f, 0.8f, 1.0f}).addComponent<totalGems>();
    addHudLabel(scene, "totalHearts", {1.0f, 1.0f}, {-160.0f, top - 100.0f}, "\u2665", {1.0f, 0.45f, 0.55f, 1.0f})
        .addComponent<totalHearts>();
}

}  // namespace skyhop
