/*
 * Puts together the screen where a level is chosen and started, then leaves its running to the
 * components it attaches. The build function calls one helper for each part; the helpers create
 * the objects, give the card its pictures and labels, and tie buttons to component methods. The
 * references some helpers return are the wiring: the keyboard shortcuts need the arrows, the start
 * control and the back control, so those are built first. Course files are read during the build,
 * because the card pictures are made from them.
 */
#include "scenes/LevelSelectScene.h"

#include "menus/Back.h"
#include "menus/CourseErrorNote.h"
#include "menus/MenuKeys.h"
#include "menus/backLevel.h"
#include "menus/levelChange.h"
#include "menus/levelDistance.h"
#include "menus/levelGems.h"
#include "menus/nextLevel.h"
#include "menus/selectLevel.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "scenes/GameContext.h"
#include "scenes/GameLook.h"
#include "scenes/LevelCardPictures.h"
#include "scenes/LevelScene.h"
#include "scenes/MenuLook.h"
#include "scenes/RunPages.h"
#include "state/PreferenceKeys.h"

#include <array>

namespace skyhop {

namespace {

using namespace MenuLook;

// Each level's sky and tiles on its card: morning, meadow, sunset, dusk, desert, ice, forest,
// candy, storm, lava and night, from the first level to the last.
constexpr std::array<LevelCardPictures::Theme, levelCount> themes{{
    {{0.85f, 0.92f, 1.0f}, {0.35f, 0.6f, 0.98f}, {0.3f, 0.78f, 0.88f}},
    {{0.9f, 0.97f, 0.85f}, {0.4f, 0.75f, 0.95f}, {0.45f, 0.8f, 0.4f}},
    {{1.0f, 0.75f, 0.5f}, {0.55f, 0.35f, 0.75f}, {0.95f, 0.55f, 0.35f}},
    {{0.75f, 0.6f, 0.9f}, {0.2f, 0.2f, 0.5f}, {0.6f, 0.5f, 0.95f}},
    {{1.0f, 0.9f, 0.7f}, {0.95f, 0.6f, 0.35f}, {0.9f, 0.75f, 0.45f}},
    {{0.9f, 0.97f, 1.0f}, {0.55f, 0.8f, 0.95f}, {0.75f, 0.9f, 1.0f}},
    {{0.7f, 0.9f, 0.75f}, {0.15f, 0.45f, 0.35f}, {0.3f, 0.6f, 0.35f}},
    {{1.0f, 0.85f, 0.92f}, {0.85f, 0.45f, 0.75f}, {1.0f, 0.6f, 0.8f}},
    {{0.6f, 0.65f, 0.75f}, {0.2f, 0.25f, 0.35f}, {0.5f, 0.6f, 0.7f}},
    {{1.0f, 0.6f, 0.3f}, {0.35f, 0.08f, 0.1f}, {0.9f, 0.35f, 0.2f}},
    {{0.25f, 0.3f, 0.55f}, {0.03f, 0.04f, 0.15f}, {0.4f, 0.45f, 0.9f}},
}};

// A card whose course cannot be read shows the theme alone; the level scene reports the error
// when it is played.
Course previewCourse(Scene& scene, const GameContext& context, int level) {
    // Finding the file and loading it both sit inside the try, so a CourseError from either costs
    // only the preview. Any other exception passes through and ends the build of the screen.
    try {
        return Course::load(shippedCourseFile(context, level));
    } catch (const CourseError& error) {
        scene.engine().log().warning(std::string("level card without a course preview: ") + error.what());
        return {};
    }
}

// Positions are offsets from the middle of the screen with y upward: the card at y 170 sits above
// the start button at y -700.
RectTransform centred(glm::vec2 position, glm::vec2 size) { return RectTransform::at({0.5f, 0.5f}, position, size); }

void setPictures(levelChange& card, Scene& scene, const GameContext& context) {
    // The members count from 0 and the levels from 1, so level0 holds the picture of level 1 and
    // level10 that of level 11. The array has levelCount places: raising levelCount without
    // listing more members would leave null pointers for the loop to write through.
    std::array<SpriteRef*, levelCount> pictures{&card.level0, &card.level1, &card.level2, &card.level3,
                                                &card.level4, &card.level5, &card.level6, &card.level7,
                                                &card.level8, &card.level9, &card.level10};
    // One index picks the member, the theme and the course: index 3 fills level3 with the fourth
    // theme and the course of level 4, under the name levelCard3.
    for (size_t index = 0; index < pictures.size(); ++index)
        *pictures[index] = LevelCardPictures::level(previewCourse(scene, context, static_cast<int>(index) + 1), themes[index],
                                                    "levelCard" + std::to_string(index));
    card.locked = LevelCardPictures::locked();
}

// A figure under its caption, the figure's label named name.
TextLabel& addFigure(Scene& scene, std::string name, std::string caption, glm::vec2 at) {
    // The caption is made first because it still needs name, which the next statement moves away.
    // It sits 50 above the figure, so one position places the pair.
    addLabel(scene, name + "Caption", std::move(caption), 36, pale, centred(at + glm::vec2(0.0f, 50.0f), {340.0f, 60.0f}));
    return *addLabel(scene, std::move(name), "", 68, white, centred(at, {340.0f, 90.0f})).getComponent<TextLabel>();
}

// The component sits on the panel and is handed pointers to the labels and picture object made
// here, so these must exist for as long as the card uses them.
levelChange& addCard(Scene& scene, GameContext& context) {
    GameObject& panel = addPanel(scene, "levelChange", centred({0.0f, 170.0f}, {820.0f, 800.0f}), panelColor);
    auto& card = panel.addComponent<levelChange>();
    // A borrowed pointer: context.services keeps the ownership.
    card.adverts = context.services.adverts.get();
    card.levelLabel = addLabel(scene, "levelLabel", "", 80, gold, centred({0.0f, 505.0f}, {700.0f, 110.0f})).getComponent<TextLabel>();
    // The frame is 744 by 504 and the picture 720 by 480 about the same centre, which leaves a
    // border of 12 on each side. Move or resize them together.
    addPanel(scene, "levelFrame", centred({0.0f, 200.0f}, {744.0f, 504.0f}), {0.95f, 0.97f, 1.0f, 0.9f});
    card.level = &addElement(scene, "level", centred({0.0f, 200.0f}, {720.0f, 480.0f}));
    card.level->addComponent<Image>();
    setPictures(card, scene, context);
    card.Distance = &addFigure(scene, "Distance", "\u2191 length", {-190.0f, -155.0f});
    card.Gems = &addFigure(scene, "Gems", "\u25C6 gems", {190.0f, -155.0f});
    return card;
}

void addBests(Scene& scene) {
    addPanel(scene, "bests", centred({0.0f, -420.0f}, {820.0f, 200.0f}), panelColor);
    addLabel(scene, "bestsCaption", "YOUR BEST", 34, gold, centred({0.0f, -350.0f}, {400.0f, 50.0f}));
    // The component is put on the figure's own object, beside its TextLabel, not on the caption or
    // the panel.
    addFigure(scene, "levelDistance", "\u2191 steps", {-190.0f, -450.0f}).gameObject().addComponent<levelDistance>();
    addFigure(scene, "levelGems", "\u25C6 gems", {190.0f, -450.0f}).gameObject().addComponent<levelGems>();
}

// Carries both arrow components to the keyboard wiring. The members are references, so an Arrows
// can only be made once both components exist.
struct Arrows {
    nextLevel& next;
    backLevel& back;
};

Arrows addArrows(Scene& scene) {
    // The button starts with an empty handler, because the handler calls a component that can only
    // be added once the button's object exists. The arrow is 110 wide and centred 478 from the
    // middle, so it starts at 423, just clear of the card's edge at 410.
    GameObject& backObject = addButton(scene, "backLevel", "backLevelLabel", "\u25C0", 64, centred({-478.0f, 200.0f}, {110.0f, 220.0f}),
                                       blue, {});
    auto& back = backObject.addComponent<backLevel>();
    backObject.getComponent<Button>()->onClick = [&back] { back.onClick(); };
    GameObject& nextObject = addButton(scene, "nextLevel", "nextLevelLabel", "\u25B6", 64, centred({478.0f, 200.0f}, {110.0f, 220.0f}),
                                       blue, {});
    auto& next = nextObject.addComponent<nextLevel>();
    nextObject.getComponent<Button>()->onClick = [&next] { next.onClick(); };
    return {next, back};
}

selectLevel& addStart(Scene& scene) {
    GameObject& start = addButton(scene, "selectLevel", "text", "PLAY", 80, centred({0.0f, -700.0f}, {640.0f, 180.0f}), orange, {});
    auto& control = start.addComponent<selectLevel>();
    // The label is found by the name passed to addButton above, so the two strings must stay the
    // same. The search only works after addButton has created the label.
    control.text = scene.find("text")->getComponent<TextLabel>();
    start.getComponent<Button>()->onClick = [&control] { control.onClicked(); };
    return control;
}

void addKeys(Scene& scene, Arrows arrows, selectLevel& start, Back& back) {
    auto& keys = scene.createObject("MenuKeys").addComponent<MenuKeys>();
    // The captures bind to the components themselves, not to the arrows parameter, which is gone
    // when this function returns. Keys and buttons call the same methods, so a change to onClick,
    // onClicked or clicked reaches both.
    keys.left = [&previous = arrows.back] { previous.onClick(); };
    keys.right = [&next = arrows.next] { next.onClick(); };
    keys.enter = [&start] { start.onClicked(); };
    keys.escape = [&back] { back.clicked(); };
    // Anchored to the bottom edge instead of the middle, so the hint stays 90 above that edge
    // whatever the height of the screen.
    addLabel(scene, "keysHint", "\u2190 \u2192 choose    Enter play    Esc back", 32, {0.1f, 0.16f, 0.36f, 0.8f},
             RectTransform::at({0.5f, 0.0f}, {0.0f, 90.0f}, {1000.0f, 60.0f}));
}

// Over the card, hidden until a level cannot be started.
void addCourseErrorNote(Scene& scene) {
    auto& note = scene.createObject("courseErrorNote").addComponent<CourseErrorNote>();
    // At 860 by 520 about the picture's centre, the panel covers the whole 744 by 504 frame. The
    // text is a child that fills the panel, so it follows the panel's place and size.
    note.panel = &addPanel(scene, "courseErrorPanel", centred({0.0f, 200.0f}, {860.0f, 520.0f}), {0.35f, 0.05f, 0.1f, 0.94f});
    note.text = addLabel(scene, "courseError", "", 36, white, RectTransform::filling(), note.panel).getComponent<TextLabel>();
}

}  // namespace

void buildLevelSelectScene(Scene& scene, GameContext& context) {
    GameLook::addSky(scene);
    GameLook::addMainCamera(scene, "Main Camera", {0.0f, 1.0f, 0.0f}, -12.0f);
    Back& back = addTitleBar(scene, "SELECT LEVEL");
    addBalances(scene, -130.0f);
    addCard(scene, context);
    const Arrows arrows = addArrows(scene);
    addBests(scene);
    selectLevel& start = addStart(scene);
    addKeys(scene, arrows, start, back);
    addCourseErrorNote(scene);
}

}  // namespace skyhop
