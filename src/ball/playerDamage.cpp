/*
 * Turns the ball's contacts into lost health, pickups, death or a win, and leads each outcome to
 * its page. Death() offers the save-me panel while `died` is 0 and the game-over page after that;
 * the win tile reaches its page through a short routine. Taps are resolved by a ray from the
 * camera and matched against the objects findPages() stored at start. Both end pages go through
 * bookRun(), which acts once until the next onStart(). The run's counts live in Static and
 * currentGems, the lasting balances in the preferences.
 */
#include "ball/playerDamage.h"
#include "ball/ghostRecorder.h"

#include "ball/playerControl.h"
#include "menus/currentGems.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "services/RatePrompt.h"
#include "state/BallCatalogue.h"
#include "state/Levels.h"
#include "state/Pickups.h"
#include "state/PreferenceKeys.h"
#include "state/SceneNumbers.h"
#include "state/Static.h"
#include "state/Tags.h"
#include "tutorial/Tutorial1.h"

namespace skyhop {

namespace {

// Accepts null, so the loops over page parts need no check of their own.
void setActive(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace

// ---- start

void playerDamage::onStart() {
    startAdverts();
    died = 0;
    homeScene = scenes::home;
    playerInt = read(prefs(), keys::playerInt);
    rb = gameObject().getComponent<Rigidbody>();
    findPages();
    runBooked_ = false;
}

void playerDamage::startAdverts() {
    randomAd = random().range(1, 3);
    myPlacementId = "rewardedVideo";
    if (!adverts) return;
    // Registered before initialize(), so a callback raised during initialization already reaches
    // this listener.
    adverts->addListener(*this);
    adverts->initialize(gameId, testMode);
    adverts->setBannerPosition(BannerPosition::BottomCenter);
    adverts->hideBanner();
}

void playerDamage::findPages() {
    struct Page {
        const char* name;
        GameObject** field;
    };
    // Pairs each scene object's name with the address of the field that receives it, so one loop
    // can fill them all. A new page needs an entry here and the array size raised.
    const std::array<Page, 16> pages{{{"saveMe", &saveMe},
                                      {"watchVideo", &watchVideo},
                                      {"quit", &quit},
                                      {"networkIsUnableToLoad", &network},
                                      {"totalGems", &totalGemsObject},
                                      {"youWin", &youWin},
                                      {"soClose", &soClose},
                                      {"next", &next},
                                      {"gameOverStats", &gameOverStats},
                                      {"replay", &replay},
                                      {"home", &home},
                                      {"bonusGems", &bonusGems},
                                      {"saveTiles", &saveTiles},
                                      {"heartReplay", &heartReplay},
                                      {"no", &no},
                                      {"notEnoughHearts", &notEnoughHearts}}};
    // All lookups finish before the first object is hidden, so hiding one cannot affect the search
    // for another. `no` is left out of the hiding and keeps the active state the scene gave it.
    for (const Page& page : pages) *page.field = scene().find(page.name);
    for (const Page& page : pages)
        if (page.field != &no) setActive(*page.field, false);
}

// ---- hits, falls, the win tile and pickups

void playerDamage::onTriggerEnter(Collider& other) {
    const GameObject& object = other.gameObject();
    if (object.compareTag(tags::missile) || object.compareTag(tags::ufo)) hit();
    // A flying saucer met as a trigger costs a second point.
    if (object.compareTag(tags::ufo)) hit();
}

void playerDamage::hit() {
    --health;
    // Health can pass below zero, hence the `<=`. A saucer trigger at health 1 takes it to 0 and
    // then to -1, and Death() runs both times; with `died` at 0 the second call only repeats the
    // first one's steps.
    if (health <= 0) Death();
}

void playerDamage::onContact(const Contact& contact) {
    const GameObject& other = contact.other;
    if (other.compareTag(tags::missile) || other.compareTag(tags::ufo)) hit();
    if (other.compareTag(tags::destroyer)) Death();
    if (other.compareTag(tags::winTile)) {
        startRoutine("show", show());
        // Holds the ball in place while show() waits to open the win page. The bitwise or keeps
        // constraints that were already set.
        if (rb) rb->constraints = rb->constraints | RigidbodyConstraints::FreezePosition;
        playerControl::dead = true;
        Tutorial1::dead = true;
    }
    if (const Pickup* pickup = pickupTagged(other.tag())) {
        if (pickup->gems > 0) collectGems(pickup->gems);
        if (pickup->hearts > 0) collectHearts(pickup->hearts);
    }
}

void playerDamage::collectGems(int amount) {
    const Ball* ball = ballNumbered(playerInt);
    // A ball number with no catalogue entry counts gems at face value. With a factor of 2, a
    // pickup of 5 adds 10 to both counters: the integer one is reported as the run's new coins,
    // the float one feeds the total and the level's record.
    const int gems = amount * (ball ? ball->gemFactor : 1);
    Static::currentGems += gems;
    currentGems::currentGemss += static_cast<float>(gems);
}

void playerDamage::collectHearts(int amount) {
    // Hearts go into the saved balance at once, unlike gems, which reach the saved total only when
    // the run is booked.
    Static::currentRedHearts += amount;
    // Each heart picked up is one heart more in the balance.
    write(prefs(), keys::playerRedHearts, read(prefs(), keys::playerRedHearts) + static_cast<float>(amount));
}

Routine playerDamage::show() {
    co_await waitSeconds(0.2f);
    gameOverPageWin();
}

// ---- death and the continue

void playerDamage::Death() {
    if (rb) rb->constraints = rb->constraints | RigidbodyConstraints::FreezePosition;
    placeBallAt(1.0f);
    // With its collider off, the frozen ball meets nothing more while a page is open.
    setBallPresent(false);
    // `died` rises with a continue, a finished rewarded video and a quit, so the panel is offered
    // only before the first of these.
    if (died == 0) showSaveMe(true);
    if (died >= 1) gameOverPage();
}

void playerDamage::rewardIsGood() {
    // Undoes what Death() and the stop trigger did: steering opens again, and the ball becomes
    // visible, solid and free to move.
    playerControl::dead = false;
    Tutorial1::dead = false;
    const glm::vec3 ball = transform().position();
    if (saveTiles) {
        saveTiles->setActive(true);
        // The tiles go to height 0 directly under the ball, which is then put at height 1, so it
        // comes down on them.
        saveTiles->transform().setPosition({ball.x, 0.0f, ball.z});
    }
    placeBallAt(1.0f);
    setBallPresent(true);
    if (rb) rb->constraints = RigidbodyConstraints::None;
    health = 1;
    // From here on the next Death() opens the game-over page instead of a second offer.
    ++died;
    time().timeScale = 1.0f;
    showSaveMe(false);
    restoreVolume();
}

void playerDamage::placeBallAt(float height) {
    const glm::vec3 ball = transform().position();
    transform().setPosition({ball.x, height, ball.z});
}

void playerDamage::setBallPresent(bool present) {
    // Only the collider and the renderer are switched. The object itself stays active, so this
    // component goes on handling taps while the ball is gone.
    if (SphereCollider* collider = ballCollider()) collider->enabled = present;
    if (mrenderer) mrenderer->visible = present;
}

SphereCollider* playerDamage::ballCollider() const { return gameObject().getComponent<SphereCollider>(); }

void playerDamage::showSaveMe(bool shown) {
    for (GameObject* part : {saveMe, watchVideo, quit, heartReplay}) setActive(part, shown);
}

// ---- taps on the pages

void playerDamage::onUpdate() {
    if (advertCoversGame()) return;
    // Acts only in the frame the first touch ends, so holding a finger down does not repeat a
    // button.
    if (input().touchCount() == 0 || input().touch(0).phase != TouchPhase::Ended) return;
    const Camera* camera = Camera::main(scene());
    if (!camera) return;
    const auto hit = scene().physics().raycast(camera->screenPointToRay(input().touch(0).position));
    if (hit && hit->gameObject) tapped(*hit->gameObject);
}

void playerDamage::tapped(GameObject& object) {
    // Objects are matched by address, not by name. A page field left null can never match, since
    // the tapped object always exists.
    if (&object == replay) replayLevel();
    else if (&object == no) setActive(notEnoughHearts, false);
    else if (&object == heartReplay) heartContinue();
    else if (&object == home) engine().scenes().load(homeScene);
    else if (&object == next) goToNextLevel();
    else if (&object == watchVideo) watchVideoTapped();
    else if (&object == quit) quitRun();
}

void playerDamage::replayLevel() {
    // These counters are static and outlive the scene, so they are cleared by hand before the
    // level loads again.
    currentGems::currentGemss = 0.0f;
    Static::currentGems = 0;
    Static::currentSteps = 0;
    engine().scenes().load(engine().scenes().activeSceneNumber());
}

void playerDamage::goToNextLevel() {
    const float level = read(prefs(), keys::currentLevel);
    // The level advances only if it has an index and is not the last one: with a levelCount of 10,
    // level 9 becomes 10 and level 10 stays. Level select opens either way.
    if (const std::optional<int> index = levelIndexOf(level); index && level < static_cast<float>(levelCount))
        write(prefs(), keys::currentLevel, level + 1.0f);
    engine().scenes().load(scenes::levelSelect);
}

void playerDamage::heartContinue() {
    const float hearts = read(prefs(), keys::playerRedHearts);
    // Three hearts are the price: a balance of 2 only opens the notice, a balance of 5 leaves 2.
    if (hearts < heartsToContinue) {
        setActive(notEnoughHearts, true);
        return;
    }
    write(prefs(), keys::playerRedHearts, hearts - heartsToContinue);
    setActive(network, false);
    if (died != 0) return;
    rewardIsGood();
    // A run stopped at 12 steps goes on from 10, and the distance saved later comes from this
    // lowered count.
    Static::currentSteps -= 2;
}

void playerDamage::quitRun() {
    showSaveMe(false);
    gameOverPage();
    ++died;
}

bool playerDamage::advertCoversGame() const {
    return adverts && adverts->isShowing();
}

// ---- adverts

void playerDamage::watchVideoTapped() {
    // Muted before the request. The sound returns in ShowRewardedVideo() when no video is ready,
    // otherwise in onAdvertFinished().
    engine().audio().setMasterVolume(0.0f);
    ShowRewardedVideo();
}

void playerDamage::ShowRewardedVideo() {
    if (adverts && adverts->isReady(myPlacementId)) {
        adverts->show(myPlacementId);
        return;
    }
    setActive(network, true);
    log().info("Rewarded video is not ready at the moment! Please try again later!");
    startRoutine(hideNetwork());
    // No video plays, so nothing would ever give the sound back.
    restoreVolume();
}

Routine playerDamage::hideNetwork() {
    co_await waitSeconds(1.0f);
    setActive(network, false);
}

void playerDamage::ShowInterstitialAd() {
    if (adverts && adverts->isReady()) {
        adverts->show();
        // Muted only once an interstitial is really shown, because onAdvertFinished() is what
        // brings the sound back.
        engine().audio().setMasterVolume(0.0f);
        return;
    }
    log().info("Interstitial ad not ready at the moment! Please try again later!");
}

Routine playerDamage::ShowBannerWhenInitialized() {
    // Without a service there is nothing to wait for. Otherwise the routine checks every half
    // second until initialization is done, so it may be started before that.
    if (!adverts) co_return;
    while (!adverts->isInitialized()) co_await waitSeconds(0.5f);
    adverts->showBanner(placementId);
}

void playerDamage::onAdvertReady(std::string_view) {}
void playerDamage::onAdvertError(std::string_view) {}
void playerDamage::onAdvertStarted(std::string_view) {}

void playerDamage::onAdvertFinished(std::string_view placement, ShowResult result) {
    // Before Death: the game-over page it opens may mute the game again for an interstitial.
    restoreVolume();
    if (result == ShowResult::Failed) {
        log().warning("The ad did not finish due to an error.");
        return;
    }
    // Only the rewarded video pays its heart and ends the run; an interstitial pays nothing.
    if (result != ShowResult::Finished || placement != myPlacementId) return;
    write(prefs(), keys::playerRedHearts, read(prefs(), keys::playerRedHearts) + 1.0f);
    // Raised before Death() so that it finds at least 1 and opens the game-over page rather than
    // the save-me panel again.
    ++died;
    Death();
}

void playerDamage::restoreVolume() {
    // The stored value runs against its name: 0 means the sound is on, and any other value leaves
    // the volume as it is.
    if (read(prefs(), keys::soundOn) == 0) engine().audio().setMasterVolume(1.0f);
}

void playerDamage::onDestroy() {
    // Only the ball model that played took part in the adverts.
    if (!started()) return;
    restoreVolume();
    // Taken off the list so the service does not call a component that no longer exists.
    if (adverts) adverts->removeListener(*this);
}

// ---- the end of a run

void playerDamage::bookRun(bool won) {
    if (runBooked_) return;
    runBooked_ = true;
    if (ghost) ghost->runBooked(won);
    // The total has to be stored before saveGemsPerLevel(), which writes it again with the bonus
    // on top: 100 saved and 20 collected give 120, and a bonus of 50 then makes it 170.
    totalCoins = read(prefs(), keys::playerTotalCoins) + currentGems::currentGemss;
    write(prefs(), keys::playerTotalCoins, totalCoins);
    saveGemsPerLevel();
    saveDistancePerLevel();
}

void playerDamage::gameOverPage() {
    if (ratePrompt) ratePrompt->requestShow();
    setActive(notEnoughHearts, false);
    write(prefs(), keys::playerNewCoins, static_cast<float>(Static::currentGems));
    write(prefs(), keys::playerNewDistance, static_cast<float>(Static::currentSteps));
    bookRun(false);
    showSaveMe(false);
    for (GameObject* part : {soClose, totalGemsObject, gameOverStats, replay, home}) setActive(part, true);
    showAdvertsAfterLoss();
}

void playerDamage::showAdvertsAfterLoss() {
    startRoutine("ShowBannerWhenInitialized", ShowBannerWhenInitialized());
    if (randomAd != 2) return;
    ShowInterstitialAd();
    // Uses up the draw made at start, so showing this page again attempts no second interstitial.
    randomAd = 1;
}

void playerDamage::gameOverPageWin() {
    write(prefs(), keys::playerNewCoins, static_cast<float>(Static::currentGems));
    bookRun(true);
    for (GameObject* part : {youWin, next, totalGemsObject, gameOverStats}) setActive(part, true);
}

void playerDamage::saveDistancePerLevel() {
    const std::optional<int> index = currentLevelIndex(prefs());
    if (!index) return;
    const std::string key = bestDistanceKey(*index);
    // A level without a record reads as 0, and an equal distance is not written again.
    if (prefs().getFloat(key, 0.0f) < static_cast<float>(Static::currentSteps))
        prefs().setFloat(key, static_cast<float>(Static::currentSteps));
}

void playerDamage::saveGemsPerLevel() {
    const std::optional<int> index = currentLevelIndex(prefs());
    if (!index) return;
    const std::string key = bestGemsKey(*index);
    if (prefs().getFloat(key, 0.0f) < currentGems::currentGemss) prefs().setFloat(key, currentGems::currentGemss);
    const LevelGoal goal = *levelGoal(*index);
    if (!goal.gemTarget) return;
    // Both conditions must hold: with a target of 30 gems and a length of 50, a run with 30 gems
    // and 49 steps earns no bonus.
    if (currentGems::currentGemss >= *goal.gemTarget && Static::currentSteps >= goal.length) {
        write(prefs(), keys::playerTotalCoins, totalCoins + goal.bonus);
        setActive(bonusGems, true);
    }
}

}  // namespace skyhop
