#pragma once

#include "platform/core/Component.h"
#include "services/PlacementAdverts.h"

#include <array>
#include <string>

namespace skyhop {

class MeshRenderer;
class RatePrompt;
class Rigidbody;
class SphereCollider;
class ghostRecorder;

// What contacts mean for the run: hits cost health, a "destroyer" kills at once, gems and hearts
// are counted, the win tile ends the level. After a death it runs the save-me panel with its
// heart continue, and it books each finished run into the saved progress and shows its page.
// It also runs the adverts of a run: the rewarded video of the save-me panel, the banner and the
// occasional interstitial of the game-over page; it is the placement service's listener.
class playerDamage : public ComponentOf<playerDamage>, public AdvertListener {
public:
    int health = 1;
    int died = 0;
    int playerInt = 1;
    int homeScene = 0;
    float totalCoins = 0.0f;
    Rigidbody* rb = nullptr;
    MeshRenderer* mrenderer = nullptr;
    RatePrompt* ratePrompt = nullptr;
    // Hears when the run is booked, to keep it as the level's ghost (none on the tutorial course).
    ghostRecorder* ghost = nullptr;

    PlacementAdverts* adverts = nullptr;
    // The advertising game identifier, a setting.
    std::string gameId;
    bool testMode = false;
    std::string placementId = "banner";
    std::string myPlacementId;
    // 2: the next game-over page attempts one interstitial.
    int randomAd = 1;

    GameObject* saveMe = nullptr;
    GameObject* watchVideo = nullptr;
    GameObject* quit = nullptr;
    GameObject* network = nullptr;
    GameObject* totalGemsObject = nullptr;
    GameObject* youWin = nullptr;
    GameObject* soClose = nullptr;
    GameObject* next = nullptr;
    GameObject* gameOverStats = nullptr;
    GameObject* replay = nullptr;
    GameObject* home = nullptr;
    GameObject* bonusGems = nullptr;
    GameObject* saveTiles = nullptr;
    GameObject* heartReplay = nullptr;
    GameObject* no = nullptr;
    GameObject* notEnoughHearts = nullptr;

    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onContact(const Contact& contact) override;
    void onDestroy() override;

    void onAdvertReady(std::string_view placement) override;
    void onAdvertError(std::string_view message) override;
    void onAdvertStarted(std::string_view placement) override;
    void onAdvertFinished(std::string_view placement, ShowResult result) override;

    void Death();
    void rewardIsGood();
    void gameOverPage();
    void gameOverPageWin();
    void saveGemsPerLevel();
    void saveDistancePerLevel();
    void ShowRewardedVideo();
    void ShowInterstitialAd();
    Routine ShowBannerWhenInitialized();
    Routine hideNetwork();

private:
    static constexpr int heartsToContinue = 3;

    void startAdverts();
    void findPages();
    void hit();
    void collectGems(int amount);
    void collectHearts(int amount);
    void tapped(GameObject& object);
    void replayLevel();
    void goToNextLevel();
    void heartContinue();
    void quitRun();
    void watchVideoTapped();
    void showAdvertsAfterLoss();
    // The sound comes back when an advert is over, unless the player muted it.
    void restoreVolume();
    // A full-screen advert takes every tap, as it covers the whole game.
    bool advertCoversGame() const;
    // Adds the run's gems, records and bonus once per level load: a page shown again books nothing.
    void bookRun(bool won);
    void showSaveMe(bool shown);
    void setBallPresent(bool present);
    void placeBallAt(float height);
    SphereCollider* ballCollider() const;
    Routine show();

    bool runBooked_ = false;
};

}  // namespace skyhop
