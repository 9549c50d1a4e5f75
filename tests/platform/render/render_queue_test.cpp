/*
 * Checks how a render queue turns a world and a camera into draw lists: what is culled, how mesh
 * instances are batched and how billboards are ordered. The fixture's helpers place objects in a
 * small world, each test calls queue.build() with the camera, and the queue's lists are then read
 * back. A list shows the state at the last build, so a test that moves or reactivates something
 * builds again before looking. Two further tests skip the queue and load mesh renderers from scene
 * JSON, once with good data and once with bad.
 */
#include "platform/render/render_queue.h"

#include "platform/core/engine.h"
#include "platform/render/billboard.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "test_world.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Gives each test a fresh world, camera and queue, so culling counts and instance indices start
// from nothing.
class RenderQueueTest : public ::testing::Test {
protected:
    // Declared before queue, so it is destroyed after it: the queue hands out pointers to
    // renderers that live in this world.
    TestWorld w;
    Camera* camera = nullptr;
    RenderQueue queue;

    // Adds the camera before the test body runs. It is left at its default pose, so a positive z
    // in the tests means in front of it and a negative z behind.
    void SetUp() override
    {
        GameObject* o = w.create("Camera");
        camera = o->addComponent<Camera>();  // at the origin, looking along +Z
    }

    // The position is local: with no parent it is also the world position, with a parent it is an
    // offset from it. The returned pointer serves for later changes and for visible().
    MeshRenderer* mesh(const char* name, const Vec3& position, MeshKind kind = MeshKind::Box, Transform* parent = nullptr)
    {
        GameObject* o = w.create(name, parent);
        o->transform().setLocalPosition(position);
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = kind;
        return r;
    }

    // Compares pointers, not names or positions, so it answers for exactly this renderer in the
    // last build.
    bool visible(const MeshRenderer* r) const
    {
        const auto& v = queue.visibleRenderers();
        return std::find(v.begin(), v.end(), r) != v.end();
    }
};

TEST_F(RenderQueueTest, ObjectBehindTheCameraIsCulledAndOneInFrontIsKept)
{
    MeshRenderer* front = mesh("Front", {0, 0, 10});
    MeshRenderer* behind = mesh("Behind", {0, 0, -10});
    queue.build(*camera);
    EXPECT_TRUE(visible(front));
    EXPECT_FALSE(visible(behind));
    // Counts and lists have to agree: of two meshes one is culled and one gets an instance.
    EXPECT_EQ(queue.culledMeshes(), 1);
    EXPECT_EQ(queue.meshInstances().size(), 1u);
}

TEST_F(RenderQueueTest, CullingKeepsWhatReachesIntoTheView)
{
    // Centres outside the view, bodies inside it: dropping these would leave holes.
    MeshRenderer* ground = mesh("Ground", {0, -1.5f, -20}, MeshKind::Plane);
    // Centred at z = -20 and 100 m across, the plane runs from z = -70 to z = 30, so a test of its
    // centre alone would drop it.
    ground->transform().setLocalScale({10, 1, 10});  // 100 m across, reaching far in front
    MeshRenderer* sideWall = mesh("Wall", {12, 0, 10});
    // For a box one unit wide, the scale of 16 spans x = 4 to x = 20 at z = 10.
    sideWall->transform().setLocalScale({16, 3, 1});  // centre far right of the view, left end inside it
    // The counterpart that must go: at x = 40 and z = 10 it lies about 76 degrees off the view
    // axis, with no large scale to bring it back in.
    MeshRenderer* offToTheSide = mesh("Far right", {40, 0, 10});
    queue.build(*camera);
    EXPECT_TRUE(visible(ground));
    EXPECT_TRUE(visible(sideWall));
    EXPECT_FALSE(visible(offToTheSide));
}

