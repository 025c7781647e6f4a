/*
 * Drives each kind of tile by handing it contacts directly and checks its look, its stars, its
 * removal and the step count. The fixture's build makes a small scene around one tile and runs a
 * frame; a test then calls ballLands or missileHits and reads the results, with endFrame between
 * them where removal matters. Static::currentSteps is global state shared by the tiles and tests,
 * so it is reset wherever a test depends on its start value.
 */
#include "course/StarEffect.h"
#include "course/fakeTile.h"
#include "course/goodTile.h"
#include "course/redTile.h"
#include "course/tutorialTile.h"
#include "course/winTile.h"
#include "course/yellowTile.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/DataFolder.h"
#include "services/RecordingRatePrompt.h"
#include "state/Static.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace skyhop;

namespace {

// The materials differ in their red channel alone, which is enough for the tests to tell looks
// apart by comparing colors.
Material colored(float red) { return Material::matte({red, 0.0f, 0.0f, 1.0f}); }

const Material fresh = colored(0.1f);
const Material yellowLook = colored(0.5f);
const Material redLook = colored(0.9f);
const Material greenLook = colored(0.3f);

// A scene with a ball, a star effect and whatever tiles a test adds; contacts are handed to the
// tiles directly, as the physics world does after a step.
class TileTest : public ::testing::Test {
protected:
    // The preferences live in a store inside the temporary folder, so the values the tests set for
    // currentLevel and playerInt stay out of any real store.
    void SetUp() override {
        engine = std::make_unique<Engine>(
            Engine::Backends{nullptr, nullptr, std::make_unique<PreferenceStore>(DataFolder(folder.path()), log)});
        engine->log().setEcho(false);
        Static::currentSteps = 0;
    }
    // The engine goes first, while the folder and the log its preference store was given still
    // exist.
    void TearDown() override { engine.reset(); }

    // Registers a builder for scene 1, loads that scene and runs one frame. Every call replaces
    // ball, stars, other and tile, so a reference kept from an earlier call must not be used
    // afterwards.
    template <class Tile>
    Tile& build(const std::function<void(Scene&, Tile&)>& configure = {}) {
        engine->scenes().registerBuilder(1, [this, configure](Scene& scene, const SceneRequest&) {
            ball = &scene.createObject("ball", "Player");
            ballCollider = &ball->addComponent<SphereCollider>();
            stars = &scene.createPrefab("starFX");
            stars->addComponent<StarEffect>();
            other = &scene.createObject("missile", "missile");
            otherCollider = &other->addComponent<BoxCollider>();
            GameObject& object = scene.createObject("tile", "goodTile");
            object.transform().setPosition({0.5f, -0.07f, 2.0f});
            object.addComponent<MeshRenderer>(nullptr, fresh);
            object.addComponent<BoxCollider>();
            tile = &object;
            auto& component = object.addComponent<Tile>();
            // stars and tile are already set when this runs. The configure lambdas therefore
            // capture this and read the members late; a pointer copied before the call to build
            // would be null or belong to the previous scene.
            if (configure) configure(scene, component);
        });
        engine->scenes().load(1);
        engine->scenes().applyPendingLoad();
        // The tile has been through one frame before a test gets it. The fake tile's test relies
        // on this, as it reads the collider's state straight after build.
        engine->frame(1.0f / 60.0f);
        return *tile->getComponent<Tile>();
    }

    // A good, yellow, red or tutorial tile with its looks and the star effect its kind has.
    Component& buildWearing(const std::string& kind) {
        if (kind == "goodTile")
            return build<goodTile>([this](Scene&, goodTile& t) {
                t.starFX = StarEffectSource(stars);
                t.yellow = yellowLook;
                t.red = redLook;
            });
        if (kind == "yellowTile")
            return build<yellowTile>([this](Scene&, yellowTile& t) {
                t.starFX = StarEffectSource(stars);
                t.red = redLook;
            });
        if (kind == "redTile") return build<redTile>([this](Scene&, redTile& t) { t.starFX = StarEffectSource(stars); });
        return build<tutorialTile>([](Scene&, tutorialTile& t) {
            t.yellow = yellowLook;
            t.red = redLook;
        });
    }

