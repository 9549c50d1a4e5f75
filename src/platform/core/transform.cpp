/*
 * Maintains a tree of transforms where the local values are the source and the world matrix,
 * position and rotation are caches. Setters change local values and mark the whole subtree dirty;
 * the next world read brings the parent up to date first, then recomputes its own cache. World
 * setters convert through the parent into local values and so follow the same path. Reparenting
 * also tells the engine when the move switches the object on or off.
 */
#include "platform/core/transform.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

Transform::Transform() { frameCalls_ = 0; }

Transform* Transform::child(int index) const
{
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Walks one path part per round, taking the first child with that name and never backtracking to a
// later namesake. An empty path returns this transform, and "Arm/" finds the same node as "Arm".
Transform* Transform::find(std::string_view path) const
{
    const Transform* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : node->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

// Each child's whole subtree is searched before its next sibling, so a deep match under the first
// child beats a direct second child.
Transform* Transform::findDescendant(std::string_view name) const
{
    for (Transform* c : children_) {
        if (c->gameObject().name == name) return c;
        if (Transform* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

Transform& Transform::root()
{
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Counts a transform as a child of itself, which lets setParent refuse itself as parent with the
// same test.
bool Transform::isChildOf(const Transform& other) const
{
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(*this)) return;  // would make a loop

    // World values and the active state depend on the current parent, so they must be read before
    // the links change.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    GameObject& self = gameObject();
    const bool wasActive = self.activeInHierarchy();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);

    if (worldPositionStays) {
        if (parent_) {
            // World is parent times local, so local is the parent's inverse times world. A parent
            // and object both turned 90 degrees about the same axis give an identity local
            // rotation.
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            localPosition_ = parent_->inverseTransformPoint(worldPos);
            const Vec3 ps = parent_->lossyScale();
            // World scale 3 under parent scale 2 becomes 1.5. An axis the parent flattens to 0
            // gets 0 instead of a division by zero.
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    markDirty();

    // Moving under an inactive parent switches the object off, and back.
    if (self.constructed_ && Engine::current()) {
        const bool parentActive = parent_ ? parent_->gameObject().activeInHierarchy() : true;
        const bool nowActive = self.activeSelf() && parentActive;
        if (wasActive && !nowActive) Engine::get().deactivateHierarchy(self);
        else if (!wasActive && nowActive) Engine::get().activateHierarchy(self);
    }
}

void Transform::setLocalPosition(const Vec3& p)
{
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const Quat& q)
{
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(const Vec3& s)
{
    localScale_ = s;
    markDirty();
}

// Goes through the whole subtree even when already dirty, because each version must rise. Moving
// an object with three descendants adds 4 to the global count.
void Transform::markDirty()
{
    // Children are already dirty when we are, unless something refreshed them since.
    ++version_;
    ++s_changes_;
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

void Transform::refresh() const
{
    if (!dirty_) return;
    // Applied right to left: scale, then rotation, then translation.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        // Composed from quaternions rather than taken from the matrix, which also carries scale.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    worldPosition_ = Vec3(world_[3]);
    dirty_ = false;
}

const Mat4& Transform::localToWorld() const
{
    refresh();
    return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const
{
    refresh();
    return worldPosition_;
}

Quat Transform::rotation() const
{
    refresh();
    return worldRotation_;
}

// Multiplies local scales axis by axis up the chain and ignores rotation, so under a turned,
// unevenly scaled parent it only approximates the matrix.
Vec3 Transform::lossyScale() const
{
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

void Transform::setPosition(const Vec3& p)
{
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markDirty();
}

void Transform::setRotation(const Quat& q)
{
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    markDirty();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q)
{
    setPosition(p);
    setRotation(q);
}

void Transform::translate(const Vec3& delta, bool worldSpace)
{
    // A local delta is turned but not scaled: one unit forward moves one world unit whatever the
    // object's scale.
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace)
{
    const Quat q = math::fromEuler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace) setRotation(q * rotation());
    else setLocalRotation(localRotation_ * q);
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp)
{
    const Vec3 dir = worldTarget - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(math::lookRotation(dir, worldUp));
}

// The fourth component 1 makes the translation count; the direction versions below use rotation
// alone and keep the length.
Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }
Vec3 Transform::inverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }
Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }
Vec3 Transform::inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
