/*
 * Lays a house-advert screen and a rate prompt over a scene, each only if the matching service is
 * of the kind that needs drawing. For each, a controller component on an object of its own is made
 * first, then handed pointers to the elements it shows, hides or rewrites; those elements are
 * built hidden. Button presses run back into the controller or the service through callbacks that
 * hold references, so the services and the scene must live as long as these screens can be
 * pressed.
 */
#include "scenes/ServiceScreens.h"

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/render/Textures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scenes/BallPicture.h"
#include "scenes/GameLook.h"
#include "scenes/MenuLook.h"
#include "services/AdvertScreen.h"
#include "services/GameServices.h"
#include "services/HouseAdverts.h"
#include "services/RateOverlay.h"
#include "services/RatePromptScreen.h"
#include "state/BallCatalogue.h"
#include "state/SceneNumbers.h"

#include <functional>
#include <vector>

namespace skyhop {

namespace {

using MenuLook::gold;
using MenuLook::pale;
using MenuLook::white;

// The balls for sale, in catalogue order: the house adverts show one poster for each.
std::vector<const Ball*> ballsForSale() {
    // The pointers lead to the catalogue's own entries, which is why the loop goes by reference:
    // the address of a copy would be worthless after its turn. Balls without a boughtKey are left
    // out.
    std::vector<const Ball*> forSale;
    for (const Ball& ball : balls)
        if (ball.boughtKey) forSale.push_back(&ball);
    return forSale;
}

// The position counts from the parent's centre. It returns the label and not its object, as
// callers keep it to change the words later.
TextLabel& addText(Scene& scene, std::string name, GameObject& parent, glm::vec2 at, glm::vec2 size, std::string text,
                   int fontSize, glm::vec4 color) {
    return MenuLook::addElement(scene, std::move(name), RectTransform::at({0.5f, 0.5f}, at, size), &parent)
        .addComponent<TextLabel>(std::move(text), fontSize, color);
}

GameObject& addButton(Scene& scene, std::string name, GameObject& parent, RectTransform rect, std::string text,
                      glm::vec4 color, std::function<void()> onClick) {
    GameObject& button = MenuLook::addElement(scene, std::move(name), rect, &parent);
    // Picture, words and click sit on one object, so a caller can swap the picture through the
    // returned button, as the advert's close button does for its disc.
    button.addComponent<Image>(Textures::roundedRect(96, 48, 22.0f), color);
    button.addComponent<TextLabel>(std::move(text), 40, white);
    button.addComponent<Button>(std::move(onClick));
    return button;
}

void openShop(Scene& scene) { scene.engine().scenes().load(scenes::ballShop); }

// A strip at the bottom centre that points at the shop, and opens it.
GameObject& addBanner(Scene& scene) {
    GameObject& banner = MenuLook::addElement(scene, "advertBanner", RectTransform::at({0.5f, 0.0f}, {0.0f, 0.0f}, {1000.0f, 150.0f}));
    // With the pivot on its lower edge the strip stands on the bottom of the screen. With a
    // centred pivot, 75 of its 150 units would hang below it.
    banner.getComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    banner.addComponent<Image>(Textures::roundedRect(200, 30, 8.0f), glm::vec4(0.96f, 0.55f, 0.2f, 0.96f));
    banner.addComponent<TextLabel>("NEW BALLS IN THE SHOP \u25B6", 44, white);
    banner.addComponent<Button>([&scene] { openShop(scene); });
    banner.setActive(false);
    return banner;
}

// One poster per shop ball: its picture (painted when first shown), its name and its perk.
void addPoster(Scene& scene, AdvertScreen& screen, GameObject& advert, const Ball& ball) {
    GameObject& poster = MenuLook::addElement(scene, std::string(ball.shopModel) + "Advert", RectTransform::filling(), &advert);
    // Posters and pictures grow together, one entry each per ball, so one index means the same
    // ball in both lists and in the list of balls for sale. Whoever adds to one must add to the
    // other.
    screen.posters.push_back(&poster);
    // The Image starts without a picture; paintPicture supplies it.
    screen.pictures.push_back(
        &MenuLook::addElement(scene, poster.name() + "Picture", RectTransform::at({0.5f, 0.5f}, {0.0f, 180.0f}, {620.0f, 620.0f}), &poster)
             .addComponent<Image>());
    addText(scene, poster.name() + "Name", poster, {0.0f, -230.0f}, {900.0f, 110.0f}, std::string(ball.name), 84, gold);
    addText(scene, poster.name() + "Perk", poster, {0.0f, -330.0f}, {900.0f, 80.0f}, std::string(ball.perk), 48, white);
}

// The look is taken from the palette by the ball's slot, while the picture's name uses its number,
// which keeps the name of each ball's picture distinct.
SpriteRef paintShopBall(const Ball& ball) {
    const Material look = GameLook::Palette::make().balls[slotOf(ball)];
    return ballPicture(look, 256, "houseAdvertBall" + std::to_string(ball.number));
}

void addFullScreenAdvert(Scene& scene, AdvertScreen& screen) {
    GameObject& advert = MenuLook::addElement(scene, "houseAdvert", RectTransform::filling());
    advert.addComponent<Image>(Textures::verticalGradient({0.05f, 0.07f, 0.2f, 1.0f}, {0.2f, 0.12f, 0.4f, 1.0f}));
    // The advert covers the game: a press anywhere on it goes to none of the game's controls.
    advert.addComponent<Button>().interactable = false;
    advert.addComponent<Modal>().escape = [&screen] { screen.closeAdvert(); };
    addText(scene, "houseAdvertTitle", advert, {0.0f, 620.0f}, {1000.0f, 120.0f}, "NOW IN THE BALL SHOP", 64, pale);
    const std::vector<const Ball*> forSale = ballsForSale();
    for (const Ball* ball : forSale) addPoster(scene, screen, advert, *ball);
    // The list is captured by copy, because this function has returned, and its local list is
    // gone, by the time a poster is painted. The index is the poster's place in screen.posters,
    // which was filled in the same order.
    screen.paintPicture = [forSale](size_t poster) { return paintShopBall(*forSale[poster]); };
    screen.countdown = &addText(scene, "houseAdvertCountdown", advert, {0.0f, -560.0f}, {800.0f, 90.0f}, "", 52, pale);
    // Top right, where no control of the pages lies under the lifting finger.
    addButton(scene, "closeAdvert", advert, RectTransform::at({1.0f, 1.0f}, {-110.0f, -110.0f}, {130.0f, 130.0f}), "\u2715",
              {0.3f, 0.32f, 0.45f, 0.9f}, [&screen] { screen.closeAdvert(); })
        .getComponent<Image>()
        ->sprite = Textures::softDisc(64, 0.95f);
    // The shop the advert shows: going there closes the advert early, as its close button does.
    addButton(scene, "seeInShop", advert, RectTransform::at({0.5f, 0.5f}, {0.0f, -440.0f}, {620.0f, 130.0f}), "See it in the shop",
              {0.96f, 0.55f, 0.2f, 1.0f}, [&screen, &scene] {
                  screen.closeAdvert();
                  openShop(scene);
              });
    advert.setActive(false);
    screen.fullScreen = &advert;
}

void addAdvertScreen(Scene& scene, HouseAdverts& adverts) {
    auto& screen = scene.createObject("advertScreen").addComponent<AdvertScreen>();
    screen.adverts = &adverts;
    // The banner is made before the full-screen advert, so the advert is drawn over it.
    screen.banner = &addBanner(scene);
    addFullScreenAdvert(scene, screen);
}

// A card over a dimmed window: it takes every press and key until it is answered.
void addRatePromptScreen(Scene& scene, RateOverlay& prompt, const GameObject& winPage) {
    // The controller is not put on the shade, which starts inactive, but on an object that stays
    // active and can open it.
    auto& screen = scene.createObject("ratePromptScreen").addComponent<RatePromptScreen>();
    screen.prompt = &prompt;
    screen.winPage = &winPage;
    GameObject& shade = MenuLook::addElement(scene, "ratePrompt", RectTransform::filling());
    shade.addComponent<Image>(Textures::roundedRect(4, 4, 0.0f), glm::vec4(0.02f, 0.04f, 0.12f, 0.6f));
    shade.addComponent<Button>().interactable = false;
    // Makes a callback for one given answer. The answer is captured by value, since the parameter
    // ends with the call that makes the callback; the prompt is shared by reference. Escape and
    // the Later button both get theirs from here and so mean the same.
    const auto answer = [&prompt](RateOverlay::Answer given) { return [&prompt, given] { prompt.answer(given); }; };
    auto& modal = shade.addComponent<Modal>();
    // Enter takes the same path as the Rate button, through the screen and not straight to the
    // prompt.
    modal.enter = [&screen] { screen.rate(); };
    modal.escape = answer(RateOverlay::Answer::Later);
    GameObject& panel = MenuLook::addElement(scene, "ratePromptCard", RectTransform::at({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 400.0f}), &shade);
    panel.addComponent<Image>(Textures::roundedRect(180, 80, 20.0f), glm::vec4(0.1f, 0.16f, 0.36f, 1.0f));
    screen.title = &addText(scene, "ratePromptTitle", panel, {0.0f, 120.0f}, {860.0f, 90.0f}, "Enjoying Skyhop?", 64, gold);
    screen.text = &addText(scene, "ratePromptText", panel, {0.0f, 35.0f}, {860.0f, 70.0f}, "Rate it, it helps a lot!", 42, white);
    // The three buttons share a parent so that they can be hidden in one go while the title and
    // text stay. Centres 285 apart and widths of 260 leave 25 between them, and the row's 830
    // units fit the card's 900.
    GameObject& answers = MenuLook::addElement(scene, "rateAnswers", RectTransform::filling(), &panel);
    addButton(scene, "rateNow", answers, RectTransform::at({0.5f, 0.5f}, {-285.0f, -95.0f}, {260.0f, 110.0f}), "Rate",
              {0.2f, 0.7f, 0.35f, 1.0f}, [&screen] { screen.rate(); });
    addButton(scene, "rateLater", answers, RectTransform::at({0.5f, 0.5f}, {0.0f, -95.0f}, {260.0f, 110.0f}), "Later",
              {0.25f, 0.45f, 0.9f, 1.0f}, answer(RateOverlay::Answer::Later));
    addButton(scene, "rateNever", answers, RectTransform::at({0.5f, 0.5f}, {285.0f, -95.0f}, {260.0f, 110.0f}), "Never",
              {0.45f, 0.5f, 0.6f, 1.0f}, answer(RateOverlay::Answer::Never));
    shade.setActive(false);
    screen.panel = &shade;
    screen.answers = &answers;
}

}  // namespace

// A dynamic_cast of a null pointer gives null, so an absent service and one of another kind both
// end without a screen. The rate prompt also needs a win page, since its controller keeps a
// pointer to it.
void addServiceScreens(Scene& scene, GameServices& services, const GameObject* winPage) {
    // Later objects are drawn over earlier ones: a full-screen advert covers the rate prompt.
    if (auto* prompt = dynamic_cast<RateOverlay*>(services.ratePrompt.get()); prompt && winPage)
        addRatePromptScreen(scene, *prompt, *winPage);
    if (auto* adverts = dynamic_cast<HouseAdverts*>(services.adverts.get())) addAdvertScreen(scene, *adverts);
}

}  // namespace skyhop
