/*
 * Builds the primitive meshes on the CPU and checks their geometry with vector maths, without a
 * renderer. A parameterised fixture repeats the winding and bounds tests for each entry of the
 * mesh table, and a separate test pins the direction of the flat meshes.
 */
#include "platform/render/primitive_mesh.h"

#include <gtest/gtest.h>

namespace {

struct MeshCase {
    const char* name;
    MeshKind kind;
};

// A new mesh kind is tested only once it is listed here. The name becomes part of the test name,
// so it must be unique and use only letters, digits or underscores.
const MeshCase kMeshes[] = {
    {"Box", MeshKind::Box},         {"Sphere", MeshKind::Sphere}, {"Capsule", MeshKind::Capsule},
    {"Cylinder", MeshKind::Cylinder}, {"Plane", MeshKind::Plane}, {"Quad", MeshKind::Quad},
};

class PrimitiveMeshTest : public ::testing::TestWithParam<MeshCase> {};

// Back-face culling drops triangles wound the wrong way: every face would
// vanish from the side it is meant to be seen from.
TEST_P(PrimitiveMeshTest, TrianglesWindCounterClockwiseAroundTheirOutwardNormals)
{
    const MeshData m = PrimitiveMesh::build(GetParam().kind);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        // at() throws on an index past the vertex list, so a bad index fails the test instead of
        // reading stray memory.
        const MeshVertex& a = m.vertices.at(m.indices[i]);
        const MeshVertex& b = m.vertices.at(m.indices[i + 1]);
        const MeshVertex& c = m.vertices.at(m.indices[i + 2]);
        // Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1). The length is twice the triangle's area,
        // so zero means a collapsed triangle.
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " faces inwards";
    }
}

TEST_P(PrimitiveMeshTest, VerticesStayInsideTheCullingBoundsAndNormalsAreUnit)
{
    const MeshData m = PrimitiveMesh::build(GetParam().kind);
    const Vec3 h = PrimitiveMesh::halfExtents(GetParam().kind);
    Vec3 reach{0, 0, 0};
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        reach = glm::max(reach, glm::abs(v.position));
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_LE(reach[axis], h[axis] + 1e-5f) << "axis " << axis << " pokes out of the bounds";
        // The bounds may exceed the mesh by at most 0.02, so a half extent of 0.5 needs a reach of
        // at least 0.48.
        EXPECT_GE(reach[axis], h[axis] - 0.02f) << "axis " << axis << " bounds are loose";
    }
}

INSTANTIATE_TEST_SUITE_P(Meshes, PrimitiveMeshTest, ::testing::ValuesIn(kMeshes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PrimitiveMesh, FlatMeshesFaceTheirDocumentedWay)
{
    for (const MeshVertex& v : PrimitiveMesh::build(MeshKind::Plane).vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
    for (const MeshVertex& v : PrimitiveMesh::build(MeshKind::Quad).vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

}  // namespace
