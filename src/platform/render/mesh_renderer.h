// Draws one built-in mesh with a material at its object's transform. Models
// are trees of objects, each with its own MeshRenderer; children move with
// their parent.
#pragma once

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/primitive_mesh.h"

#include <vector>

class MeshRenderer : public Component {
public:
    // Scene fields.
    MeshKind mesh = MeshKind::Box;
    Material material;

    // Every enabled renderer on an active object, for the render queue.
    static const std::vector<MeshRenderer*>& all();

    // World bounding sphere, refreshed when the transform moved.
    struct WorldBounds {
        Vec3 center{0, 0, 0};
        float radius = 0;
    };
    const WorldBounds& worldBounds() const;
    // Inverse-transpose of the world rotation-scale part, for lighting under non-uniform scale.
    const glm::mat3& normalMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    void refresh() const;

    int listIndex_ = -1;
    mutable unsigned cachedVersion_ = ~0u;
    mutable MeshKind cachedMesh_ = MeshKind::Box;
    mutable WorldBounds bounds_;
    mutable glm::mat3 normalMatrix_{1.0f};
};
