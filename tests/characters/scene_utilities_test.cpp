// The small turning props: per-frame and per-second spinners, the smooth
// turn towards a target and the instant one; a malformed prop field is named
// with its file.
#include "test_world.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/data/scene_loader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// Six frames at 30 per second tell the two kinds of spinner apart. RotateFan adds its speed on
// each frame, 6 x 5 = 30 degrees about z, where a per-second reading would give only 1 degree.
// RotateBehaviour scales by time, 90 x 0.2 s = 18 degrees about y.
TEST(SceneUtilities, SpinnersTurnByFrameOrBySecond)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"name": "Fan", "components": [{"type": "RotateFan", "speed": 5}]},
      {"name": "Wheel", "components": [{"type": "RotationScript"}]},
      {"name": "Top", "components": [{"type": "RotateBehaviour", "RotationAmount": [0, 90, 0]}]}]})"))
        << SceneLoader::lastError();
    w.step(6, 1.0f / 30.0f);  // a fifth of a second at 30 frames a second
    // Compares where the right axis points instead of reading Euler angles, so a turn of 360
    // degrees and one of 0 count as the same direction.
    EXPECT_LT(math::angleBetween(GameObject::find("Fan")->transform().right(), math::fromEuler(Vec3(0, 0, 30)) * math::kRight), 0.5f);
    EXPECT_LT(math::angleBetween(GameObject::find("Wheel")->transform().right(), math::fromEuler(Vec3(0, 0, 360)) * math::kRight), 0.5f);
    EXPECT_NEAR(GameObject::find("Top")->transform().eulerAngles().y, 18.0f, 0.5f);
}

// The target lies along the world's right axis, so the angle between a prop's forward and that
// axis is the turn still to make. After one frame Snap has none left, while Smooth must still have
// more than 60 degrees; 3 s later it must be within 1 degree.
TEST(SceneUtilities, LookAtPlayerTurnsSmoothlyAndLookAtPointAtOnce)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"id": "t", "name": "Target", "position": [10, 0, 0]},
      {"name": "Smooth", "components": [{"type": "LookAtPlayer", "target": {"ref": "t"}, "speed": 2}]},
      {"name": "Snap", "components": [{"type": "LookAtPoint", "target": {"ref": "t"}}]}]})"))
        << SceneLoader::lastError();
    w.step();
    const float first = math::angleBetween(GameObject::find("Smooth")->transform().forward(), math::kRight);
    EXPECT_GT(first, 60.0f) << "one frame turns only a little";
    EXPECT_LT(math::angleBetween(GameObject::find("Snap")->transform().forward(), math::kRight), 0.5f);
    w.stepSeconds(3.0f);
    EXPECT_LT(math::angleBetween(GameObject::find("Smooth")->transform().forward(), math::kRight), 1.0f);
}


// One malformed component and the error it must produce. The text in what also becomes the test's
// name, so it has to stay unique after the clean-up done at the instantiation below.
struct BadProp {
    const char* what;
    const char* component;  // the component's JSON, placed on object 1 of a tiny scene
    const char* message;    // "file: path: reason"
};

class BadProps : public ::testing::TestWithParam<BadProp> {};

// Loads a scene holding one bad component, expects the load to be refused, and looks for the
// message in the log.
TEST_P(BadProps, NameTheFileAndTheField)
{
    TestWorld w;
    const BadProp& bad = GetParam();
    // The prop is the second object and has a single component, which is why the expected paths
    // start with /objects/1/components/0. Object 0 has an id but no components, so a reference to
    // "bare" resolves and then fails for want of a MeshRenderer.
    const std::string json = std::string(R"({"objects": [{"id": "bare", "name": "Bare"}, {"name": "Prop", "components": [)") +
                             bad.component + "]}]}";
    EXPECT_FALSE(w.loadSceneJson(json, "levels/props.json")) << bad.what;
    // A substring search, so a case may give just the start of a message, as the fadeIn one does
    // by ending at "expected".
    EXPECT_TRUE(w.log().contains(bad.message)) << bad.what << "\n got: " << SceneLoader::lastError();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadProps,
    ::testing::Values(
        BadProp{"spin given as one number", R"({"type": "RotateBehaviour", "RotationAmount": 45})",
                "levels/props.json: /objects/1/components/0/RotationAmount: expected [x, y, z]"},
        BadProp{"fan speed in words", R"({"type": "RotateFan", "speed": "fast"})",
                "levels/props.json: /objects/1/components/0/speed: expected a number"},
        BadProp{"variant material with a bad scale",
                R"({"type": "ChangeMaterial", "myMaterials": [{"color": "#4b5320"}, {"color": "#556b2f", "textureScale": 0}]})",
                "levels/props.json: /objects/1/components/0/myMaterials/1/textureScale: textureScale must be above 0"},
        BadProp{"body part that is not drawn", R"({"type": "terroristMaterial", "AllMat": [{"ref": "bare"}]})",
                "levels/props.json: /objects/1/components/0/AllMat/0: object \"Bare\" has no MeshRenderer"},
        BadProp{"camera target missing", R"({"type": "LookAtPoint", "target": {"ref": "player/eye"}})",
                "levels/props.json: /objects/1/components/0/target: dangling reference to \"player/eye\""},
        BadProp{"fade flag as a number", R"({"type": "FadeOut", "fadeIn": 1})",
                "levels/props.json: /objects/1/components/0/fadeIn: expected"},
        BadProp{"a field the dropped gun does not have", R"({"type": "DropGun", "delay": 4})",
                "levels/props.json: /objects/1/components/0/delay: unknown field \"delay\" of DropGun"}),
    [](const ::testing::TestParamInfo<BadProp>& param) {
        // gtest accepts only letters, digits and underscores here: "fan speed in words" becomes
        // "fan_speed_in_words".
        std::string name = param.param.what;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
