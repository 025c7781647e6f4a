/*
 * Runs the ball shop from the saved preferences. Each frame it reads the browse position and
 * bought flags again, refreshes the labels and models, and only then answers taps, so a tap is
 * judged against what is on show. An owned ball can be chosen, which saves it and loads the home
 * scene; one for sale can be bought, and the next frame's read of the flags turns the stage to
 * owned.
 */
#include "menus/SelectBall.h"

#include "menus/BallRing.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/TextLabel.h"
#include "state/BallCatalogue.h"
#include "state/SceneNumbers.h"

namespace skyhop {

namespace {

void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

void setText(TextLabel* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void SelectBall::onUpdate() {
    readKeys();
    const Ball* shown = ballNumbered(playerSelect);
    // A saved position that matches no ball leaves labels and models as they were and answers no
    // tap.
    if (!shown) return;
    showLabels(*shown);
    // 1 is owned, 0 for sale and anything else leaves the stage alone.
    const int flag = bought[slotOf(*shown)];
    if (flag != 0 && flag != 1) return;
    const bool owned = flag == 1;
    showStage(*shown, owned);
    for (GameObject* tapped : tappedObjects(owned)) {
        if (owned) choose(*shown, *tapped);
        else if (tapped == buy) purchase(*shown);
    }
}

Routine SelectBall::Flasher() {
    co_await waitSeconds(1.0f);
    setActive(notEnough, false);
}

void SelectBall::readKeys() {
    playerSelect = read(prefs(), keys::playerSelect);
    // A ball without a bought key counts as owned, so it never reaches purchase().
    for (const Ball& ball : balls) bought[slotOf(ball)] = ball.boughtKey ? read(prefs(), *ball.boughtKey) : 1;
}

void SelectBall::showLabels(const Ball& ball) {
    setText(name, std::string(ball.name));
    setText(description, std::string(ball.perk));
    setText(cost, ball.price > 0 ? std::to_string(ball.price) : "FREE");
}

void SelectBall::showStage(const Ball& ball, bool owned) {
    // Only the model that fits is switched on here; the shown ball's other model is not switched
    // off.
    setActive((owned ? models : darkModels)[slotOf(ball)], true);
    // One arrow step leaves the previous ball next to the new one, so clearing both neighbours
    // removes it. The ring wraps: with ball 7 on show, the right neighbour is ball 1.
    for (const int neighbour : {BallRing::leftOf(ball.number), BallRing::rightOf(ball.number)}) {
        const size_t hidden = slotOf(*ballNumbered(neighbour));
        setActive(models[hidden], false);
        setActive(darkModels[hidden], false);
    }
    setActive(select, owned);
    setActive(buy, !owned);
}

// The touch path, then the pointer path, then Enter, which counts as a tap on the control shown.
std::vector<GameObject*> SelectBall::tappedObjects(bool owned) const {
    // One press reported as both touch and pointer can put the same object in the list twice.
    std::vector<GameObject*> tapped;
    const Input& hand = input();
    // A touch counts when the finger lifts, not when it lands.
    if (hand.touchCount() > 0 && hand.touch(0).phase == TouchPhase::Ended)
        if (GameObject* object = tappedAt(hand.touch(0).position)) tapped.push_back(object);
    if (hand.pointerPressed())
        if (GameObject* object = tappedAt(hand.pointerPosition())) tapped.push_back(object);
    GameObject* control = owned ? select : buy;
    if (hand.keyDown(Key::Enter) && control) tapped.push_back(control);
    return tapped;
}

// Casts a ray from the main camera through the screen point; no camera or no hit gives null, which
// the callers leave out of the list.
GameObject* SelectBall::tappedAt(glm::vec2 screenPoint) const {
    const Camera* camera = Camera::main(scene());
    if (!camera) return nullptr;
    const auto hit = scene().physics().raycast(camera->screenPointToRay(screenPoint));
    return hit ? hit->gameObject : nullptr;
}

void SelectBall::choose(const Ball& ball, const GameObject& tapped) {
    // Either the ball's own model or the select control will do; a tap on another object is
    // ignored.
    if (&tapped != models[slotOf(ball)] && &tapped != select) return;
    write(prefs(), keys::playerInt, ball.number);
    engine().scenes().load(scenes::home);
}

// The bought key is used without a check because only a flag of 0 leads here, and readKeys() gives
// that only to a ball that has a key.
void SelectBall::purchase(const Ball& ball) {
    // A second tap in the frame that bought the ball must not pay for it again.
    if (read(prefs(), *ball.boughtKey) == 1) return;
    const float price = static_cast<float>(ball.price);
    // A balance equal to the price is enough: 50 coins buy a ball priced 50 and leave 0.
    if (read(prefs(), keys::playerTotalCoins) < price) {
        setActive(notEnough, true);
        startRoutine(Flasher());
        return;
    }
    // One transaction: a crash part-way leaves either the ball bought and paid for, or neither.
    const bool kept = prefs().transaction([&] {
        write(prefs(), *ball.boughtKey, 1);
        // Buying also puts the ball in use, through the same key choose() writes.
        write(prefs(), keys::playerInt, ball.number);
        write(prefs(), keys::playerTotalCoins, read(prefs(), keys::playerTotalCoins) - price);
    });
    // showStage() clears only the neighbours, so this ball's dark model has to be hidden here. If
    // the transaction fails it stays, as the ball is still for sale.
    if (kept) setActive(darkModels[slotOf(ball)], false);
}

}  // namespace skyhop
