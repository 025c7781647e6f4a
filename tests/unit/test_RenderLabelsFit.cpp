#include "app/HeadlessGame.h"
#include "platform/core/Scene.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace skyhop;

namespace {

// The menu screens' labels measured as the renderer lays them out: a label's text stays inside
// its own box and inside the panel it sits on, and no two labels' texts overlap, at every window
// size. Text is measured on the CPU, so this needs the fonts but no display.
class RenderLabelsFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { glyphs = std::make_unique<GlyphCache>(); }
    static void TearDownTestSuite() { glyphs.reset(); }

    struct Placed {
        std::string name;
        Rect text;
        Rect box;
        const Transform* transform;
    };

    // Where the label's text is drawn: its block aligned in the label's box, centred upright.
    Placed place(const GameObject& object, const Screen& screen) {
        const auto& label = *object.getComponent<TextLabel>();
        const Rect box = object.getComponent<RectTransform>()->screenRect(screen);
        const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * screen.uiScale())));
        const glm::vec2 size = layout.layout(label.text, pixels, FontStyle::Bold, label.align).size;
        const float along = label.align == TextAlign::Left ? 0.0f : label.align == TextAlign::Right ? 1.0f : 0.5f;
        return {object.name(), {box.x + (box.width - size.x) * along, box.y + (box.height - size.y) / 2.0f, size.x, size.y}, box,
                &object.transform()};
    }

    static bool inside(const Rect& inner, const Rect& outer, float slack) {
        return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
               inner.y + inner.height <= outer.y + outer.height + slack;
    }
    static bool overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    static std::unique_ptr<GlyphCache> glyphs;
    TextLayout layout{*glyphs};
};

std::unique_ptr<GlyphCache> RenderLabelsFit::glyphs;

TEST_F(RenderLabelsFit, NoLabelLeavesItsPanelOrOverlapsAnother) {
    const Screen sizes[] = {{540, 960}, {1080, 1920}, {1280, 720}};
    for (const Screen& screen : sizes)
        for (const int number : {0, 12, 13}) {
            SCOPED_TRACE("screen " + std::to_string(number) + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
            HeadlessGame game(std::nullopt);
            game.engine().log().setEcho(false);
            game.engine().screen() = screen;
            game.load({number, {}});
            game.runFrame();
            std::vector<Placed> labels;
            for (const auto& object : game.engine().scene().objects()) {
                const auto* label = object->getComponent<TextLabel>();
                if (!object->activeInHierarchy() || !label || !label->enabled || label->text.empty() ||
                    !object->getComponent<RectTransform>())
                    continue;
                labels.push_back(place(*object, screen));
            }
            // A pixel of slack for rounding, a little more for the glyphs' own side bearings.
            const float slack = 2.0f;
            for (const Placed& label : labels) {
                EXPECT_LE(label.text.width, label.box.width + slack) << label.name << " is wider than its box";
                const Transform* parent = label.transform->parent();
                const auto* panel = parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
                if (panel) {
                    EXPECT_TRUE(inside(label.text, panel->screenRect(screen), slack)) << label.name << " leaves its panel";
                }
            }
            for (size_t i = 0; i < labels.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(overlap(labels[i].text, labels[j].text)) << labels[i].name << " overlaps " << labels[j].name;
        }
}

}  // namespace
