// Civilians are told from soldiers by their street clothes as drawn, and the
// trigger waits while one shows near the line to the aimed spot; a civilian
// hidden behind a wall, or standing well clear, does not hold it. The pipe
// of a hostage level is a long piece in the colour the hint names.
#include "autoplay_scene.h"

#include "autoplay/civilian_eye.h"
#include "autoplay/pipe_finder.h"
#include "characters/terrorist_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <utility>

namespace {

struct LineCase {
    const char* what;
    const char* person;  // a template
    Vec3 feet;
    std::vector<WallBox> walls;
    // Whether the eye must report a civilian in the line of fire.
    bool holds;
};

class LineOfFire : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineOfFire, HoldsOnlyForACivilianShowingNearTheAim)
{
    const LineCase c = GetParam();
    AutoplayScene scene({c.walls, {SoldierSpot{"S1", {0, 0, 24}}}});
    ASSERT_TRUE(scene.loaded());
    ASSERT_NE(SceneLoader::instantiate(c.person, c.feet, math::fromEuler(Vec3(0, 90, 0))), nullptr)
        << SceneLoader::lastError();
    scene.world().stepSeconds(0.3f);
    CivilianEye eye;
    // The eye gets a single look, so its answer has to come from this one view.
    eye.look(scene.view(), Time::timeAsDouble());
    // The aim comes from the soldier's real position, 1.2 above his feet, not from what the player
    // sees, so the case whose wall hides him too still has a line to test.
    const Vec2 aim = scene.view().anglesTo(scene.soldier("S1")->transform().position() + Vec3(0, 1.2f, 0));
    EXPECT_EQ(eye.inLineOfFire(aim, 0.2f), c.holds) << c.what;
}

// Seen from x 0, the shopper at x 0.3, z 16 is about 1 degree off the line and the one at x 4, z
// 24 about 9.5. The wall at z 14 reaches y 2.0, above the camera's 1.6, and so covers the shopper
// 2 behind it.
INSTANTIATE_TEST_SUITE_P(
    People, LineOfFire,
    ::testing::Values(LineCase{"a shopper walking just in front of the soldier", "civilian", {0.3f, 0, 16}, {}, true},
                      LineCase{"a shopper right behind him", "civilian", {0.5f, 0, 28}, {}, true},
                      LineCase{"a crowd extra at his elbow", "civilian_extra", {0.7f, 0, 24}, {}, true},
                      LineCase{"a hostage in the way", "hostage", {-0.2f, 0, 12}, {}, true},
                      LineCase{"a shopper four metres to his side", "civilian", {4, 0, 24}, {}, false},
                      LineCase{"a shopper in front but behind a wall", "civilian", {0.3f, 0, 16},
                               {WallBox{"Wall", {0, 1.0f, 14}, {3, 2.0f, 0.3f}}}, false},
                      LineCase{"another soldier in the way is no civilian", "soldier", {0.3f, 0, 16}, {}, false}),
    [](const auto& param) {
        std::string name;
        // GoogleTest allows no spaces in parameter names, so only letters and digits are kept: "a
        // hostage in the way" becomes "ahostageintheway". The results must stay unique within the
        // suite.
        for (const char* ch = param.param.what; *ch; ++ch)
            if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
        return name;
    });

TEST(PipeLook, ALongPieceInTheNamedColour)
{
    TestWorld w;
    // Main is the one pipe, lying on its side. Stub differs in length, Grey in colour and Beam in
    // mesh, while Water has exactly the named colour but an alpha of 0.6 and other proportions.
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"name": "Main", "rotation": [0, 0, 90], "scale": [0.45, 1.5, 0.45],
       "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": {"color": "#1f6fe0"}}]},
      {"name": "Stub", "scale": [0.45, 0.6, 0.45],
       "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": {"color": "#1f6fe0"}}]},
      {"name": "Grey", "scale": [0.45, 1.5, 0.45],
       "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": {"color": "#55524c"}}]},
      {"name": "Water", "scale": [0.35, 3.3, 0.3],
       "components": [{"type": "MeshRenderer", "mesh": "cylinder", "material": {"color": [0.15, 0.4, 0.9, 0.6]}}]},
      {"name": "Beam", "scale": [0.45, 1.5, 0.45],
       "components": [{"type": "MeshRenderer", "mesh": "box", "material": {"color": "#1f6fe0"}}]}]})"));
    w.step();
    // Main's #1f6fe0 is about (0.12, 0.44, 0.88), near this blue but not equal to it, so the
    // colour match needs some tolerance.
    const Vec3 blue(0.15f, 0.4f, 0.9f);
    const std::pair<const char*, bool> cases[] = {{"Main", true}, {"Stub", false}, {"Grey", false}, {"Water", false},
                                                  {"Beam", false}};
    for (const auto& [name, pipe] : cases)
        EXPECT_EQ(PipeFinder::looksLikePipe(*GameObject::find(name)->getComponent<MeshRenderer>(), blue), pipe) << name;
}

}  // namespace
