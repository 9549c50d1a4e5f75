/*
 * Builds both named primitives on the first lookup, whatever name it asks for, and hands out the
 * same shared meshes from then on.
 */
#include "platform/physics/triangle_mesh.h"

namespace {

std::shared_ptr<const TriangleMesh> makeBox()
{
    auto mesh = std::make_shared<TriangleMesh>();
    // Bit 0 of i picks the X side, bit 1 Y and bit 2 Z, so corner 5 is (0.5, -0.5, 0.5). The index
    // triples below depend on this numbering.
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    // Two triangles a face, wound so the normal points out of the cube.
    mesh->indices = {0, 4, 6, 0, 6, 2,   // -X
                     1, 3, 7, 1, 7, 5,   // +X
                     0, 1, 5, 0, 5, 4,   // -Y
                     2, 6, 7, 2, 7, 3,   // +Y
                     0, 2, 3, 0, 3, 1,   // -Z
                     4, 5, 7, 4, 7, 6};  // +Z
    return mesh;
}

std::shared_ptr<const TriangleMesh> makePlane()
{
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // For 0, 3, 2 the edges are (0, 0, 10) and (10, 0, 10); their cross product (0, 100, 0) points
    // up.
    mesh->indices = {0, 3, 2, 0, 2, 1};
    return mesh;
}

}  // namespace

std::shared_ptr<const TriangleMesh> TriangleMesh::primitive(std::string_view name)
{
    static const std::shared_ptr<const TriangleMesh> box = makeBox();
    static const std::shared_ptr<const TriangleMesh> plane = makePlane();
    if (name == "box") return box;
    if (name == "plane") return plane;
    return nullptr;
}
