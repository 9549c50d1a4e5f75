// The levels' moving props on the real Gameplay scene, in simulated time:
// fans and a radar turn at their rates, the bank's cameras keep the player in
// view; a dead soldier's rifle slips from his hands 4 s after he falls; the
// soldiers' uniform shade changes from one mission to the next and their
// bodies wear it, while the built-in player still reads them as soldiers; the
// transition overlay blacks in each time it shows and the briefing fades in.
#include "gameplay_scenario.h"

#include "autoplay/figure_look.h"
#include "mission/ui_controller.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

namespace {

// Starts the level found by its place name and hands over a mission under way. `beforeLoad` goes
// to the scenario's constructor, which is where a test seeds the store; the fade test sets its air
// strikes there.
std::unique_ptr<GameplayScenario> playing(const std::string& place, const std::function<void()>& beforeLoad = nullptr)
{
    const int number = GameplayScenario::levelNumberOf(place);
    EXPECT_GT(number, 0) << "no level at " << place;
    // A function that returns a value can't use ASSERT, so an unknown place records a failure
    // above and level 1 stands in. The caller still gets a usable scenario instead of a null
    // pointer.
    auto s = std::make_unique<GameplayScenario>(number > 0 ? number : 1, beforeLoad);
    s->startMission();
    return s;
}

// Looks a prop up from the level's own transform and gives null when it isn't found, so a caller
// has to check before using it.
GameObject* under(GameplayScenario& s, const std::string& name)
{
    Transform* t = s.level().transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

// The unsigned angle between two directions, 0 to 180 degrees. It can't tell which way something
// turned, and a turn past 180 reads as the shorter way round: 240 degrees would come out as 120.
float degreesBetween(const Vec3& a, const Vec3& b)
{
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float c = std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f);
    return std::acos(c) * 180.0f / std::numbers::pi_v<float>;
}

struct SpinCase {
    const char* place;
    const char* prop;
    int frames;
    // Keep this below 180, the most degreesBetween can report.
    float degrees;  // turned in those frames at 60 frames a second
    Vec3 axis;      // the world axis it turns about
};

class Spinners : public ::testing::TestWithParam<SpinCase> {};

// Compares the prop's right vector before and after the steps. `t` refers to the live transform,
// so its second reading is the turned one.
TEST_P(Spinners, TurnAtTheirRateAboutTheirAxis)
{
    const SpinCase c = GetParam();
    auto s = playing(c.place);
    GameObject* prop = under(*s, c.prop);
    ASSERT_TRUE(prop) << c.prop;
    const Transform& t = prop->transform();
    // Held by value: it has to keep the direction from before the steps.
    const Vec3 across = t.right();  // square to every spinner's axis
    s->world().step(c.frames);
    EXPECT_NEAR(degreesBetween(across, t.right()), c.degrees, 0.5f);
    // The angle alone would also pass for a turn about some other axis. A right vector that is
    // still square to the expected axis rules out a tilt.
    EXPECT_NEAR(std::abs(glm::dot(t.right(), c.axis)), 0.0f, 1e-3f) << "it stays square to its axis";
}

// Frames times rate gives the expected turn: 30 x 4 = 120, 2 x 60 = 120, and 120 frames are 2 s,
// so 2 x 45 = 90. The fast fan gets just two frames because a third would bring it to 180.
INSTANTIATE_TEST_SUITE_P(
    Levels, Spinners,
    ::testing::Values(SpinCase{"Warehouse fire", "Ceiling Fan 1", 30, 120.0f, {0, 1, 0}},  // 4 degrees a frame
                      SpinCase{"Server room", "Extractor Fan 2", 2, 120.0f, {0, 0, 1}},    // 60 degrees a frame
                      SpinCase{"Bunker door", "Radar Dish", 120, 90.0f, {0, 1, 0}}),      // 45 degrees a second
    [](const auto& p) {
        // GoogleTest doesn't accept spaces in a test name, so "Ceiling Fan 1" becomes
        // "CeilingFan1".
        std::string name;
        for (const char ch : std::string(p.param.prop))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST(SecurityCameras, KeepTheirLensesOnThePlayerWhereverHeStands)
{
    auto s = playing("Vault");
    Transform& rig = GameObject::findWithTag("Player")->transform();
    // The shifts add up, as each starts from where the rig stands: the start, then (3, 0, 6) from
    // it, then (-1, 0, 16).
    for (const Vec3 shift : {Vec3(0), Vec3(3, 0, 6), Vec3(-4, 0, 10)}) {
        rig.setPosition(rig.position() + shift);
        s->world().step(2);
        for (const char* name : {"Security Camera 1", "Security Camera 2"}) {
            const Transform& head = under(*s, name)->transform();
            const Vec3 toEye = glm::normalize(s->eye().position() - head.position());
            // A dot product of 0.9999 allows the lens to be about 0.8 degrees off the player's
            // eye.
            EXPECT_GT(glm::dot(head.forward(), toEye), 0.9999f) << name << " after a shift of " << shift.x;
        }
    }
}

TEST(DeadSoldiersRifle, SlipsFromHisHandsFourSecondsAfterHeFalls)
{
    auto s = playing("Walled compound");
    s->selectWeapon(3);
    s->input().zoomHold = true;
    ASSERT_EQ(s->shootSoldiers("Head", 30.0f, 1), 1);
    // The clock is read once the kill has been reported; the checks at 3.9 s and 4.1 s leave 0.1 s
    // either side of the 4 s slip.
    const double fell = Time::timeAsDouble();
    GameObject* dropped = GameObject::find("DroppedRifle");
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(dropped->transform().find("Rifle"));
    // A Ref and not a plain pointer, because the rifle is destroyed before the test ends and the
    // last check relies on the Ref then reading as empty.
    Ref<GameObject> rifle(&dropped->transform().find("Rifle")->gameObject());
    const float held = rifle->transform().position().y;
    EXPECT_GT(held - dropped->transform().position().y, 0.3f) << "across his chest, above the ground he lies on";

    s->world().stepUntil([&] { return Time::timeAsDouble() - fell >= 3.9; });
    EXPECT_EQ(rifle->transform().parent(), &dropped->transform()) << "still in his hands";
    EXPECT_FALSE(rifle->getComponent<Rigidbody>());
    s->world().stepUntil([&] { return Time::timeAsDouble() - fell >= 4.1; });
    EXPECT_EQ(rifle->transform().parent(), nullptr);
    EXPECT_TRUE(rifle->getComponent<Rigidbody>());
    s->world().stepSeconds(1.5f);
    EXPECT_LT(rifle->transform().position().y, held - 0.2f) << "it fell to the ground";
    s->world().stepSeconds(5.0f);
    EXPECT_FALSE(rifle) << "and goes, away from the hands it left";
}

// The colour of a soldier's shirt (his model's Body/Torso) and the look the built-in player reads.
struct Dress {
    Color shirt;
    Look look;
};

// One entry for each soldier in the scene who has a Body/Torso; the others are skipped, so the
// list can be empty. Colours are copied, so they outlast the soldiers and the scenario.
std::vector<Dress> soldiersDress()
{
    std::vector<Dress> out;
    std::vector<MeshRenderer*> scratch;
    for (TerroristController* soldier : findObjectsOfType<TerroristController>()) {
        const Transform* torso = soldier->transform().find("Body/Torso");
        if (!torso) continue;
        out.push_back({torso->gameObject().getComponent<MeshRenderer>()->material.color,
                       FigureLook::of(soldier->gameObject(), scratch)});
    }
    return out;
}

// Compares red, green and blue to within 0.001 and leaves alpha out.
bool sameColour(const Color& a, const Color& b)
{
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

TEST(UniformShade, ChangesFromOneMissionToTheNextAndTheBodyWearsIt)
{
    // Holds the shade of the mission before, not of the very first one: it is overwritten on each
    // pass and is empty only during the first.
    std::optional<Color> first;
    for (const char* place : {"Market", "Walled compound", "Market"}) {
        auto s = playing(place);
        const std::vector<Dress> dress = soldiersDress();
        ASSERT_FALSE(dress.empty()) << place;
        const Color shirt = dress.front().shirt;
        for (const Dress& d : dress) {
            EXPECT_TRUE(sameColour(d.shirt, shirt)) << place << ": every soldier in one shade";
            EXPECT_EQ(d.look, Look::Soldier) << place << ": the built-in player still tells him for a soldier";
        }
        if (first) {
            EXPECT_FALSE(sameColour(*first, shirt)) << place << " wears the other shade than the mission before";
        }
        // Has to come before the `continue` below, or the first Market's shade would not reach the
        // compound's comparison.
        first = shirt;

        if (std::string(place) != "Walled compound") continue;
        s->selectWeapon(3);
        s->input().zoomHold = true;
        ASSERT_EQ(s->shootSoldiers("Head", 30.0f, 1), 1);
        const GameObject* body = GameObject::find("SoldierDeadBody");
        ASSERT_TRUE(body);
        for (const char* part : {"Torso", "ArmL", "ArmR"})
            EXPECT_TRUE(sameColour(body->transform().find(part)->gameObject().getComponent<MeshRenderer>()->material.color,
                                   shirt))
                << "the body's " << part << " in the shade the soldier wore";
    }
}

// False for a missing object as well as for one hidden by itself or through a parent.
bool showing(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

TEST(ScreenFades, TheTransitionBlacksInFromClearEachTimeItShows)
{
    // Two strikes in the store, one for each pass of the loop.
    auto s = playing("Walled compound", [] { PlayerPrefs::SetInt("AirStrike", 2); });
    const UIController& ui = *UIController::Instance.get();
    for (int call = 1; call <= 2; ++call) {
        s->press("AirStrike");
        ASSERT_TRUE(s->world().stepUntil([&] { return showing(ui.fadeIn); }, 60)) << "call " << call;
        ASSERT_TRUE(ui.fadeIn->getComponent<Image>());
        const Image& black = *ui.fadeIn->getComponent<Image>();
        EXPECT_EQ(s->world().log().count("Fading in"), call);
        EXPECT_LT(black.color.a, 0.05f) << "from clear";
        s->world().stepSeconds(0.65f);
        // 0.65 s x 0.75 is 0.49, and each frame that passed before the overlay was noticed adds
        // 0.0125; the tolerance covers both.
        EXPECT_NEAR(black.color.a, 0.5f, 0.04f) << "0.75 a second";
        EXPECT_FLOAT_EQ(black.color.r + black.color.g + black.color.b, 0.0f);
        // Both overlays must be gone before the next press, or the next wait would end at once on
        // this pass's fade.
        ASSERT_TRUE(s->world().stepUntil([&] { return !showing(ui.fadeIn) && !showing(ui.fadeOut); }, 60 * 4));
    }
}

TEST(ScreenFades, TheBriefingFadesInAsItComesUpWhileTheLevelRuns)
{
    const int number = GameplayScenario::levelNumberOf("Market");
    ASSERT_GT(number, 0);
    // Built directly and not through playing(), which would also start the mission; here the
    // briefing itself is watched.
    GameplayScenario s(number);
    const UIController& ui = *UIController::Instance.get();
    ASSERT_TRUE(s.world().stepUntil([&] { return showing(ui.levelStartParent); }, 60 * 3));
    const CanvasGroup* faded = ui.levelStartParent->getComponent<CanvasGroup>();
    ASSERT_TRUE(faded);
    const CanvasGroup& group = *faded;
    EXPECT_LT(group.alpha, 0.05f) << "from clear";
    s.world().stepSeconds(0.4f);
    EXPECT_NEAR(group.alpha, 0.5f, 0.05f) << "1.25 a second";
    s.world().stepSeconds(0.5f);
    // 0.9 s at 1.25 a second would make 1.125, so this also shows that the fade stops at 1.
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    ASSERT_TRUE(s.world().stepUntil([&] { return showing(ui.startMissionBtn); }, 60 * 3));
    EXPECT_FLOAT_EQ(CanvasGroup::effectOn(*ui.startMissionBtn).alpha, 1.0f) << "its start button pops up in full view";
}

}  // namespace
