// The small props a level places: the pickup chain that makes up a collection
// level's quota, the gun that drops, the floating item, the material switch,
// and the screen fades.
#include "mission_scene.h"

#include "characters/level_props.h"
#include "characters/look_at.h"
#include "controls/screen_fades.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

#include <cmath>
#include <numbers>

namespace {

class LevelPropsTest : public MissionTest {
protected:
    // A collection level of three pickups in a row along +z, the first shown; an
    // arrow that points at the shown one, and a stand-in for the player's body.
    void loadPickupChain()
    {
        SceneSpec layout;
        layout.levels.push_back({});
        // A collected pickup is reported as a kill, so the quota of 3 is the length of the chain.
        layout.levels[0].conditions = R"("isKillEnemies": true, "totalEnemies": 3)";
        std::string chain;
        for (int i = 0; i < 3; ++i) {
            // The last pickup gets no nextPickup field. For i = 0 the loop writes P0, active, at z
            // = 10, leading to P1; for i = 2 it writes P2, inactive, at z = 30, leading nowhere.
            const std::string next = i < 2 ? R"("nextPickup": {"ref": "P)" + std::to_string(i + 1) + R"("})" : "";
            chain += std::string(R"(, {"id": "P)") + std::to_string(i) + R"(", "name": "P)" + std::to_string(i) +
                     R"(", "active": )" + (i == 0 ? "true" : "false") + R"(, "position": [0, 0, )" +
                     std::to_string(10 * (i + 1)) + R"(],
               "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                              {"type": "InWaterPickups")" + (next.empty() ? "" : ", " + next) + "}]}";
        }
        // Each link of the chain starts with its own comma, so some object has to stand before it;
        // here that is the arrow. The walker starts at z = -20, well clear of P0's box, which
        // spans z = 9 to 11.
        layout.levels[0].children = R"({"name": "Arrow", "components": [{"type": "LookAtPoint", "target": {"ref": "P0"}}]})" +
                                    chain + R"(,
          {"name": "Walker", "tag": "Player", "position": [0, 0, -20],
           "components": [{"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                          {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]})";
        load(layout);
        gc().startMissionOnClick();
        w().step();
    }
    // Moves the walker in one jump, touching nothing on the way, then gives physics two frames to
    // notice the overlap and report it.
    void walkTo(float z)
    {
        object("Walker")->transform().setPosition({0, 0, z});
        w().step(2);
    }
    // Read anew on each call, because collecting a pickup changes the target.
    Transform* arrowTarget() { return object("Arrow")->getComponent<LookAtPoint>()->target.get(); }
    // Under the level, inactive ones too.
    GameObject* pickup(const std::string& name) { return &level().transform().find(name)->gameObject(); }
};

TEST_F(LevelPropsTest, EachPickupCountsShowsTheNextAndTurnsTheArrowTheLastKeepsIt)
{
    loadPickupChain();
    walkTo(10);
    EXPECT_EQ(level().killedEnemies, 1);
    EXPECT_FALSE(pickup("P0")->activeSelf());
    EXPECT_TRUE(pickup("P1")->activeSelf());
    EXPECT_EQ(arrowTarget(), &pickup("P1")->transform());

    // Stepping out and back in would make a second entry if P0's trigger were still live.
    walkTo(-20);
    walkTo(10);
    EXPECT_EQ(level().killedEnemies, 1) << "a hidden pickup counts no more";

    // The order matters: P1 is shown by collecting P0, and P2 by collecting P1. A jump straight to
    // z = 30 would meet a hidden P2.
    walkTo(20);
    walkTo(30);
    EXPECT_EQ(level().killedEnemies, 3);
    EXPECT_FALSE(pickup("P2")->activeSelf());
    // P1 turned the arrow to P2. P2 has no successor to turn it to, so the target stays, though
    // the object is now hidden.
    EXPECT_EQ(arrowTarget(), &pickup("P2")->transform()) << "the last pickup leaves the arrow where it was";
    EXPECT_TRUE(gc().isMissionCompleted) << "the chain made up the quota";
}

TEST_F(LevelPropsTest, ADroppedGunFallsFreeOfItsHolderAfterFourSeconds)
{
    SceneSpec layout;
    // The gun has a collider and no Rigidbody in the scene, so the body found later must have been
    // added by the drop.
    layout.extraObjects = R"({"name": "Holder", "position": [0, 5, 0], "children": [
        {"name": "Gun", "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.8]}, {"type": "DropGun"}]}]})";
    load(layout);
    GameObject& gun = *object("Gun");
    // 3.9 s lies just before the drop, and 0.2 s more makes 4.1 s, just after it.
    w().stepSeconds(3.9f);
    EXPECT_EQ(gun.transform().parent(), &object("Holder")->transform());
    EXPECT_FALSE(gun.getComponent<Rigidbody>());
    w().stepSeconds(0.2f);
    EXPECT_EQ(gun.transform().parent(), nullptr);
    ASSERT_TRUE(gun.getComponent<Rigidbody>());
    // The height is taken after the release and compared half a second later. Free fall from rest
    // covers about 1.2 m in that time under Earth's gravity, well beyond the 0.5 m asked for.
    const float y = gun.transform().position().y;
    w().stepSeconds(0.5f);
    EXPECT_LT(gun.transform().position().y, y - 0.5f) << "it falls";
}

TEST_F(LevelPropsTest, AFloaterSpinsAboutTheUpAxisAndBobsAboutItsStart)
{
    SceneSpec layout;
    layout.extraObjects = R"({"name": "Coin", "position": [2, 1, 3],
        "components": [{"type": "Floater", "degreesPerSecond": 90, "amplitude": 0.5, "frequency": 1}]})";
    load(layout);
    const Transform& coin = object("Coin")->transform();
    w().stepSeconds(1.0f);
    // The bob runs on the fixed clock, which also holds the frames spent loading, so the time is
    // read and not taken as 1.0. At a frequency of 1 a full swing lasts 2 s: near t = 1 the coin
    // is back at y = 1, and near t = 1.5 it is at its lowest, 0.5.
    const float t = Time::fixedTime();
    EXPECT_NEAR(coin.position().y, 1.0f + 0.5f * std::sin(std::numbers::pi_v<float> * t), 1e-4f);
    EXPECT_NEAR(coin.position().x, 2.0f, 1e-5f);
    // One second at 90 degrees a second; the 2 degrees allowed are a little more than one frame's
    // turn of 1.5.
    EXPECT_NEAR(coin.transform().eulerAngles().y, 90.0f, 2.0f);
    w().stepSeconds(0.5f);
    EXPECT_NEAR(coin.position().y, 1.0f + 0.5f * std::sin(std::numbers::pi_v<float> * Time::fixedTime()), 1e-4f);
}

TEST_F(LevelPropsTest, MaterialChangeDressesEveryListedRendererAndSkipsAGoneOne)
{
    SceneSpec layout;
    layout.extraObjects = R"({"name": "Body", "components": [{"type": "terroristMaterial",
        "AllMat": [{"ref": "Torso"}, {"ref": "Legs"}, {"ref": "Gone"}]}], "children": [
        {"id": "Torso", "name": "Torso", "components": [{"type": "MeshRenderer", "mesh": "box"}]},
        {"id": "Legs", "name": "Legs", "components": [{"type": "MeshRenderer", "mesh": "box"}]},
        {"id": "Gone", "name": "Gone", "components": [{"type": "MeshRenderer", "mesh": "box"}]}]})";
    load(layout);
    destroy(object("Gone"));
    // The frame lets the destruction finish, so the third entry of AllMat refers to an object that
    // is gone when the material is changed.
    w().step();
    Material burnt;
    burnt.color = Color(0.1f, 0.1f, 0.1f);
    object("Body")->getComponent<terroristMaterial>()->MaterialChange(burnt);
    for (const char* part : {"Torso", "Legs"})
        EXPECT_FLOAT_EQ(object(part)->getComponent<MeshRenderer>()->material.color.r, 0.1f) << part;
}