    void ballLands(Component& component) { component.onContact(Contact{*ball, *ballCollider, nullptr}); }
    void missileHits(Component& component) { component.onContact(Contact{*other, *otherCollider, nullptr}); }
    void endFrame() { engine->frame(1.0f / 60.0f); }
    // Valid only while the tile exists: tile is not cleared when the object is removed, so the
    // look has to be read before the endFrame that removes it.
    const Material& look() const { return tile->getComponent<MeshRenderer>()->material; }
    bool tileExists() const { return engine->scene().find("tile") != nullptr; }
    // Counts copies by name. The tests expect 0 before any landing, so the prefab that the copies
    // come from is not among the scene's objects.
    int starCount() const {
        int count = 0;
        for (const auto& object : engine->scene().objects()) count += object->name() == "starFX";
        return count;
    }

    Log log;
    TempFolder folder;
    std::unique_ptr<Engine> engine;
    GameObject* ball = nullptr;
    SphereCollider* ballCollider = nullptr;
    GameObject* other = nullptr;
    BoxCollider* otherCollider = nullptr;
    GameObject* stars = nullptr;
    GameObject* tile = nullptr;
};

}  // namespace

// The length of looks is the number of landings a tile bears. A goodTile turns yellow at the first
// landing and red at the second, and at the third stays red and is gone after that frame; the step
// count is 1 throughout.
TEST_F(TileTest, WearingTilesCountOneStepChangeTheirLookAndBreakAtTheirLastLanding) {
    struct Case {
        const char* kind;
        std::vector<const Material*> looks;  // after each landing; the last one removes the tile
        bool stars;
    };
    const Case cases[] = {
        {"goodTile", {&yellowLook, &redLook, &redLook}, true},
        {"yellowTile", {&redLook, &redLook}, true},
        {"redTile", {&fresh}, true},
        {"tutorialTile", {&yellowLook, &redLook, &redLook}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Static::currentSteps = 0;
        Component& wearing = buildWearing(c.kind);
        const int landings = static_cast<int>(c.looks.size());
        for (int landing = 1; landing <= landings; ++landing) {
            ballLands(wearing);
            EXPECT_EQ(Static::currentSteps, 1) << "one step per tile, at landing " << landing;
            EXPECT_EQ(look().color, c.looks[static_cast<size_t>(landing - 1)]->color) << "landing " << landing;
            // Landings are one frame apart, so the earlier stars are still there and the count
            // equals the landing number.
            EXPECT_EQ(starCount(), c.stars ? landing : 0);
            EXPECT_TRUE(tileExists()) << "removal waits for the end of the frame";
            endFrame();
            EXPECT_EQ(tileExists(), landing < landings) << "after landing " << landing;
        }
    }
}

TEST_F(TileTest, ContactsWithAnythingButTheBallChangeNothing) {
    auto& good = build<goodTile>([this](Scene&, goodTile& t) {
        t.starFX = StarEffectSource(stars);
        t.yellow = yellowLook;
    });
    // Five hits are more than the three landings that would break a goodTile, so a hit wrongly
    // counted as a landing would show in the tile's removal.
    for (int i = 0; i < 5; ++i) missileHits(good);
    endFrame();
    EXPECT_TRUE(tileExists());
    EXPECT_EQ(Static::currentSteps, 0);
    EXPECT_EQ(look().color, fresh.color);
    EXPECT_EQ(starCount(), 0);
}

TEST_F(TileTest, StarsAreCopiedFromTheNewestCopyAtTheTile) {
    auto& good = build<goodTile>([this](Scene&, goodTile& t) { t.starFX = StarEffectSource(stars); });
    ballLands(good);
    // After a landing the source points at the new copy, no longer at the prefab, and the next
    // landing copies from there.
    GameObject* first = good.starFX.latest();
    ASSERT_NE(first, stars);
    EXPECT_FALSE(first->isPrefab());
    EXPECT_EQ(first->transform().position(), tile->transform().position());
    EXPECT_EQ(first->transform().parent(), nullptr);
    first->getComponent<StarEffect>()->lifetime = 99.0f;  // a marker only copies of this copy carry
    ballLands(good);
    EXPECT_EQ(good.starFX.latest()->getComponent<StarEffect>()->lifetime, 99.0f);
}

TEST_F(TileTest, StarsOutliveTheNextBounceAndAreCopiedAfreshOnceGone) {
    auto& good = build<goodTile>([this](Scene&, goodTile& t) { t.starFX = StarEffectSource(stars); });
    ballLands(good);
    // 90 frames are 1.5 s, and the second 90 bring the total to 3 s, so the effect must end
    // between those two times.
    for (int frame = 0; frame < 90; ++frame) endFrame();  // longer than any bounce
    EXPECT_EQ(starCount(), 1);
    for (int frame = 0; frame < 90; ++frame) endFrame();
    EXPECT_EQ(starCount(), 0) << "the effect removes itself";
    // The newest copy has been destroyed by now, so the source has to fall back to the prefab
    // instead of following a stale pointer.
    ballLands(good);
    EXPECT_EQ(starCount(), 1) << "copied from the effect the tile started with";
}

TEST_F(TileTest, TheWinTileCreditsTheLevelLengthOnceAndAsksForARatingEveryTime) {
    struct Case {
        float level;
        int steps;
    };
    // The level's length replaces the count and is not added to it: level 1 turns 7 into 51, not
    // 58. Levels 0, 12 and 2.5 match no length and leave the 7 alone.
    const std::vector<Case> cases{{1, 51},  {2, 110}, {3, 110}, {4, 82},  {5, 99},  {6, 49},  {7, 92},
                                  {8, 89},  {9, 102}, {10, 110}, {11, 110}, {0, 7}, {12, 7}, {2.5f, 7}};
    for (const Case& c : cases) {
        RecordingRatePrompt prompt;
        engine->prefs().setFloat("currentLevel", c.level);
        Static::currentSteps = 7;
        auto& win = build<winTile>([&](Scene&, winTile& t) {
            t.starFX = StarEffectSource(stars);
            t.green = greenLook;
            t.ratePrompt = &prompt;
        });
        ballLands(win);
        EXPECT_EQ(Static::currentSteps, c.steps) << "level " << c.level;
        // The flag is down after the first landing, which is what keeps the second from crediting
        // again.
        EXPECT_FALSE(win.count);
        // 3 is neither the earlier 7 nor any level's length, so a second credit could not go
        // unnoticed.
        Static::currentSteps = 3;
        ballLands(win);
        EXPECT_EQ(Static::currentSteps, 3) << "a second landing credits nothing";
        EXPECT_EQ(look().color, greenLook.color);
        EXPECT_EQ(prompt.requests(), 2);
        EXPECT_EQ(starCount(), 2);
        endFrame();
        EXPECT_TRUE(tileExists());
    }
}

TEST_F(TileTest, TheFakeTileHoldsOnlyTheMarble) {
    // 4 comes last on purpose: the scene it leaves behind has the collider switched on, and the
    // landing after the loop uses that tile.
    for (int chosen : {0, 1, 3, 5, 4}) {
        engine->prefs().setInt("playerInt", chosen);
        auto& fake = build<fakeTile>([this](Scene&, fakeTile& t) {
            t.starFX = StarEffectSource(stars);
            // The collider starts switched off, so for ball 4 the tile itself must have switched
            // it on.
            tile->getComponent<BoxCollider>()->enabled = false;
        });
        EXPECT_EQ(fake.bc->enabled, chosen == 4) << "ball " << chosen;
    }
    auto& fake = *tile->getComponent<fakeTile>();
    ballLands(fake);
    endFrame();
    EXPECT_FALSE(tileExists());
    EXPECT_EQ(starCount(), 1);
    // Unlike the wearing tiles, a fake tile breaks at its first landing without counting a step.
    EXPECT_EQ(Static::currentSteps, 0);
}
