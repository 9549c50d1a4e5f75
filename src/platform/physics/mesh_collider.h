// A static triangle-mesh collider: level geometry. The triangles come from
// code (setMesh) or, in scene files, from a built-in primitive named by
// `mesh` ("box", "plane"). A mesh on a moving rigidbody is not supported;
// such a collider stays static where it was placed.
#pragma once

#include "platform/physics/collider.h"

#include <memory>
#include <string>
#include <vector>

class MeshCollider : public Collider {
public:
    std::string mesh;  // scene field: a primitive name, used while no mesh was set from code

    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    void setMesh(std::shared_ptr<const TriangleMesh> triangles);
    // The triangles in use (set from code, else the named primitive); may be null.
    std::shared_ptr<const TriangleMesh> triangles() const;

    ColliderShape localShape() const override;
    bool hasShape(const ColliderShape& s) const override;

private:
    std::shared_ptr<const TriangleMesh> own_;
};
