/*
 * Supplies a mesh collider's triangles, preferring those set from code over the named primitive.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/data/component_registration.h"

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices)
{
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = std::move(vertices);
    m->indices = std::move(indices);
    // A new object is made on each call, so hasShape() reports a change even when the triangles
    // are equal.
    own_ = std::move(m);
}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> triangles) { own_ = std::move(triangles); }

std::shared_ptr<const TriangleMesh> MeshCollider::triangles() const
{
    // Passing a null pointer to setMesh() therefore brings back the primitive.
    return own_ ? own_ : TriangleMesh::primitive(mesh);
}

bool MeshCollider::hasShape(const ColliderShape& s) const
{
    if (own_) return s.mesh == own_;
    // Compares pointers, not triangles, so primitive() must return the same object for the same
    // name, or the collider would look changed at each sync.
    return s.mesh == TriangleMesh::primitive(mesh);
}

ColliderShape MeshCollider::localShape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = triangles();
    return s;
}

LONGSHOT_COMPONENT(MeshCollider)
{
    r.inherit<Collider>();
    r.field("mesh", &MeshCollider::mesh);
}
