/*
 * Checks that the list DrawList::collect makes for a scene is the one a visit to every component
 * would give. Each row of a case table builds a scene and then changes it; the test loads it in an
 * engine of its own, runs a frame, applies the change and compares the two lists. Both are turned
 * into lines of text first, so the order of the items counts as well as their content, and a
 * failure names the object concerned.
 */
#include "platform/engine/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SkyDome.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace skyhop;

namespace {

constexpr float frame = 1.0f / 60.0f;

// A component the renderer ignores, between the drawn ones.
class Marker : public ComponentOf<Marker> {};

// Finds the component by its address, so two of the same type on one object get different names,
// by their position in its component list.
std::string nameOf(const Component& component) {
    const GameObject& object = component.gameObject();
    for (size_t i = 0; i < object.components().size(); ++i)
        if (object.components()[i].get() == &component) return object.name() + "#" + std::to_string(i);
    return object.name() + "#?";
}

// Writes column by column, so the position is in the last four numbers. std::to_string keeps six
// decimals, and smaller differences go unseen.
std::string matrixText(const glm::mat4& m) {
    std::string text;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) text += " " + std::to_string(m[column][row]);
    return text;
}

// Everything a draw list holds, one line an item, in its order.
std::vector<std::string> describe(const DrawList& list) {
    std::vector<std::string> lines;
    for (const auto& item : list.meshes) lines.push_back("mesh " + nameOf(*item.renderer) + matrixText(item.model));
    for (const auto& item : list.sprites) lines.push_back("sprite " + nameOf(*item.sprite) + matrixText(item.model));
    for (const ParticleBurst* burst : list.bursts) lines.push_back("burst " + nameOf(*burst));
    for (const auto& item : list.worldLabels) lines.push_back("label " + nameOf(*item.label) + matrixText(item.model));
    for (const GameObject* object : list.canvas) lines.push_back("canvas " + object->name());
    // The sky and fog lines are written even for an empty list, so a description has at least two
    // lines; the test's check for a case that draws nothing counts on that.
    lines.push_back("sky " + (list.sky ? nameOf(*list.sky) : std::string("none")));
    lines.push_back("fog ends at " + std::to_string(list.lighting.fogEnd));
    return lines;
}

// The list a frame would draw, found the long way: every component of every object of the scene.
std::vector<std::string> describeByFullWalk(const Scene& scene) {
    DrawList list;
    bool lightingFound = false;
    for (const auto& object : scene.objects()) {
        // activeInHierarchy also covers an inactive parent. A queued object is still in the scene
        // until a frame removes it, but must no longer be drawn.
        if (!object->activeInHierarchy() || object->destroyQueued()) continue;
        bool onCanvas = false;
        const TextLabel* label = nullptr;
        for (const auto& component : object->components()) {
            if (!component->enabled) continue;
            const Component* c = component.get();
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
                if (mesh->visible && mesh->mesh) list.meshes.push_back({mesh, object->transform().localToWorld()});
            } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
                if (sprite->visible && sprite->sprite)
                    list.sprites.push_back({sprite, object->transform().localToWorld()});
            } else if (const auto* burst = dynamic_cast<const ParticleBurst*>(c)) {
                if (burst->playing()) list.bursts.push_back(burst);
            } else if (const auto* text = dynamic_cast<const TextLabel*>(c)) {
                // Only remembered here, because a RectTransform further down the component list
                // can still move the object to the canvas. The panels of addEveryKind have their
                // label first for this reason.
                label = text;
            } else if (dynamic_cast<const RectTransform*>(c)) {
                onCanvas = true;
            } else if (const auto* dome = dynamic_cast<const SkyDome*>(c)) {
                // The first enabled dome in scene order wins, and the first enabled Environment
                // below likewise. With a at x 1 listed before b at x 2, the fog ends at 11 and not
                // at 12.
                if (!list.sky) list.sky = dome;
            } else if (const auto* environment = dynamic_cast<const Environment*>(c)) {
                if (!lightingFound) list.lighting = environment->lighting;
                // The lighting has default values and no null to test, so a flag has to tell
                // whether one was found.
                lightingFound = true;
            }
        }
        // An enabled RectTransform puts the object on the canvas whether or not it has a label,
        // and keeps its label out of the world list.
        if (onCanvas)
            list.canvas.push_back(object.get());
        else if (label && !label->text.empty())
            list.worldLabels.push_back({label, object->transform().localToWorld()});
    }
    return describe(list);
}

