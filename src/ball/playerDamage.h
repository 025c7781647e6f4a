#pragma once

#include "platform/core/Component.h"

#include <array>

namespace skyhop {

class MeshRenderer;
class RatePrompt;
class Rigidbody;
class SphereCollider;

// What contacts mean for the run: hits cost health, a "destroyer" kills at once, gems and hearts
// are counted, the win tile ends the level. After a death it runs the save-me panel with its
// heart continue, and it books each finished run into the saved progress and shows its page.
class playerDamage : public ComponentOf<playerDamage> {
public:
    int health = 1;
    int died = 0;
    int playerInt = 1;
    int homeScene = 0;
    float totalCoins = 0.0f;
    Rigidbody* rb = nullptr;
    MeshRenderer* mrenderer = nullptr;
    RatePrompt* ratePrompt = nullptr;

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

    void Death();
    void rewardIsGood();
    void gameOverPage();
    void gameOverPageWin();
    void saveGemsPerLevel();
    void saveDistancePerLevel();

private:
    static constexpr int heartsToContinue = 3;

    void startAdverts();
    void findPages();
    void hit();
    void collectGems(int amount);
    void collectHeart();
    void tapped(GameObject& object);
    void replayLevel();
    void goToNextLevel();
    void heartContinue();
    void quitRun();
    void watchVideoTapped();
    void showAdvertsAfterLoss();
    // Adds the run's gems, records and bonus once per level load: a page shown again books nothing.
    void bookRun();
    void showSaveMe(bool shown);
    void setBallPresent(bool present);
    void placeBallAt(float height);
    SphereCollider* ballCollider() const;
    Routine show();

    bool runBooked_ = false;
};

}  // namespace skyhop
