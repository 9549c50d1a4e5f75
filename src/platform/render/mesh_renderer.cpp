#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"

#include <cmath>

namespace {
std::vector<MeshRenderer*>& renderers()
{
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

LONGSHOT_ENUM_NAMES(MeshKind, {{"box", 0}, {"sphere", 1}, {"capsule", 2}, {"cylinder", 3}, {"plane", 4}, {"quad", 5}});

const std::vector<MeshRenderer*>& MeshRenderer::all() { return renderers(); }

void MeshRenderer::OnEnable()
{
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<int>(renderers().size());
    renderers().push_back(this);
}

void MeshRenderer::OnDisable()
{
    if (listIndex_ < 0) return;
    // Swap-remove keeps enabling and disabling O(1) with thousands of renderers.
    auto& list = renderers();
    MeshRenderer* last = list.back();
    list[static_cast<std::size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    listIndex_ = -1;
}

MeshRenderer::~MeshRenderer() { OnDisable(); }

void MeshRenderer::refresh() const
{
    const Transform& t = transform();
    if (t.version() == cachedVersion_ && mesh == cachedMesh_) return;
    cachedVersion_ = t.version();
    cachedMesh_ = mesh;
    const Mat4& m = t.localToWorld();
    const glm::mat3 linear(m);
    // A zero scale would give a singular matrix; its normals do not matter then.
    normalMatrix_ = std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    const Vec3 h = PrimitiveMesh::halfExtents(mesh);
    // Each box corner maps to at most |M h| with the signs folded in: a tight enough sphere.
    const Vec3 extent = glm::abs(linear[0]) * h.x + glm::abs(linear[1]) * h.y + glm::abs(linear[2]) * h.z;
    bounds_.center = Vec3(m[3]);
    bounds_.radius = glm::length(extent);
}

const MeshRenderer::WorldBounds& MeshRenderer::worldBounds() const
{
    refresh();
    return bounds_;
}

const glm::mat3& MeshRenderer::normalMatrix() const
{
    refresh();
    return normalMatrix_;
}

LONGSHOT_COMPONENT(MeshRenderer)
{
    r.field("mesh", &MeshRenderer::mesh);
    r.field("material", &MeshRenderer::material);
}