Lighting fogEndingAt(float distance) {
    Lighting lighting;
    lighting.fogEnd = distance;
    return lighting;
}

// One of each drawn kind, with components the renderer ignores and ones it skips in between.
GameObject& addEveryKind(Scene& scene, const std::string& name, float x, GameObject* parent = nullptr) {
    GameObject& root = scene.createObject(name, "Untagged", parent);
    // x goes into the model matrices and, further down, into the fog distance, so the description
    // tells objects of different calls apart.
    root.transform().setLocalPosition({x, 0.0f, 0.0f});
    root.addComponent<Marker>();
    root.addComponent<MeshRenderer>(Mesh::box(glm::vec3(1.0f)), Material{});
    root.addComponent<MeshRenderer>().visible = true;  // no mesh: not drawn
    root.addComponent<SpriteRenderer>(Sprite::solid(name, glm::vec4(1.0f)), glm::vec2(1.0f));
    root.addComponent<ParticleBurst>();
    root.addComponent<TextLabel>(name + " in the world", 40);
    GameObject& panel = scene.createObject(name + " panel", "Untagged", &root);
    panel.addComponent<TextLabel>(name + " on the canvas", 40);
    panel.addComponent<RectTransform>();
    GameObject& emptyLabel = scene.createObject(name + " empty label", "Untagged", &root);
    emptyLabel.addComponent<TextLabel>();
    GameObject& sky = scene.createObject(name + " sky", "Untagged", &root);
    sky.addComponent<Marker>();
    sky.addComponent<SkyDome>();
    // The fog distance shows whose Environment was taken: 11 for x 1, 12 for x 2.
    sky.addComponent<Environment>(fogEndingAt(10.0f + x));
    return root;
}

struct Case {
    const char* name;
    // Runs inside the scene builder, so before the loaded scene has had a frame.
    std::function<void(Scene&)> build;
    // Run after a frame of the built scene; may change it and run frames of its own.
    std::function<void(Scene&, Engine&)> change;
};

