/*
 * Presses the shop's buy button while the preference database refuses one of the writes, then
 * checks that stored values, log and scene all look as they did before the purchase, apart from
 * one warning.
 */
#include "app/HeadlessGame.h"
#include "platform/physics/Camera.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace skyhop;

namespace {

constexpr int ballShop = 13;

// A purchase whose writes cannot all be saved keeps the gems and leaves the ball for sale, in the
// file and in the game.
TEST(BallShopTest, PurchaseThatCannotBeSavedKeepsTheGemsAndTheBallForSale) {
    HeadlessGame game{std::nullopt};
    game.engine().log().setEcho(false);
    PreferenceStore& prefs = game.engine().prefs();
    prefs.setInt("playerSelect", 2);
    prefs.setFloat("playerTotalCoins", 5000.0f);
    // The trigger refuses only the key playerInt and lets other keys through. ABORT undoes just
    // the failing statement, so writes made before it in the same purchase vanish only if they
    // share a transaction that is rolled back.
    prefs.database().execute("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'playerInt' "
                             "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    game.load({ballShop, {}});
    GameObject* buy = game.engine().scene().find("buy");
    ASSERT_NE(buy, nullptr);
    // The click needs screen pixels, so the button's world position is projected through the
    // scene's main camera.
    const glm::vec3 point = Camera::main(game.engine().scene())->worldToScreenPoint(buy->transform().position());
    FrameInput click;
    click.pointer = glm::vec2(point);
    click.pointerPressed = true;
    game.runFrame(click);
    game.runFrame();

    EXPECT_FALSE(prefs.stored("cageBallBought").has_value());
    EXPECT_FALSE(prefs.stored("playerInt").has_value());
    EXPECT_EQ(prefs.getFloat("playerTotalCoins", 0.0f), 5000.0f);
    const auto& lines = game.engine().log().lines();
    // Exactly one warning is expected, ending with the text the trigger raised.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Log::Line& line) {
                                return line.level == Log::Level::Warning &&
                                       line.text.starts_with("cannot save preferences, none of the changes kept") &&
                                       line.text.ends_with("disk full");
                            }),
              1);
    EXPECT_NE(game.engine().scene().find("cageballdark"), nullptr);
    EXPECT_NE(game.engine().scene().find("buy"), nullptr);
}

}  // namespace