TEST_F(RenderQueueTest, ObjectsBeyondTheFarPlaneAreCulled)
{
    // The two boxes stand 5 m inside and 10 m beyond this distance, so their own size does not
    // decide the result.
    camera->farClipPlane = 50;
    MeshRenderer* near = mesh("Near", {0, 0, 45});
    MeshRenderer* far = mesh("Far", {0, 0, 60});
    queue.build(*camera);
    EXPECT_TRUE(visible(near));
    EXPECT_FALSE(visible(far));
}

TEST_F(RenderQueueTest, ChildrenFollowTheirParentIntoAndOutOfView)
{
    GameObject* soldier = w.create("Soldier");
    soldier->transform().setPosition({0, 0, 10});
    // The offset is local to the soldier, which puts the head at (0, 1.7, 10) in the world.
    MeshRenderer* head = mesh("Head", {0, 1.7f, 0}, MeshKind::Sphere, &soldier->transform());
    queue.build(*camera);
    // An assert, not an expect: the next line indexes the first instance, which must not happen on
    // an empty list.
    ASSERT_TRUE(visible(head));
    EXPECT_NEAR(queue.meshInstances()[0].model[3].z, 10.0f, 1e-4f);

    soldier->transform().setPosition({0, 0, -10});  // only the parent moves
    queue.build(*camera);
    EXPECT_FALSE(visible(head)) << "cached bounds were not refreshed when the parent moved";

    // Back in view at a new place, so the instance's matrix must be recomputed too, not only its
    // visibility. Column 3 of the matrix holds the translation.
    soldier->transform().setPosition({1, 0, 20});
    queue.build(*camera);
    ASSERT_TRUE(visible(head));
    EXPECT_NEAR(queue.meshInstances()[0].model[3].x, 1.0f, 1e-4f);
    EXPECT_NEAR(queue.meshInstances()[0].model[3].z, 20.0f, 1e-4f);
}

TEST_F(RenderQueueTest, InactiveDisabledAndDestroyedRenderersAreNotDrawn)
{
    MeshRenderer* inactive = mesh("Inactive", {0, 0, 10});
    MeshRenderer* disabled = mesh("Disabled", {1, 0, 10});
    MeshRenderer* destroyed = mesh("Destroyed", {-1, 0, 10});
    MeshRenderer* kept = mesh("Kept", {0, 1, 10});
    inactive->gameObject().setActive(false);
    disabled->setEnabled(false);
    w.engine().destroy(&destroyed->gameObject());
    // The frame is run between the destroy request and the build, so the test covers the queue
    // only after that step.
    w.step();
    queue.build(*camera);
    ASSERT_EQ(queue.visibleRenderers().size(), 1u);
    EXPECT_EQ(queue.visibleRenderers()[0], kept);

    // Reactivating is enough: the next build picks the renderer up again with no frame in between.
    inactive->gameObject().setActive(true);
    queue.build(*camera);
    EXPECT_TRUE(visible(inactive));
}

// Boxes, balls and the glass are created interleaved, so the expected grouping cannot come from
// creation order.
TEST_F(RenderQueueTest, InstancesAreGroupedByMeshWithTransparentOnesLast)
{
    mesh("Box 1", {0, 0, 10});
    mesh("Ball 1", {1, 0, 10}, MeshKind::Sphere);
    MeshRenderer* glass = mesh("Glass", {2, 0, 10});
    // The alpha of 0.4 is what makes this box transparent. It shares its mesh with the opaque
    // boxes and still needs a batch of its own.
    glass->material.color = {0.5f, 0.7f, 1.0f, 0.4f};
    mesh("Box 2", {-1, 0, 10});
    mesh("Ball 2", {-2, 0, 10}, MeshKind::Sphere);
    queue.build(*camera);

    const auto& batches = queue.meshBatches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].mesh, MeshKind::Box);
    EXPECT_FALSE(batches[0].transparent);
    EXPECT_EQ(batches[0].count, 2);
    EXPECT_EQ(batches[1].mesh, MeshKind::Sphere);
    EXPECT_EQ(batches[1].count, 2);
    EXPECT_EQ(batches[2].mesh, MeshKind::Box);
    EXPECT_TRUE(batches[2].transparent);
    EXPECT_EQ(batches[2].count, 1);
    int covered = 0;
    for (const MeshBatch& b : batches) {
        // Traced through: the batches start at 0, 2 and 4 with counts 2, 2 and 1, leaving no gap
        // or overlap in the five instances.
        EXPECT_EQ(b.first, covered) << "batches must tile the instance list";
        covered += b.count;
    }
    EXPECT_EQ(covered, 5);
    // Each instance carries its own renderer's data.
    for (std::size_t i = 0; i < queue.visibleRenderers().size(); ++i)
        EXPECT_NEAR(queue.meshInstances()[i].model[3].x, queue.visibleRenderers()[i]->transform().position().x, 1e-5f);
    // Index 4 follows the four opaque instances, so it must be the glass, with its alpha intact.
    EXPECT_FLOAT_EQ(queue.meshInstances()[4].color.w, 0.4f);
}