// Gives the first object of that name, active or not. It throws instead of returning null, since
// the callers use the result at once.
GameObject& named(Scene& scene, const std::string& name) {
    for (const auto& object : scene.objects())
        if (object->name() == name) return *object;
    throw std::runtime_error("no object named " + name);
}

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"a scene as built", [](Scene& scene) { addEveryKind(scene, "a", 1.0f); addEveryKind(scene, "b", 2.0f); },
         [](Scene&, Engine&) {}},
        {"components disabled, some enabled again",
         [](Scene& scene) { addEveryKind(scene, "a", 1.0f); addEveryKind(scene, "b", 2.0f); },
         [](Scene& scene, Engine& engine) {
             // The frame below runs with these disabled, so enabling some again has to bring back
             // components that were already left out of a frame.
             for (const char* name : {"a", "a panel", "a sky"})
                 for (const auto& component : named(scene, name).components()) component->enabled = false;
             engine.frame(frame);
             // No frame runs between these two writes and the comparison, so collect has to see
             // the flags as they stand.
             named(scene, "a").components()[1]->enabled = true;
             named(scene, "a sky").components()[2]->enabled = true;
         }},
        {"components disabled before the scene loads",
         [](Scene& scene) {
             GameObject& a = addEveryKind(scene, "a", 1.0f);
             a.components()[1]->enabled = false;
             named(scene, "a sky").components()[1]->enabled = false;
             addEveryKind(scene, "b", 2.0f);
         },
         [](Scene&, Engine&) {}},
        {"a parent deactivated, then a child's sky shown again under another parent",
         [](Scene& scene) { addEveryKind(scene, "a", 1.0f); addEveryKind(scene, "b", 2.0f); },
         [](Scene& scene, Engine& engine) {
             // Takes the panel, the empty label and the sky below it out of the scene's drawing
             // too, although their own flags stay set.
             named(scene, "a").setActive(false);
             engine.frame(frame);
             // The sky was inactive only through its parent, so moving it under the active b shows
             // it again without a setActive call.
             named(scene, "a sky").transform().setParent(&named(scene, "b").transform());
         }},
        {"an object made inactive while built and activated later",
         [](Scene& scene) {
             // Switched off after its components were added but while the builder is still
             // running, so its first frames pass while it is inactive.
             addEveryKind(scene, "a", 1.0f).setActive(false);
             addEveryKind(scene, "b", 2.0f);
         },
         [](Scene& scene, Engine& engine) {
             engine.frame(frame);
             named(scene, "a").setActive(true);
         }},
        {"objects queued for destruction, then gone",
         [](Scene& scene) { addEveryKind(scene, "a", 1.0f); addEveryKind(scene, "b", 2.0f); },
         [](Scene& scene, Engine& engine) {
             scene.destroy(named(scene, "b panel"));
             scene.destroy(named(scene, "a"));
             // Compared here as well, while both objects are queued but still in the scene; the
             // comparison after the change sees them gone.
             EXPECT_EQ(describe([&] { DrawList list; list.collect(scene); return list; }()),
                       describeByFullWalk(scene));
             engine.frame(frame);
         }},
        {"objects built later in kept places",
         [](Scene& scene) {
             // The 20 places come before those of "after". The first ten are filled now and the
             // other ten only in the change, so objects made last must still be listed ahead of
             // "after".
             const long first = scene.reservePlaces(20);
             addEveryKind(scene, "after", 3.0f);
             scene.buildInPlaces(first, 10, [&] { addEveryKind(scene, "kept early", 1.0f); });
         },
         [](Scene& scene, Engine&) {
             // The root is the first object built in its ten places, so its order plus 10 is where
             // the unused half begins.
             const long later = named(scene, "kept early").sceneOrder() + 10;
             scene.buildInPlaces(later, 10, [&] { addEveryKind(scene, "kept late", 2.0f); });
         }},
        {"copies of a prefab and components added after the load",
         [](Scene& scene) { addEveryKind(scene, "a", 1.0f); },
         [](Scene& scene, Engine& engine) {
             GameObject& prefab = scene.createPrefab("prefab");
             prefab.addComponent<MeshRenderer>(Mesh::box(glm::vec3(1.0f)), Material{});
             prefab.addComponent<SkyDome>();
             // glm takes w first, so this quaternion is no rotation at all.
             scene.instantiate(prefab, {5.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
             named(scene, "a").addComponent<SpriteRenderer>(Sprite::solid("late", glm::vec4(1.0f)), glm::vec2(2.0f));
             GameObject& hidden = scene.createObject("hidden");
             hidden.setActive(false);
             // Added while the object is already inactive, so it must stay out of the list.
             hidden.addComponent<MeshRenderer>(Mesh::box(glm::vec3(1.0f)), Material{});
             engine.frame(frame);
             // The new RectTransform is disabled, but the panel stays on the canvas through the
             // enabled one it was built with.
             named(scene, "a panel").addComponent<RectTransform>().enabled = false;
         }},
        {"objects kept across a load",
         [](Scene& scene) {
             addEveryKind(scene, "left behind", 1.0f);
             addEveryKind(scene, "kept", 2.0f).keepAcrossLoads();
         },
         [](Scene&, Engine& engine) {
             // load only asks for the scene; the frame below carries it out. "left behind" then
             // goes, while "kept" has to be listed along with what the new scene built.
             engine.scenes().registerBuilder(2, [](Scene& next, const SceneRequest&) { addEveryKind(next, "new", 3.0f); });
             engine.scenes().load(2);
             engine.frame(frame);
         }},
    };
    return table;
}

}  // namespace

TEST(DrawListTest, TheSceneListOfDrawnComponentsGivesTheListOfAWalkOverEveryComponent) {
    for (const Case& test : cases()) {
        SCOPED_TRACE(test.name);
        // A new engine for each case, so no objects or builders carry over from the case before.
        Engine engine{{}};
        engine.scenes().registerBuilder(1, [&](Scene& scene, const SceneRequest&) { test.build(scene); });
        engine.scenes().load(1);
        // The requested load is carried out in this frame, so there is no built scene to change
        // before it.
        engine.frame(frame);
        test.change(engine.scene(), engine);
        // Asked for after the change, since one case loads another scene.
        const Scene& scene = engine.scene();
        DrawList list;
        list.collect(scene);
        const std::vector<std::string> expected = describeByFullWalk(scene);
        EXPECT_EQ(describe(list), expected);
        EXPECT_GT(expected.size(), 2u) << "the case draws nothing";
    }
}
