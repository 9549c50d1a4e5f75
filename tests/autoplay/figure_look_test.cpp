// Whom the player shoots at is read from how each person is drawn: olive
// drab and a rifle make a soldier; a shirt and jeans a civilian, tied to a
// post a hostage; the dead and the kill camera's trapped figure are no
// targets. Repainting a model changes who he is taken for, so the call
// comes from the look and nothing else.
#include "autoplay_scene.h"

#include "autoplay/figure_look.h"
#include "autoplay/sight.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"
#include "platform/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

namespace {

struct PersonCase {
    const char* what;
    const char* person;  // a template
    Look look;           // as read from his drawn pieces
    bool target;
};

class PeopleByLook : public ::testing::TestWithParam<PersonCase> {};

TEST_P(PeopleByLook, OnlyThoseWhoLookLikeSoldiersAreTargets)
{
    const PersonCase c = GetParam();
    AutoplayScene scene(TinyScene{});
    ASSERT_TRUE(scene.loaded());
    GameObject* figure = SceneLoader::instantiate(c.person, {0, 0, 12}, math::fromEuler(Vec3(0, 180, 0)));
    ASSERT_NE(figure, nullptr) << SceneLoader::lastError();
    scene.world().stepSeconds(0.3f);
    std::vector<MeshRenderer*> scratch;
    EXPECT_EQ(FigureLook::of(*figure, scratch), c.look) << c.what << " looks like a " << lookName(FigureLook::of(*figure, scratch));
    Sight sight;
    sight.look(scene.view(), Time::timeAsDouble());
    EXPECT_EQ(sight.find(figure) != nullptr, c.target) << c.what;
    if (!c.target) {
        EXPECT_TRUE(sight.seen().empty()) << c.what << ": nobody else is taken for a soldier";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Templates, PeopleByLook,
    ::testing::Values(PersonCase{"a rifleman", "soldier", Look::Soldier, true},
                      PersonCase{"a soldier with a rocket launcher", "soldier_rocket_launcher", Look::Soldier, true},
                      PersonCase{"a shopper", "civilian", Look::Civilian, false},
                      PersonCase{"a crowd extra", "civilian_extra", Look::Civilian, false},
                      PersonCase{"a stall keeper who runs", "civilian_runner", Look::Civilian, false},
                      PersonCase{"a hostage tied at his post", "hostage", Look::Hostage, false},
                      PersonCase{"a dead soldier's body", "soldier_dead_body", Look::Soldier, false},
                      PersonCase{"the kill camera's trapped soldier", "trapped_soldier", Look::Soldier, false}),
    [](const auto& param) {
        std::string name;
        for (const char* ch = param.param.what; *ch; ++ch)
            if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
        return name;
    });

void repaint(GameObject& figure, const Color& from, const Color& to)
{
    std::vector<MeshRenderer*> pieces;
    figure.getComponentsInChildren<MeshRenderer>(pieces);
    for (MeshRenderer* p : pieces)
        if (std::abs(p->material.color.r - from.r) < 0.01f && std::abs(p->material.color.g - from.g) < 0.01f &&
            std::abs(p->material.color.b - from.b) < 0.01f)
            p->material.color = to;
}

TEST(PeopleByLook, ARepaintedModelIsTakenForWhatItNowLooksLike)
{
    AutoplayScene scene({{}, {SoldierSpot{"S1", {-2, 0, 12}}}});
    ASSERT_TRUE(scene.loaded());
    GameObject* shopper = SceneLoader::instantiate("civilian_extra", {2, 0, 12}, math::fromEuler(Vec3(0, 180, 0)));
    ASSERT_NE(shopper, nullptr) << SceneLoader::lastError();
    scene.world().stepSeconds(0.3f);
    GameObject* soldier = scene.object("S1");
    Sight sight;
    double now = Time::timeAsDouble();
    sight.look(scene.view(), now);
    ASSERT_TRUE(sight.find(soldier));
    ASSERT_FALSE(sight.find(shopper));
    // The soldier's shirt and sleeves (in this play's shade of olive) in the shopper's shirt, the
    // shopper's shirt and jeans in olive drab.
    const Transform* sleeve = soldier->transform().find("Body/ArmL/Arm");
    ASSERT_TRUE(sleeve);
    const Color uniform = sleeve->gameObject().getComponent<MeshRenderer>()->material.color;
    const Color olive{0x4b / 255.0f, 0x53 / 255.0f, 0x20 / 255.0f, 1.0f};
    const Color shirt{0xd8 / 255.0f, 0xd2 / 255.0f, 0xbf / 255.0f, 1.0f};
    const Color jeans{0x3d / 255.0f, 0x5a / 255.0f, 0x80 / 255.0f, 1.0f};
    repaint(*soldier, uniform, shirt);
    repaint(*shopper, shirt, olive);
    repaint(*shopper, jeans, olive);
    sight.look(scene.view(), now + 1.0);  // the looks are read again on the next look-over
    EXPECT_FALSE(sight.find(soldier)) << "in a shopper's shirt he is taken for one";
    EXPECT_TRUE(sight.find(shopper)) << "in olive drab he is taken for a soldier";
    EXPECT_EQ(sight.lookOf(shopper), Look::Soldier);
    EXPECT_EQ(sight.lookOf(soldier), Look::Civilian);
}

}  // namespace
