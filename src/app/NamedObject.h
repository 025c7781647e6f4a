#pragma once

#include "platform/core/GameObject.h"

#include <string>
#include <vector>

namespace skyhop {

class Engine;

// What Scene::find gives for one name, for the bot's looks every few frames: the objects of that
// name are listed once a scene load, and a look asks only them whether they are shown. For what a
// scene builds with itself and shows or hides, as the run pages and the lesson's buttons.
class NamedObject {
public:
    NamedObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

    // The first active object of that name in scene order, or null.
    GameObject* find();

private:
    Engine* engine_;
    std::string name_;
    int listedAtLoad_ = -1;
    std::vector<ObjectRef> objects_;
};

}  // namespace skyhop
