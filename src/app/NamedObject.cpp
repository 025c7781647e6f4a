/*
 * Looks a name up in a list rebuilt when the engine's scene load count changes, so an object
 * created or given the name later in the same scene is not found.
 */
#include "app/NamedObject.h"

#include "platform/engine/Engine.h"

namespace skyhop {

GameObject* NamedObject::find() {
    if (listedAtLoad_ != engine_->scenes().loadCount()) {
        listedAtLoad_ = engine_->scenes().loadCount();
        objects_.clear();
        for (const auto& object : engine_->scene().objects())
            if (object->name() == name_) objects_.emplace_back(object.get());
    }
    for (const ObjectRef& object : objects_)
        if (GameObject* alive = object.get(); alive && alive->activeInHierarchy()) return alive;
    return nullptr;
}

}  // namespace skyhop
