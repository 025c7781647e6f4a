/*
 * Plays a level headless and checks that once a fall has brought up the save-me panel, the ball is
 * hidden and a missile on top of it costs no more health. The fixture writes a one-line course,
 * loads it and keeps pointers to the ball and its playerDamage. The test first shows that the same
 * missile helper does hurt a living ball, so the unchanged health later on means something.
 */
#include "app/HeadlessGame.h"
#include "ball/playerDamage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace skyhop;

namespace {

// A level played headless with the bowling ball (three hits), and real missiles flown into it.
class DeadBallTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.engine().log().setEcho(false);
        game.engine().prefs().setInt("playerInt", 7);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // load reads it.
        std::ofstream(folder.path() / "course.txt") << "G G G G G\n";
        game.load(SceneRequest{4, folder.path() / "course.txt"});
        ball = game.engine().scene().findWithTag("Player");
        ASSERT_NE(ball, nullptr);
        damage = ball->getComponent<playerDamage>();
    }

    // A missile placed where the ball is now, as a trigger that its physics step meets.
    void missileOnTheBall() {
        GameObject& missile = game.engine().scene().createObject("missile", "missile");
        missile.transform().setPosition(ball->transform().position());
        auto& collider = missile.addComponent<BoxCollider>();
        collider.size = glm::vec3(0.4f);
        collider.isTrigger = true;
        for (int frame = 0; frame < 3; ++frame) game.runFrame();
        // destroy only queues the object; the frame after it clears the missile away, so the next
        // call starts without it.
        game.engine().scene().destroy(missile);
        game.runFrame();
    }

    bool saveMeShown() { return game.engine().scene().find("saveMe") != nullptr; }

    TempFolder folder;
    HeadlessGame game{std::nullopt};
    GameObject* ball = nullptr;
    playerDamage* damage = nullptr;
};

}  // namespace

TEST_F(DeadBallTest, DuringTheSaveMePanelTheBallIsHiddenAndTakesNoFurtherHit) {
    missileOnTheBall();
    ASSERT_EQ(damage->health, 2) << "a missile reaches the living ball";
    FrameInput fall;
    // The fall is a contact handed to a single frame, so the ball need not roll off the course.
    fall.contacts.push_back({"destroyer", false});
    game.runFrame(fall);
    ASSERT_TRUE(saveMeShown());
    EXPECT_FALSE(ball->getComponent<MeshRenderer>()->visible);

    missileOnTheBall();
    EXPECT_EQ(damage->health, 2) << "the hidden ball is out of reach";
    EXPECT_EQ(damage->died, 0);
    EXPECT_TRUE(saveMeShown());
    EXPECT_FALSE(ball->getComponent<MeshRenderer>()->visible);
}
