// Hit feedback on the real HUD: the player's hit on a soldier shows the marker
// for a bounded time, a head shot the strong one; a shot at the player lights
// the arc on the side it came from, relative to the view.
#include "hud_scene.h"

#include "mission/hit_feedback.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/kit/weapon.h"
#include "platform/ui/image.h"

namespace {

// Sends hits through the pistol's own HitObject, or straight to HitFeedback, and reads the result
// back from the image alphas and the visibility queries. Every test calls play() first, which
// loads these extra objects into the HUD scene and starts the mission. A hit needs at least one
// world step before the images are read, while sideOf() answers at once from the camera's current
// rotation.
const char* kTargets = R"(
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]},
  {"name": "S", "components": [{"type": "TestSoldier"}], "children": [
     {"name": "SHead", "tag": "Head", "components": [{"type": "BodyPartDamageManager"}]},
     {"name": "SBody", "tag": "Body", "components": [{"type": "BodyPartDamageManager"}]}]},
  {"name": "T", "components": [{"type": "TestSoldier"}], "children": [
     {"name": "TBody", "tag": "Body", "components": [{"type": "BodyPartDamageManager"}]}]},
  {"name": "Wall", "tag": "Untagged"})";

class HitFeedbackTest : public HudTest {
protected:
    void play()
    {
        HudSceneSpec layout;
        layout.extraObjects = kTargets;
        load(layout);
        startMission();
        ASSERT_TRUE(HitFeedback::instance());
    }
    HitFeedback& feedback() { return *HitFeedback::instance(); }
    // Fills only the object of the ShotHit and skips aiming, so a test depends on what was hit and
    // not on where the pistol points.
    void shoot(const std::string& collider)
    {
        ShotHit hit;
        hit.object = object(collider);
        ASSERT_TRUE(hit.object) << collider;
        object("Pistol")->getComponent<Weapon>()->HitObject(hit);
    }
    // A missing image gives -1, which fails the checks for 0 as well as those for a visible alpha,
    // so it can't pass as a hidden one.
    static float alpha(const Ref<Image>& image) { return image ? image->color.a : -1.0f; }
};

TEST_F(HitFeedbackTest, ABodyHitShowsTheMarkerForAShortTime)
{
    play();
    w().step();
    EXPECT_FLOAT_EQ(alpha(feedback().marker), 0.0f);
    shoot("SBody");
    w().step();
    EXPECT_TRUE(feedback().markerVisible());
    EXPECT_FALSE(feedback().headMarkerVisible());
    EXPECT_GT(alpha(feedback().marker), 0.5f);
    EXPECT_FLOAT_EQ(alpha(feedback().headMarker), 0.0f);
    w().stepSeconds(0.3f);
    EXPECT_FALSE(feedback().markerVisible());
    EXPECT_FLOAT_EQ(alpha(feedback().marker), 0.0f);
}

TEST_F(HitFeedbackTest, AHeadShotShowsTheStrongMarkerLongerAndABodyHitDoesNotCutItShort)
{
    play();
    shoot("SHead");
    w().step();
    EXPECT_TRUE(feedback().headMarkerVisible());
    EXPECT_GT(alpha(feedback().headMarker), 0.5f);
    EXPECT_FLOAT_EQ(alpha(feedback().marker), 0.0f);
    shoot("TBody");  // the head shot killed S
    w().stepSeconds(0.25f);
    EXPECT_TRUE(feedback().headMarkerVisible()) << "a head shot's marker outlasts a body hit's";
    // Now 0.55 s after the body hit, both markers must have run out.
    w().stepSeconds(0.3f);
    EXPECT_FALSE(feedback().markerVisible());
    EXPECT_FLOAT_EQ(alpha(feedback().headMarker), 0.0f);
}

TEST_F(HitFeedbackTest, AMissShowsNoMarker)
{
    play();
    shoot("Wall");
    w().step();
    EXPECT_FALSE(feedback().markerVisible());
}

TEST_F(HitFeedbackTest, AShotFromTheLeftLightsTheLeftArcAndTheVignetteThenFades)
{
    play();
    // The camera looks down +z; its right is +x.
    const Vec3 right = object("Main Camera")->transform().right();
    // With the camera at (0, 1.6, 0) this is (-10, 1.6, 2): mostly left but a little ahead, so the
    // larger sideways part must decide and the front arc stay dark.
    HitFeedback::playerHitFrom(Vec3(0, 1.6f, 0) - right * 10.0f + Vec3(0, 0, 2));
    w().step();
    EXPECT_EQ(feedback().hurtSide(), HitFeedback::Side::Left);
    EXPECT_GT(alpha(feedback().arcLeft), 0.5f);
    EXPECT_GT(alpha(feedback().vignette), 0.3f);
    EXPECT_FLOAT_EQ(alpha(feedback().arcRight), 0.0f);
    EXPECT_FLOAT_EQ(alpha(feedback().arcFront), 0.0f);
    w().stepSeconds(1.0f);
    EXPECT_EQ(feedback().hurtSide(), HitFeedback::Side::None);
    EXPECT_FLOAT_EQ(alpha(feedback().arcLeft), 0.0f);
    EXPECT_FLOAT_EQ(alpha(feedback().vignette), 0.0f);
}

TEST_F(HitFeedbackTest, TheSideFollowsTheView)
{
    play();
    Transform& view = object("Main Camera")->transform();
    // Taken once, before the view turns, so the attacker stays put in the world and only the
    // camera's rotation changes the answer.
    const Vec3 attacker = view.position() + view.forward() * 10.0f;
    EXPECT_EQ(HitFeedback::sideOf(attacker), HitFeedback::Side::Front);
    view.setRotation(math::fromEuler({0.0f, 90.0f, 0.0f}));
    const HitFeedback::Side turned = HitFeedback::sideOf(attacker);
    // Either side will do here: which one it is depends on the sign of the yaw, and the test only
    // needs a quarter turn to move the attacker out of the front.
    EXPECT_TRUE(turned == HitFeedback::Side::Left || turned == HitFeedback::Side::Right);
    view.setRotation(math::fromEuler({0.0f, 180.0f, 0.0f}));
    EXPECT_EQ(HitFeedback::sideOf(attacker), HitFeedback::Side::Back);
}

}  // namespace
