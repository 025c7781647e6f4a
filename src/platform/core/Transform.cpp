/*
 * Derives world matrices and rotations on demand from the local pose and the chain of parents, and
 * keeps them until something changes. A local setter stores its value, drops the kept values here
 * and below, then tells the watchers in the subtree. Turns made while nobody watches are only
 * counted, so code that reads localRotation_ directly must settle them first. World setters
 * convert through the parent and end in the local setters. Parent links and watcher counts change
 * together, so that each count stays the total of its subtree.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace skyhop {

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // From (0,0,0) toward (10,0,0), a maxDistance of 3 gives (3,0,0) and one of 12 gives the
    // target. The zero test prevents a division by zero when maxDistance is negative.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistance;
}

glm::quat eulerToQuat(glm::vec3 degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    const glm::quat aboutX = glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    const glm::quat aboutY = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
    const glm::quat aboutZ = glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    return aboutY * aboutX * aboutZ;
}

glm::vec3 quatToEuler(glm::quat q) {
    // Inverse of eulerToQuat (rotation matrix R = Ry * Rx * Rz).
    const glm::mat3 r = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the element just past 1, where asin would give NaN.
    const float sinX = std::clamp(-r[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(r[2][0], r[2][2]);
        z = std::atan2(r[0][1], r[1][1]);
    } else {
        // Near x = 90 or -90 degrees, y and z turn about the same axis and only their combination
        // can be read, so y carries it and z is 0. At x 90, y 50 with z 20 comes back as y 30.
        y = std::atan2(-r[0][2], r[0][0]);
        z = 0.0f;
    }
    // asin and atan2 also give negative angles; -90 becomes 270.
    auto wrap = [](float degrees) { return degrees < 0.0f ? degrees + 360.0f : degrees; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

// The children live on as roots: their local values now count as world values, so what they
// derived through this parent is dropped.
Transform::~Transform() {
    detachFromParent();
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        child->forgetWorldPose();
    }
}

void Transform::setLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    changed();
}

void Transform::setLocalRotation(glm::quat rotation) {
    // The new rotation replaces the old one, so turns still counted on the old must not be applied
    // to it.
    pendingTurns_ = 0;
    localRotation_ = glm::normalize(rotation);
    changed();
}

void Transform::setLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    changed();
}

void Transform::changed() {
    forgetWorldPose();
    moved();
}

void Transform::forgetDerived() {
    derived_ = 0;
    for (Transform* child : children_) child->forgetWorldPose();
}

void Transform::moved() {
    if (watchersBelow_ == 0) return;
    if (watcher_) watcher_->transformMoved(*this);
    for (Transform* child : children_) child->moved();
}

void Transform::setWatcher(TransformWatcher* watcher) {
    // Gives 1 for a first watcher, -1 when it is removed, and 0 when one replaces another.
    countWatchers((watcher ? 1 : 0) - (watcher_ ? 1 : 0));
    watcher_ = watcher;
}

void Transform::countWatchers(int change) {
    for (Transform* at = this; at && change != 0; at = at->parent_) at->watchersBelow_ += change;
}

glm::mat4 Transform::localToWorld() const {
    if (derived_ & worldMatrix) return world_;
    settleTurns();
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    derived_ |= worldMatrix;
    return world_;
}

glm::mat4 Transform::worldToLocal() const {
    if (derived_ & worldInverse) return worldInverse_;
    worldInverse_ = glm::inverse(localToWorld());
    derived_ |= worldInverse;
    return worldInverse_;
}

// Needs a parent. This object's own rotation does not affect its position, so its counted turns
// stay unmade.
glm::vec3 Transform::positionUnderParent() const {
    return glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f));
}

glm::quat Transform::rotation() const {
    if (derived_ & worldRotation) return worldRotation_;
    settleTurns();
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    derived_ |= worldRotation;
    return worldRotation_;
}

void Transform::setPosition(glm::vec3 position) {
    // Under an unturned, unscaled parent at (10,0,0), world (12,0,0) is stored as local (2,0,0).
    setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(position, 1.0f)) : position);
}

void Transform::setRotation(glm::quat rotation) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(glm::vec3 degrees) { setRotation(eulerToQuat(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation()); }
void Transform::setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }
void Transform::rotate(glm::vec3 degrees) { turnBy(eulerToQuat(degrees)); }
void Transform::turnOrCount(glm::quat turn) {
    if (watchersBelow_ != 0) {
        setLocalRotation(localRotation() * turn);
        return;
    }
    // Only one turn value is stored, so a different turn first settles those counted before it.
    if (pendingTurns_ > 0 && turn != pendingTurn_) settleTurns();
    pendingTurn_ = turn;
    ++pendingTurns_;
    forgetWorldPose();
}

void Transform::makeCountedTurns() const {
    // Normalizes after each turn, as setLocalRotation does, so the result matches turns made at
    // once.
    for (; pendingTurns_ > 0; --pendingTurns_) localRotation_ = glm::normalize(localRotation_ * pendingTurn_);
}

void Transform::translate(glm::vec3 distance) { setPosition(position() + rotation() * distance); }

void Transform::moveToward(glm::vec3 target, float maxDistance) {
    setPosition(moveTowards(position(), target, maxDistance));
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

// The active state and the world pose are read while the old parent is still linked. Local scale
// is left as it is, so the world size can change under a scaled parent.
void Transform::setParent(Transform* parent, bool keepWorldPose) {
    const bool wasActive = owner_->activeInHierarchy();
    // Read only when kept: a doomed object leaving its parent makes no counted turns.
    const glm::vec3 worldPosition = keepWorldPose ? position() : glm::vec3(0.0f);
    const glm::quat worldRotation = keepWorldPose ? rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    detachFromParent();
    parent_ = parent;
    forgetWorldPose();
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->countWatchers(watchersBelow_);
    }
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
    }
    moved();
    // Under an inactive parent the object is inactive too; a doomed object only leaves its parent.
    if (!owner_->destroyQueued()) owner_->activeChanged(wasActive);
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Takes this subtree's watchers off the old chain of parents; setParent adds them to the new
    // one.
    parent_->countWatchers(-watchersBelow_);
    parent_ = nullptr;
}

}  // namespace skyhop
