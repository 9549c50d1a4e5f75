// Transform: position, rotation and scale of a game object relative to its
// parent, with the world values cached and refreshed only when something
// above them moved.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <cstdint>
#include <vector>

class Transform : public Component {
public:
    Transform();

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    Transform* find(std::string_view childPath) const;  // "Arm/Hand"; inactive children too
    // The first of this object's descendants with that name, depth first; inactive ones too.
    Transform* findDescendant(std::string_view name) const;
    Transform& root();

    // worldPositionStays keeps the world layout; false keeps the local values.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    bool isChildOf(const Transform& other) const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(math::fromEuler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return math::toEuler(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees) { setRotation(math::fromEuler(degrees)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }

    void translate(const Vec3& delta, bool worldSpace = false);
    void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = math::kUp);
    void lookAt(const Transform& target, const Vec3& worldUp = math::kUp) { lookAt(target.position(), worldUp); }

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const;        // rotation only
    Vec3 inverseTransformDirection(const Vec3& world) const;
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;

    // Bumps whenever the world values may have changed; renderers and physics
    // compare it to skip unchanged objects.
    unsigned version() const { return version_; }
    // Counts every change to any transform; services that mirror transforms
    // (physics) skip a second look when nothing moved since their last one.
    static std::uint64_t changeCount() { return s_changes_; }

private:
    friend class Engine;
    void markDirty();
    void refresh() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable Mat4 world_{1.0f};
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    unsigned version_ = 0;
    static inline std::uint64_t s_changes_ = 0;
};
