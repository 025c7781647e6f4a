#include "app/HeadlessGame.h"
#include "platform/core/Scene.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/TextLabel.h"
#include "scenes/GameContext.h"
#include "services/DailyRewardCalendar.h"
#include "state/Static.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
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

    static DailyRewardCalendar& calendarOf(HeadlessGame& game) {
        return *dynamic_cast<DailyRewardCalendar*>(game.context().services.calendar.get());
    }

    // The labels on show, those under root only when root is given.
    std::vector<Placed> labelsUnder(HeadlessGame& game, const GameObject* root, const Screen& screen) {
        std::vector<Placed> labels;
        for (const auto& object : game.engine().scene().objects()) {
            const auto* label = object->getComponent<TextLabel>();
            if (!object->activeInHierarchy() || !label || !label->enabled || label->text.empty() ||
                !object->getComponent<RectTransform>())
                continue;
            if (root && !below(object->transform(), root->transform())) continue;
            labels.push_back(place(*object, screen));
        }
        return labels;
    }
    static bool below(const Transform& transform, const Transform& root) {
        for (const Transform* at = transform.parent(); at; at = at->parent())
            if (at == &root) return true;
        return false;
    }

    // Each label inside its box and its panel, no two overlapping.
    static void expectFit(const std::vector<Placed>& labels, const Screen& screen) {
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

    static constexpr Screen sizes[] = {{540, 960}, {1080, 1920}, {1280, 720}};
    static std::unique_ptr<GlyphCache> glyphs;
    TextLayout layout{*glyphs};
};

std::unique_ptr<GlyphCache> RenderLabelsFit::glyphs;

TEST_F(RenderLabelsFit, NoLabelLeavesItsPanelOrOverlapsAnother) {
    for (const Screen& screen : sizes)
        for (const int number : {0, 12, 13}) {
            SCOPED_TRACE("screen " + std::to_string(number) + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
            HeadlessGame game(std::nullopt);
            game.engine().log().setEcho(false);
            game.engine().screen() = screen;
            // The home screen as it is once the day's calendar has been seen and closed.
            calendarOf(game).markOpenedToday();
            game.load({number, {}});
            game.runFrame();
            expectFit(labelsUnder(game, nullptr, screen), screen);
        }
}

// The calendar's card over the home screen, before and after the day's claim.
TEST_F(RenderLabelsFit, TheCalendarsLabelsStayOnItsCardAndApart) {
    for (const Screen& screen : sizes) {
        SCOPED_TRACE("calendar at " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
        HeadlessGame game(std::nullopt);
        game.engine().log().setEcho(false);
        game.engine().screen() = screen;
        game.load({0, {}});
        game.runFrame();
        const GameObject* popup = game.engine().scene().find("calendarPopup");
        ASSERT_TRUE(popup && popup->activeInHierarchy()) << "the calendar opens by itself on the day's first visit";
        expectFit(labelsUnder(game, popup, screen), screen);
        ASSERT_TRUE(calendarOf(game).claim());
        for (int frame = 0; frame < 120; ++frame) game.runFrame();
        expectFit(labelsUnder(game, popup, screen), screen);
    }
}

// The run pages stand in the world in front of the camera, the same at every window size: their
// texts are measured in the plane of the pages, in world units, as the renderer draws them.
class PageTextsFit : public RenderLabelsFit {
protected:
    struct Flat {
        glm::vec2 at{0.0f};
        float scale = 1.0f;
    };

    // Where an object sits in the plane of the pages, and its scale there.
    static Flat inPages(const Transform& object, const Transform& pages) {
        Flat flat;
        for (const Transform* at = &object; at && at != &pages; at = at->parent()) {
            flat.at = glm::vec2(at->localPosition()) + flat.at * at->localScale().x;
            flat.scale *= at->localScale().x;
        }
        return flat;
    }

    Placed placeText(const GameObject& object, const Transform& pages) {
        const auto& label = *object.getComponent<TextLabel>();
        const Flat flat = inPages(object.transform(), pages);
        // A world label is its layout at its font size, 0.01 world units per font unit.
        const glm::vec2 size = layout.layout(label.text, label.fontSize, FontStyle::Bold, label.align).size * 0.01f * flat.scale;
        Rect box{};
        const Transform* parent = object.transform().parent();
        if (const auto* panel = parent ? parent->gameObject().getComponent<SpriteRenderer>() : nullptr) {
            const Flat under = inPages(*parent, pages);
            const glm::vec2 extent = panel->size * under.scale;
            box = {under.at.x - extent.x / 2.0f, under.at.y - extent.y / 2.0f, extent.x, extent.y};
        }
        return {object.name(), {flat.at.x - size.x / 2.0f, flat.at.y - size.y / 2.0f, size.x, size.y}, box, &object.transform()};
    }
};

struct Page {
    const char* name;
    std::initializer_list<const char*> objects;
};

TEST_F(PageTextsFit, EveryPageTextStaysOnItsPanelAndApart) {
    const Page pages[] = {{"save-me", {"saveMe", "watchVideo", "quit", "heartReplay", "networkIsUnableToLoad", "notEnoughHearts"}},
                          {"game over", {"soClose", "totalGems", "gameOverStats", "replay", "home"}},
                          {"win", {"youWin", "next", "totalGems", "gameOverStats", "bonusGems"}}};
    for (const int level : {2, 11})
        for (const Page& page : pages) {
            SCOPED_TRACE(std::string(page.name) + " of scene " + std::to_string(level));
            HeadlessGame game(std::nullopt);
            game.engine().log().setEcho(false);
            game.load({level, {}});
            game.runFrame();
            for (const char* name : page.objects) {
                const auto& objects = game.engine().scene().objects();
                const auto object = std::find_if(objects.begin(), objects.end(), [name](const auto& o) { return o->name() == name; });
                ASSERT_NE(object, objects.end()) << name;
                (*object)->setActive(true);
            }
            // Long figures: a run of a hundred steps and gems.
            Static::currentSteps = 108;
            Static::currentGems = 100;
            game.runFrame();
            const Transform& root = game.engine().scene().find("pages")->transform();
            std::vector<Placed> texts;
            for (const auto& object : game.engine().scene().objects()) {
                const auto* label = object->getComponent<TextLabel>();
                if (!object->activeInHierarchy() || !label || !label->enabled || label->text.empty() ||
                    object->getComponent<RectTransform>() || !below(object->transform(), root))
                    continue;
                texts.push_back(placeText(*object, root));
            }
            ASSERT_FALSE(texts.empty());
            // A hundredth of the page's width: the glyphs' own side bearings.
            const float slack = 0.004f;
            for (const Placed& text : texts)
                if (text.box.width > 0.0f) {
                    EXPECT_TRUE(inside(text.text, text.box, slack)) << text.name << " leaves its panel";
                }
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(overlap(texts[i].text, texts[j].text)) << texts[i].name << " overlaps " << texts[j].name;
        }
}

}  // namespace
