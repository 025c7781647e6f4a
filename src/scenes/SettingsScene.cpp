/*
 * Builds the settings screen: a column of choices, a reset button, a notice line and a hidden card
 * that confirms the reset. The SettingsScreen component comes first, because the callbacks refer
 * to it; the labels and the card are then handed to it as they are made. Presses and the Escape
 * key end in its methods, or in the title bar's Back.
 */
#include "scenes/SettingsScene.h"

#include "menus/Back.h"
#include "menus/MenuKeys.h"
#include "menus/SettingsScreen.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "scenes/GameContext.h"
#include "scenes/GameLook.h"
#include "scenes/MenuLook.h"
#include "scenes/SoundObjects.h"

#include <functional>

namespace skyhop {

namespace {

using namespace MenuLook;

RectTransform centred(glm::vec2 position, glm::vec2 size) { return RectTransform::at({0.5f, 0.5f}, position, size); }

// The named object must exist already, so this is called after the button that brings the label.
TextLabel* labelOf(Scene& scene, const std::string& name) { return scene.find(name)->getComponent<TextLabel>(); }

// One row of the screen: a wide button whose label says what it is set to.
TextLabel* addChoice(Scene& scene, const std::string& name, float y, ButtonColors colors, std::function<void()> onClick) {
    // The label starts empty: its words depend on the setting, and SettingsScreen holds the
    // returned pointer to write them.
    addButton(scene, name, name + "Label", "", 56, centred({0.0f, y}, {760.0f, 150.0f}), colors, std::move(onClick));
    return labelOf(scene, name + "Label");
}

// The card that asks before the progress goes; it covers the screen, so nothing behind it reacts.
GameObject& addConfirmation(Scene& scene, SettingsScreen& screen) {
    GameObject& shade = addElement(scene, "resetConfirmation", RectTransform::filling());
    shade.addComponent<Image>(Sprite::solid("resetShade", glm::vec4(1.0f)), glm::vec4(0.02f, 0.04f, 0.12f, 0.8f));
    // This Button does nothing itself; it is there to catch presses beside the card before they
    // reach the rows behind.
    shade.addComponent<Button>().interactable = false;
    GameObject& card = addPanel(scene, "resetCard", centred({0.0f, 0.0f}, {900.0f, 760.0f}), {0.1f, 0.16f, 0.36f, 0.98f}, &shade);
    addLabel(scene, "resetQuestion", "Reset all progress?", 72, gold, centred({0.0f, 250.0f}, {860.0f, 100.0f}), &card);
    addLabel(scene, "resetDetail", "Gems, hearts, levels and balls start again.", 34, pale, centred({0.0f, 140.0f}, {860.0f, 60.0f}), &card);
    addLabel(scene, "resetKept", "The old progress is kept in a copy.", 34, pale, centred({0.0f, 80.0f}, {860.0f, 60.0f}), &card);
    // This addButton is given no parent, so the button is hung on the card afterwards. Without
    // that it would stay on screen while the shade is hidden. The card is centred on the screen,
    // so the position means the same in both.
    addButton(scene, "confirmReset", "confirmResetLabel", "RESET", 60, centred({-200.0f, -180.0f}, {340.0f, 140.0f}), orange,
              [&screen] { screen.confirmReset(); })
        .transform()
        .setParent(&card.transform());
    addButton(scene, "cancelReset", "cancelResetLabel", "CANCEL", 60, centred({200.0f, -180.0f}, {340.0f, 140.0f}), grey,
              [&screen] { screen.cancelReset(); })
        .transform()
        .setParent(&card.transform());
    shade.setActive(false);
    return shade;
}

}  // namespace

void buildSettingsScene(Scene& scene, GameContext& context) {
    GameLook::addSky(scene);
    GameLook::addMainCamera(scene, "Main Camera", {0.0f, 1.0f, 0.0f}, -12.0f);
    Back& back = addTitleBar(scene, "SETTINGS");
    auto& screen = scene.createObject("settingsScreen").addComponent<SettingsScreen>();
    // Rows are 190 apart and 150 high, which leaves 40 between them; the reset button at -340
    // continues the same step.
    screen.effects = addChoice(scene, "effectsChoice", 420.0f, blue, [&screen] { screen.toggleEffects(); });
    screen.music = addChoice(scene, "musicChoice", 230.0f, blue, [&screen] { screen.toggleMusic(); });
    screen.fullScreen = addChoice(scene, "fullScreenChoice", 40.0f, blue, [&screen] { screen.toggleFullScreen(); });
    screen.ghosts = addChoice(scene, "ghostsChoice", -150.0f, blue, [&screen] { screen.toggleGhosts(); });
    addButton(scene, "resetProgress", "resetProgressLabel", "Reset progress", 56, centred({0.0f, -340.0f}, {760.0f, 150.0f}), grey,
              [&screen] { screen.askReset(); });
    screen.notice = addLabel(scene, "settingsNotice", "", 36, pale, centred({0.0f, -490.0f}, {1000.0f, 60.0f})).getComponent<TextLabel>();
    // Made after the rows and the notice, so that the card is drawn over them.
    screen.confirmation = &addConfirmation(scene, screen);
    auto& keys = scene.createObject("MenuKeys").addComponent<MenuKeys>();
    // While the card asks, Escape answers it; it leaves the screen only after.
    keys.escape = [&screen, &back] {
        if (screen.asking()) screen.cancelReset();
        else back.clicked();
    };
    addMusic(scene, context.sounds);
}

}  // namespace skyhop
