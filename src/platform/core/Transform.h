#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace skyhop {

class GameObject;
class Transform;

// Told when a watched transform moves, or a parent of it does (the physics layer watches the
// objects it mirrors, so that those at rest cost nothing).
class TransformWatcher {
public:
    virtual void transformMoved(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

// Where an object is: position, rotation and scale relative to its parent, and the parent and
// children links of the object hierarchy. World values are derived from the chain of parents.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& gameObject() const { return *owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const {
        settleTurns();
        return localRotation_;
    }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(glm::vec3 position);
    void setLocalRotation(glm::quat rotation);
    void setLocalScale(glm::vec3 scale);

    glm::vec3 position() const { return parent_ ? positionUnderParent() : localPosition_; }
    glm::quat rotation() const;
    void setPosition(glm::vec3 position);
    void setRotation(glm::quat rotation);

    // Euler angles in degrees, applied about z, then x, then y.
    glm::vec3 eulerAngles() const;
    void setEulerAngles(glm::vec3 degrees);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);
    // Turns the object about its own axes by the given Euler angles in degrees.
    void rotate(glm::vec3 degrees);
    // The same for a turn made once by eulerToQuat, for objects that turn by it every frame.
    // Where no one watches, the turns are counted and made when the rotation is next read, one by
    // one as they came: a spinning model that nothing draws (a headless game) costs no turning.
    void turnBy(glm::quat turn) {
        if (watchersBelow_ == 0 && pendingTurns_ > 0 && turn == pendingTurn_) {
            ++pendingTurns_;
            forgetWorldPose();
        } else {
            turnOrCount(turn);
        }
    }

    // Moves the object by distance measured along its own axes.
    void translate(glm::vec3 distance);
    // Moves the object toward target (world space) by at most maxDistance.
    void moveToward(glm::vec3 target, float maxDistance);

    glm::vec3 forward() const;
    glm::vec3 up() const;
    glm::vec3 right() const;

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Attaches this transform to parent (or detaches it with nullptr), keeping the world pose
    // when keepWorldPose is set and the local values otherwise.
    void setParent(Transform* parent, bool keepWorldPose = false);

    // One watcher at most; null stops watching.
    void setWatcher(TransformWatcher* watcher);

private:
    glm::vec3 positionUnderParent() const;
    void detachFromParent();
    // The local pose or the parent changed: the world pose is derived again, and the watchers told.
    void changed();
    // Tells the watchers of this transform and of every child below it.
    void moved();
    // Drops the world values derived here and below. A transform that holds none has children
    // that hold none either, as each is derived from its parent's, so the walk stops there.
    void forgetWorldPose() {
        if (derived_ != 0) forgetDerived();
    }
    void forgetDerived();
    // Adds to the count of watchers at and below this transform, and of each parent above it.
    void countWatchers(int change);
    void turnOrCount(glm::quat turn);
    // Makes the turns turnBy counted, in order, each as turnBy would have made it.
    void settleTurns() const {
        if (pendingTurns_ > 0) makeCountedTurns();
    }
    void makeCountedTurns() const;

    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    // Mutable for the counted turns, made as the rotation is read.
    mutable glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable int pendingTurns_ = 0;
    glm::quat pendingTurn_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformWatcher* watcher_ = nullptr;
    // Watchers here and below: a move where there are none tells nobody, without a walk.
    int watchersBelow_ = 0;

    // World values kept from their last reading, each computed as before from the parent's, so
    // they read the same to the bit; derived_ says which of them hold.
    enum Derived : unsigned { worldMatrix = 1, worldInverse = 2, worldRotation = 4 };
    mutable unsigned derived_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 worldInverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Moves current toward target by at most maxDistance; lands exactly on target when within reach.
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);

// Quaternion from Euler angles in degrees, applied about z, then x, then y.
glm::quat eulerToQuat(glm::vec3 degrees);
glm::vec3 quatToEuler(glm::quat rotation);

}  // namespace skyhop