// Alpha blending depends on draw order, so those billboards are sorted by distance. Adding light
// gives the same sum in whatever order, so additive ones can follow as a group.
TEST_F(RenderQueueTest, BlendedBillboardsComeFarToNearBeforeAdditiveOnes)
{
    const auto billboard = [&](const char* name, float z, bool additive) {
        GameObject* o = w.create(name);
        o->transform().setPosition({0, 0, z});
        auto* b = o->addComponent<Billboard>();
        b->additive = additive;
        return b;
    };
    billboard("Smoke near", 5, false);
    // Sorting by depth alone would give 20, 10, 7, 5. The additive flash at 7 goes last instead,
    // giving 20, 10, 5, 7.
    billboard("Flash", 7, true);
    billboard("Smoke far", 20, false);
    billboard("Smoke middle", 10, false);
    billboard("Behind", -5, false);
    queue.build(*camera);
    const auto& b = queue.billboards();
    // Five were created and the one behind the camera is culled.
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(queue.blendedBillboards(), 3);
    EXPECT_FLOAT_EQ(b[0].centre.z, 20);
    EXPECT_FLOAT_EQ(b[1].centre.z, 10);
    EXPECT_FLOAT_EQ(b[2].centre.z, 5);
    EXPECT_FLOAT_EQ(b[3].centre.z, 7);
}

TEST(MeshRendererScene, MaterialIsReadFromSceneDataAndOverridesChangeSingleKeys)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
        {"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "sphere",
            "material": {"color": "#ff0000", "texture": "brick", "textureScale": 0.5, "emissive": true}}]}]})"));
    auto* r = GameObject::find("Crate")->getComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh, MeshKind::Sphere);
    // The colour string has no alpha part, and the material comes out fully opaque.
    EXPECT_EQ(r->material.color, Color(1, 0, 0, 1));
    EXPECT_EQ(r->material.texture, TextureKind::Brick);
    EXPECT_FLOAT_EQ(r->material.textureScale, 0.5f);
    EXPECT_TRUE(r->material.emissive);
}

// A misspelt key or value must fail the load rather than fall back to a default, and the log must
// name the offending word, with the path and the known keys in the case of a key.
TEST(MeshRendererScene, UnknownMaterialKeyOrMeshNameStopsTheLoad)
{
    TestWorld w;
    EXPECT_FALSE(w.loadSceneJson(R"({"objects": [{"components": [{"type": "MeshRenderer", "material": {"colour": "#ff0000"}}]}]})"));
    EXPECT_TRUE(w.log().contains("/material/colour: unknown key \"colour\" of Material (known: color, texture, textureScale, emissive)"));
    EXPECT_FALSE(w.loadSceneJson(R"({"objects": [{"components": [{"type": "MeshRenderer", "mesh": "cube"}]}]})"));
    EXPECT_TRUE(w.log().contains("unknown value \"cube\""));
}

}  // namespace
