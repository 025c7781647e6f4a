#include "menus/SelectBall.h"

#include "menus/BallRing.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/TextLabel.h"
#include "state/PreferenceKeys.h"
#include "state/SceneNumbers.h"

#include <array>

namespace skyhop {

// One ball of the catalogue as the shop shows it. Ball 1 is free and always owned: it has no
// bought key, price or dark model.
struct SelectBall::Entry {
    int index;
    const char* name;
    const char* description;
    const IntKey* boughtKey;
    int SelectBall::*bought;
    int SelectBall::*price;
    GameObject* SelectBall::*model;
    GameObject* SelectBall::*dark;
};

namespace {

using Entry = SelectBall::Entry;

const std::array<Entry, BallRing::size> catalogue{{
    {1, "BALL", "STANDARD BALL", nullptr, nullptr, nullptr, &SelectBall::ball1, nullptr},
    {2, "CAGE BALL", "JUMP HIGHER", &keys::cageBallBought, &SelectBall::cageBallBought, &SelectBall::cageBallCost,
     &SelectBall::cageball, &SelectBall::cageballdark},
    {3, "DISCO BALL", "EARN 2X GEMS", &keys::discoBallBought, &SelectBall::discoBallBought,
     &SelectBall::discoBallCost, &SelectBall::discoball, &SelectBall::discoballdark},
    {4, "MARBLE", "JUMP ON FAKE TILES", &keys::marbleBought, &SelectBall::marbleBought, &SelectBall::marbleCost,
     &SelectBall::marble, &SelectBall::marbledark},
    {5, "PAPER BALL", "FASTER JUMPS", &keys::paperBallBought, &SelectBall::paperBallBought,
     &SelectBall::paperBallCost, &SelectBall::paperball, &SelectBall::paperballdark},
    {6, "BIOME BALL", "2 HITS FROM ENEMIES", &keys::biomeBallBought, &SelectBall::biomeBallBought,
     &SelectBall::biomeBallCost, &SelectBall::biomeball, &SelectBall::biomeballdark},
    {7, "BOWLING BALL", "3 HITS FROM ENEMIES", &keys::bowlingBallBought, &SelectBall::bowlingBallBought,
     &SelectBall::bowlingBallCost, &SelectBall::bowlingball, &SelectBall::bowlingballdark},
}};

const Entry& entryAt(int index) { return catalogue[static_cast<size_t>(index - 1)]; }

void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

void setText(TextLabel* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void SelectBall::onUpdate() {
    readKeys();
    if (!BallRing::contains(playerSelect)) return;
    const Entry& entry = entryAt(playerSelect);
    showLabels(entry);
    // Ball 1 is always owned; for the others 1 is owned, 0 for sale and anything else leaves the stage alone.
    const int bought = entry.bought ? this->*entry.bought : 1;
    if (bought != 0 && bought != 1) return;
    const bool owned = bought == 1;
    showStage(entry, owned);
    for (GameObject* tapped : tappedObjects(owned)) {
        if (owned) choose(entry, *tapped);
        else if (tapped == buy) purchase(entry);
    }
}

Routine SelectBall::Flasher() {
    co_await waitSeconds(1.0f);
    setActive(notEnough, false);
}

void SelectBall::readKeys() {
    playerSelect = read(prefs(), keys::playerSelect);
    for (const Entry& entry : catalogue)
        if (entry.boughtKey) this->*entry.bought = read(prefs(), *entry.boughtKey);
}

void SelectBall::showLabels(const Entry& entry) {
    setText(name, entry.name);
    setText(description, entry.description);
    setText(cost, entry.price ? std::to_string(this->*entry.price) : "FREE");
}

void SelectBall::showStage(const Entry& entry, bool owned) {
    setActive(this->*(owned ? entry.model : entry.dark), true);
    for (const int neighbour : {BallRing::leftOf(entry.index), BallRing::rightOf(entry.index)}) {
        const Entry& hidden = entryAt(neighbour);
        setActive(this->*hidden.model, false);
        if (hidden.dark) setActive(this->*hidden.dark, false);
    }
    setActive(select, owned);
    setActive(buy, !owned);
}

// The touch path, then the pointer path, then Enter, which counts as a tap on the control shown.
std::vector<GameObject*> SelectBall::tappedObjects(bool owned) const {
    std::vector<GameObject*> tapped;
    const Input& hand = input();
    if (hand.touchCount() > 0 && hand.touch(0).phase == TouchPhase::Ended)
        if (GameObject* object = tappedAt(hand.touch(0).position)) tapped.push_back(object);
    if (hand.pointerPressed())
        if (GameObject* object = tappedAt(hand.pointerPosition())) tapped.push_back(object);
    GameObject* control = owned ? select : buy;
    if (hand.keyDown(Key::Enter) && control) tapped.push_back(control);
    return tapped;
}

GameObject* SelectBall::tappedAt(glm::vec2 screenPoint) const {
    const Camera* camera = Camera::main(scene());
    if (!camera) return nullptr;
    const auto hit = scene().physics().raycast(camera->screenPointToRay(screenPoint));
    return hit ? hit->gameObject : nullptr;
}

void SelectBall::choose(const Entry& entry, const GameObject& tapped) {
    if (&tapped != this->*entry.model && &tapped != select) return;
    write(prefs(), keys::playerInt, entry.index);
    engine().scenes().load(scenes::home);
}

void SelectBall::purchase(const Entry& entry) {
    // A second tap in the frame that bought the ball must not pay for it again.
    if (read(prefs(), *entry.boughtKey) == 1) return;
    const float price = static_cast<float>(this->*entry.price);
    if (read(prefs(), keys::playerTotalCoins) < price) {
        setActive(notEnough, true);
        startRoutine(Flasher());
        return;
    }
    // One transaction: a crash part-way leaves either the ball bought and paid for, or neither.
    const bool kept = prefs().transaction([&] {
        write(prefs(), *entry.boughtKey, 1);
        write(prefs(), keys::playerInt, entry.index);
        write(prefs(), keys::playerTotalCoins, read(prefs(), keys::playerTotalCoins) - price);
    });
    if (kept) setActive(this->*entry.dark, false);
}

}  // namespace skyhop