// One combination of flags and speed, with the opacity expected half a second after starting from
// 0.5.
struct FadeCase {
    bool fadeOut, fadeIn;
    float speed, alphaAfterHalfASecond;
};

class Fades : public MissionTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(Fades, TheGroupsOpacityMovesAtItsSpeedTwiceWithBothFlags)
{
    const FadeCase c = GetParam();
    SceneSpec layout;
    // The first literal is wrapped in std::string because two plain C strings cannot be joined
    // with +.
    layout.extraObjects = std::string(R"({"name": "Curtain", "components": [{"type": "CanvasGroup", "alpha": 0.5},
        {"type": "FadeOut", "fadeOut": )") + (c.fadeOut ? "true" : "false") + R"(, "fadeIn": )" +
                          (c.fadeIn ? "true" : "false") + R"(, "speed": )" + std::to_string(c.speed) + "}]}";
    load(layout);
    w().stepSeconds(0.5f);
    // The tolerance of 0.02 is between one and three frames' change at a speed of 0.4.
    EXPECT_NEAR(object("Curtain")->getComponent<CanvasGroup>()->alpha, c.alphaAfterHalfASecond, 0.02f);
}

// Each set flag adds speed times time. From 0.5, one flag at 0.4 gives 0.5 + 0.2 = 0.7 and both
// give 0.9; a speed of -0.4 gives 0.3; no flag leaves 0.5. Both flags at 4.0 would reach 4.5, so
// that case shows the limit at 1.
INSTANTIATE_TEST_SUITE_P(Flags, Fades,
                         ::testing::Values(FadeCase{true, false, 0.4f, 0.7f}, FadeCase{true, true, 0.4f, 0.9f},
                                           FadeCase{true, false, -0.4f, 0.3f}, FadeCase{false, false, 0.4f, 0.5f},
                                           FadeCase{true, true, 4.0f, 1.0f}));

TEST_F(LevelPropsTest, FadeInBlacksTheImageInOverAboutOnePointThreeSecondsEachTimeItIsEnabled)
{
    SceneSpec layout;
    layout.extraObjects = R"({"name": "Black", "components": [{"type": "Image"}, {"type": "Fade_InController"}]})";
    load(layout);
    GameObject& black = *object("Black");
    Image& image = *black.getComponent<Image>();
    EXPECT_EQ(w().log().count("Fading in"), 1);
    w().stepSeconds(0.65f);
    // 0.65 s of about 1.33 s is 0.49 of the way to opaque.
    EXPECT_NEAR(image.color.a, 0.49f, 0.03f);
    EXPECT_FLOAT_EQ(image.color.r, 0.0f);
    // 1.45 s in all, past the end of the fade, where the opacity has to rest at exactly 1.
    w().stepSeconds(0.8f);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    // No frame runs between hiding, showing and the checks, so the log line and the clear image
    // must come from the enabling itself.
    black.setActive(false);
    black.setActive(true);
    EXPECT_EQ(w().log().count("Fading in"), 2);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f) << "again from clear";
}

}  // namespace
