/*
 * Assembles the home screen: a 3D backdrop with the player's ball, the buttons that lead
 * elsewhere, the chest with its badge, and the daily reward popup. Button presses are callbacks
 * that capture references to components, the scene or the calendar, so those must live as long as
 * the controls do. The order in buildHomeScene matters: the Play component is made before the keys
 * that trigger it, and the chest's badge before the popup that refers to it.
 */
#include "scenes/HomeScene.h"

#include "menus/Drift.h"
#include "menus/HopInPlace.h"
#include "menus/Jumpers.h"
#include "menus/MenuKeys.h"
#include "menus/Play.h"
#include "menus/Spaces.h"
#include "menus/Turntable.h"
#include "menus/chestReward.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Textures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TextLabel.h"
#include "scenes/GameContext.h"
#include "scenes/GameLook.h"
#include "scenes/MenuLook.h"
#include "scenes/RewardPictures.h"
#include "scenes/RunPages.h"
#include "scenes/SoundObjects.h"
#include "services/CalendarScreen.h"
#include "services/DailyRewardCalendar.h"
#include "state/PreferenceKeys.h"
#include "state/SceneNumbers.h"

#include <algorithm>
#include <array>

namespace skyhop {

namespace {

using namespace MenuLook;

RectTransform centred(glm::vec2 position, glm::vec2 size) { return RectTransform::at({0.5f, 0.5f}, position, size); }

// The player's chosen ball bouncing and turning on its tile, with more tiles drifting around it.
void addBackdrop(Scene& scene) {
    const GameLook::Palette palette = GameLook::Palette::make();
    // The stored ball number counts from 1 and is clamped before it becomes an index: a stored 0
    // gives ball 1 and balls[0], and a number past the catalogue gives the last ball.
    const int chosen = std::clamp(read(scene.engine().prefs(), keys::playerInt), 1, static_cast<int>(palette.balls.size()));
    GameObject& ball = scene.createObject("heroBall");
    // Scaled by 2.6, the ball's radius of 0.1 becomes 0.26 and its underside sits at 0.69, just
    // clear of its tile's top at 0.55 + 0.07 = 0.62.
    ball.transform().setPosition({0.0f, 0.95f, 0.0f});
    ball.transform().setLocalScale(glm::vec3(2.6f));
    ball.transform().setEulerAngles({-15.0f, 0.0f, 10.0f});
    ball.addComponent<MeshRenderer>(palette.ballMesh, palette.balls[static_cast<size_t>(chosen - 1)]).castsBlobShadow = true;
    ball.addComponent<Turntable>();
    // The rest point is read from the transform, so the position must be set before this line.
    ball.addComponent<HopInPlace>().rest = ball.transform().position();
    // Each entry is x, y, z and a width scale; the first is the ball's own tile, twice as wide as
    // the others.
    const std::array<glm::vec4, 9> tiles{{{0.0f, 0.55f, 0.0f, 2.0f},   {-1.3f, 0.2f, 2.5f, 1.0f}, {1.4f, 0.7f, 3.0f, 1.0f},
                                          {-0.8f, -0.5f, 4.5f, 1.0f}, {1.0f, -0.3f, 1.6f, 1.0f}, {-2.0f, 1.4f, 5.5f, 1.0f},
                                          {2.2f, 1.8f, 6.5f, 1.0f},   {0.3f, 2.6f, 9.0f, 1.0f},  {-1.6f, -1.2f, 3.0f, 1.0f}}};
    for (size_t i = 0; i < tiles.size(); ++i) {
        GameObject& tile = scene.createObject("sceneryTile");
        tile.transform().setPosition(glm::vec3(tiles[i]));
        tile.transform().setLocalScale({tiles[i].w, 1.0f, tiles[i].w});
        tile.transform().setEulerAngles({0.0f, 25.0f * static_cast<float>(i), 0.0f});
        // The index stands in for the lane, so the drifting tiles alternate between the two good
        // colours: tile 1 takes good[1], tile 2 good[0].
        tile.addComponent<MeshRenderer>(palette.tileMesh, i == 0 ? palette.good[0] : palette.tile(TileKind::Good, static_cast<int>(i), 0));
        // The ball's own tile holds still under it.
        if (i == 0) continue;
        auto& drift = tile.addComponent<Drift>();
        drift.rest = tile.transform().position();
        // Yaw repeats the angle set on the transform above, and the phase differs per tile so that
        // they do not move in step: tile 3 gets 75 degrees and 5.1.
        drift.yaw = 25.0f * static_cast<float>(i);
        drift.phase = 1.7f * static_cast<float>(i);
    }
}

void addTitle(Scene& scene) {
    addLabel(scene, "title", "SKYHOP", 168, white, RectTransform::at({0.5f, 1.0f}, {0.0f, -500.0f}, {1000.0f, 200.0f}));
    addLabel(scene, "tagline", "hop the lanes, beat the sky", 46, gold, RectTransform::at({0.5f, 1.0f}, {0.0f, -632.0f}, {1000.0f, 70.0f}));
}

template <class Control>
Control& addNavigation(Scene& scene, std::string name, std::string text, int size, RectTransform rect, ButtonColors colors) {
    // The button is made with an empty handler because its control does not exist yet; the handler
    // is set once the control has been added to the same object. Control must have a clicked
    // method.
    GameObject& object = addButton(scene, name, name + "Label", std::move(text), size, rect, colors, {});
    auto& control = object.addComponent<Control>();
    object.getComponent<Button>()->onClick = [&control] { control.clicked(); };
    return control;
}

// The component that starts the services is the play button's own.
Play& addPlay(Scene& scene, GameContext& context) {
    auto& play = addNavigation<Play>(scene, "Play", "PLAY", 96, RectTransform::at({0.5f, 0.0f}, {0.0f, 560.0f}, {660.0f, 200.0f}), orange);
    // Play gets bare pointers to the context's services and owns none of them, so the services
    // must outlive the scene.
    play.gameId = context.services.settings.advertsGameId;
    play.analyticsKey = context.services.settings.analyticsKey;
    play.analytics = context.services.analytics.get();
    play.adverts = context.services.adverts.get();
    play.notifications = context.services.notifications.get();
    return play;
}

// A button's name with a line under it that says where it leads.
template <class Control>
void addSubtitledNavigation(Scene& scene, std::string name, std::string text, std::string subtitle, float x, ButtonColors colors) {
    addNavigation<Control>(scene, name, std::move(text), 52, RectTransform::at({0.5f, 0.0f}, {x, 330.0f}, {320.0f, 150.0f}), colors);
    // Raises the button's text by 16 to make room for the subtitle. The label is found by the name
    // addNavigation gave it, so the Label suffix must match there and here.
    scene.find(name + "Label")->getComponent<RectTransform>()->anchoredPosition = {0.0f, 16.0f};
    addLabel(scene, name + "Subtitle", std::move(subtitle), 28, {1.0f, 1.0f, 1.0f, 0.85f},
             RectTransform::at({0.5f, 0.0f}, {0.0f, 30.0f}, {300.0f, 40.0f}), scene.find(name));
}

void addOtherWays(Scene& scene) {
    // Centres 172 either side of the middle, with buttons 320 wide, leave a gap of 24 between the
    // two.
    addSubtitledNavigation<Jumpers>(scene, "Jumpers", "\u25CF BALLS", "the ball shop", -172.0f, blue);
    addSubtitledNavigation<Spaces>(scene, "Spaces", "\u2605 SPACE", "a level in space", 172.0f, green);
}

// The way to the settings screen, beside the sound button.
void addSettingsButton(Scene& scene) {
    addButton(scene, "settings", "settingsLabel", "\u2699", 72, RectTransform::at({0.0f, 1.0f}, {225.0f, -130.0f}, {110.0f, 110.0f}),
              grey, [&scene] { scene.engine().scenes().load(scenes::settings); });
}

// The chest on the left under the sound button; a badge on it while a reward waits.
GameObject& addChest(Scene& scene, GameContext& context) {
    GameObject& chest = addElement(scene, "chestReward", RectTransform::at({0.0f, 1.0f}, {110.0f, -270.0f}, {150.0f, 150.0f}));
    chest.addComponent<Image>(RewardPictures::chest(128, "chestButton"));
    auto& reward = chest.addComponent<chestReward>();
    reward.calendar = context.services.calendar.get();
    chest.addComponent<Button>([&reward] { reward.clicked(); });
    // Under the chest, not on it.
    addLabel(scene, "chestRewardLabel", "DAILY", 34, white, RectTransform::at({0.0f, 1.0f}, {110.0f, -357.0f}, {170.0f, 50.0f}));
    GameObject& badge = addPanel(scene, "chestBadge", RectTransform::at({1.0f, 1.0f}, {-20.0f, -20.0f}, {56.0f, 56.0f}),
                                 {0.95f, 0.2f, 0.3f, 1.0f}, &chest);
    // Swapping the panel's sprite for a disc makes the badge round while its red tint stays.
    badge.getComponent<Image>()->sprite = Textures::softDisc(64, 0.95f);
    addLabel(scene, "chestBadgeLabel", "!", 40, white, RectTransform::filling(), &badge);
    return badge;
}

std::array<SpriteRef, DailyRewardCalendar::dayCount> paintDays() {
    std::array<SpriteRef, DailyRewardCalendar::dayCount> pictures;
    // Stops one short of the end, because the last day shows a chest instead of hearts. Index 0
    // holds day 1.
    for (size_t day = 0; day + 1 < pictures.size(); ++day)
        pictures[day] = RewardPictures::hearts(128, DailyRewardCalendar::rewards[day], "rewardDay" + std::to_string(day + 1));
    pictures.back() = RewardPictures::chest(128, "rewardDay7");
    return pictures;
}

// Days 1 to 4 in the upper row, 5 to 7 in the lower one.
glm::vec2 dayPlace(int day) {
    // Day 6 is row 1, column 1, so its x is -220 + 220 = 0 and its y is 170 - 310 = -140. The
    // lower row starts further in because three cells, not four, are centred there.
    const int row = day <= 4 ? 0 : 1;
    const int column = row == 0 ? day - 1 : day - 5;
    const float left = row == 0 ? -330.0f : -220.0f;
    return {left + 220.0f * static_cast<float>(column), 170.0f - 310.0f * static_cast<float>(row)};
}

CalendarScreen::DayCell addDay(Scene& scene, GameObject& card, int day, const SpriteRef& picture) {
    const std::string name = "calendarDay" + std::to_string(day);
    const glm::vec2 at = dayPlace(day);
    GameObject& cell = addPanel(scene, name, centred(at, {200.0f, 280.0f}), white, &card);
    addLabel(scene, name + "Caption", "DAY " + std::to_string(day), 34, white, RectTransform::at({0.5f, 1.0f}, {0.0f, -34.0f}, {200.0f, 50.0f}), &cell);
    addElement(scene, name + "Picture", centred({0.0f, 0.0f}, {140.0f, 140.0f}), &cell).addComponent<Image>(picture);
    const int reward = DailyRewardCalendar::rewards[static_cast<size_t>(day - 1)];
    addLabel(scene, name + "Reward", "+" + std::to_string(reward) + " \u2665", 40, white,
             RectTransform::at({0.5f, 0.0f}, {0.0f, 36.0f}, {200.0f, 56.0f}), &cell);
    GameObject& tick = addLabel(scene, name + "Tick", "\u2713", 120, {0.45f, 1.0f, 0.55f, 1.0f}, RectTransform::filling(), &cell);
    // These point at components that belong to the cell's objects, so they hold only as long as
    // the cell does.
    return {cell.getComponent<Image>(), cell.getComponent<RectTransform>(), tick.getComponent<TextLabel>()};
}

void addCalendarPopup(Scene& scene, DailyRewardCalendar& calendar, GameObject& badge) {
    // Painted only if the calendar holds none yet, so building this scene again with the same
    // calendar reuses them. The day cells below take their pictures from the calendar, so this
    // must come first.
    if (!calendar.hasPictures()) calendar.setPictures(paintDays());
    // The screen sits on an object of its own, outside the popup, so hiding the popup leaves this
    // component active.
    auto& screen = scene.createObject("calendarScreen").addComponent<CalendarScreen>();
    screen.calendar = &calendar;
    screen.badge = &badge;
    // The popup covers the home screen: a press beside its card goes to no control under it.
    GameObject& popup = addElement(scene, "calendarPopup", RectTransform::filling());
    popup.addComponent<Image>(Sprite::solid("calendarShade", glm::vec4(1.0f)), glm::vec4(0.02f, 0.04f, 0.12f, 0.72f));
    popup.addComponent<Button>().interactable = false;
    // While it is open it takes the keys too: Enter claims the day's reward, or closes the popup
    // when there is none to claim; Escape closes it.
    auto& modal = popup.addComponent<Modal>();
    modal.enter = [&calendar, &screen] {
        if (calendar.state() == DailyRewardCalendar::State::Ready) screen.claim();
        else calendar.close();
    };
    modal.escape = [&calendar] { calendar.close(); };
    // Half the card is 480 by 530. The day cells reach 430 to either side and run from 310 down to
    // -280, which leaves the title and status above them and the claim button, whose top is at
    // -330, below.
    GameObject& card = addPanel(scene, "calendarCard", centred({0.0f, 60.0f}, {960.0f, 1060.0f}), {0.1f, 0.16f, 0.36f, 1.0f}, &popup);
    addLabel(scene, "calendarTitle", "DAILY REWARD", 80, gold, centred({0.0f, 440.0f}, {900.0f, 110.0f}), &card);
    screen.status = addLabel(scene, "calendarStatus", "", 38, pale, centred({0.0f, 355.0f}, {920.0f, 60.0f}), &card).getComponent<TextLabel>();
    for (int day = 1; day <= DailyRewardCalendar::dayCount; ++day)
        screen.days[static_cast<size_t>(day - 1)] = addDay(scene, card, day, calendar.picture(day));
    // CLAIM and OK share this rectangle, so only one of them can be on show at a time.
    const RectTransform below = centred({0.0f, -400.0f}, {480.0f, 140.0f});
    screen.claimButton = &addButton(scene, "claimReward", "claimRewardLabel", "CLAIM", 64, below, orange, [&screen] { screen.claim(); });
    // addButton is called without a parent, so the button is moved under the card afterwards; it
    // then belongs to the popup and hides with it.
    screen.claimButton->transform().setParent(&card.transform());
    screen.done = &addButton(scene, "calendarDone", "calendarDoneLabel", "OK", 64, below, green, [&calendar] { calendar.close(); });
    screen.done->transform().setParent(&card.transform());
    screen.flyingReward = addLabel(scene, "calendarFlyingReward", "", 96, gold, centred({0.0f, 0.0f}, {400.0f, 120.0f}), &card)
                              .getComponent<TextLabel>();
    addButton(scene, "closeCalendar", "closeCalendarLabel", "\u2715", 56, RectTransform::at({1.0f, 1.0f}, {-70.0f, -70.0f}, {100.0f, 100.0f}),
              grey, [&calendar] { calendar.close(); })
        .transform()
        .setParent(&card.transform());
    screen.popup = &popup;
    popup.setActive(false);
}

void addKeys(Scene& scene, Play& play) {
    auto& keys = scene.createObject("MenuKeys").addComponent<MenuKeys>();
    // Enter runs the same clicked as a press on the play button, so both ways of starting behave
    // alike.
    keys.enter = [&play] { play.clicked(); };
    addLabel(scene, "keysHint", "Enter play", 32, {0.1f, 0.16f, 0.36f, 0.8f}, RectTransform::at({0.5f, 0.0f}, {0.0f, 90.0f}, {1000.0f, 60.0f}));
}

}  // namespace

void buildHomeScene(Scene& scene, GameContext& context) {
    GameLook::addSky(scene);
    GameLook::addMainCamera(scene, "Main Camera", {0.0f, 1.3f, -3.4f}, 6.0f);
    addBackdrop(scene);
    addTitle(scene);
    Play& play = addPlay(scene, context);
    addOtherWays(scene);
    addSoundButton(scene, {0.0f, 1.0f}, {95.0f, -130.0f});
    addSettingsButton(scene);
    GameObject& badge = addChest(scene, context);
    addBalances(scene, -130.0f);
    addKeys(scene, play);
    addMusic(scene, context.sounds);
    // Our own calendar draws its popup here; a calendar that draws itself needs none.
    if (auto* calendar = dynamic_cast<DailyRewardCalendar*>(context.services.calendar.get())) addCalendarPopup(scene, *calendar, badge);
}

}  // namespace skyhop
