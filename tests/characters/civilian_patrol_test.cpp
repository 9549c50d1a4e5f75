// A patrolling civilian on a navmesh: it walks its round, stands 2 s at each
// point and calls out on arriving by the point that comes next (screaming,
// the plea not to shoot, help, second help, help), staying silent elsewhere.
// Crowd extras set the one animator bool of their kind.
#include "test_world.h"

#include "characters/audience_controller.h"
#include "characters/civilian.h"
#include "characters/civilian_behavior.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_service.h"
#include "platform/core/game_object.h"
#include "platform/data/scene_loader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// n points 4 m apart on a line, and a civilian 6 m before the first one.
std::string patrolScene(int n)
{
    std::string points, refs;
    for (int i = 0; i < n; ++i) {
        // Each point opens with a comma because the points follow the walker in the object list,
        // while the refs, a list of their own, get commas only in between. Two points stand at x 0
        // and 4.
        points += R"(, {"id": "p)" + std::to_string(i) + R"(", "name": "P)" + std::to_string(i) + R"(", "position": [)" +
                  std::to_string(4 * i) + ", 0, 0]}";
        refs += (i ? ", " : "") + std::string(R"({"ref": "p)") + std::to_string(i) + "\"}";
    }
    // The ground box is 1 m thick around y -0.5, so its top is at 0; it reaches from x -40 to 40,
    // enough for the walker at -6 and the seventh point at 24. The walker refers by id to points
    // that come later in the list.
    return R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "layer": "Static", "tag": "Ground",
       "components": [{"type": "BoxCollider", "size": [80, 1, 20]}, {"type": "NavMeshSource"}]},
      {"name": "Walker", "position": [-6, 0, 0], "components": [
        {"type": "CivilianBehavior", "speed": 8, "audioSource": {"ref": "voice"}, "patrollingPoints": [)" + refs + R"(],
         "screamingSound": "scream", "dontShootSound": "radio_crackle", "helpSound": "beep", "help2Sound": "click"},
        {"type": "NavMeshAgent", "speed": 8, "acceleration": 40, "radius": 0.3},
        {"type": "Animator", "controller": "civilian"}],
       "children": [{"id": "voice", "name": "Voice", "components": [{"type": "AudioSource", "playOnAwake": false}]}]})" +
           points + "]}";
}

// The call heard on arriving at each point, over two rounds.
std::map<int, std::string> callsByPoint(int n)
{
    // Plays the patrol frame by frame and files each sound that starts under the point just
    // reached. Points that stay silent get no entry, so comparing whole maps checks the silence as
    // well.
    TestWorld w;
    EXPECT_TRUE(w.loadSceneJson(patrolScene(n))) << SceneLoader::lastError();
    const CivilianBehavior& walker = *GameObject::find("Walker")->getComponent<CivilianBehavior>();
    std::map<int, std::string> calls;
    std::uint64_t heardUpTo = 0;
    // Allows five seconds a point for two rounds, which for seven points is 4200 frames. The
    // second round is there to show that a point's call doesn't change.
    for (int frame = 0; frame < 60 * 5 * 2 * n; ++frame) {
        w.step();
        SoundStart starts[8];
        const int k = AudioService::current()->mixer().startedSince(heardUpTo, starts, 8);
        for (int i = 0; i < k; ++i) {
            // When a call is heard the index has already moved on, so the point reached is one
            // back. Adding n keeps the wrap from going negative: with seven points, index 0 gives
            // point 6.
            const int arrivedAt = (walker.patrolIndex - 1 + n) % n;
            // emplace leaves an existing entry alone and returns it, so the first round stores the
            // call and later rounds are compared with it.
            EXPECT_TRUE(calls.emplace(arrivedAt, std::string(starts[i].clip)).first->second == starts[i].clip)
                << "point " << arrivedAt << " called differently on another round";
        }
        // Moves on only when something was heard; with k at 0 there is no last entry to read.
        if (k > 0) heardUpTo = starts[k - 1].order;
    }
    return calls;
}

TEST(CivilianPatrol, CallsOutByTheNextPoint)
{
    // Keys are the points reached, one less than the index that picks the call: reaching point 1
    // means point 2 is next, hence the scream. Points 0 and 6 are missing because the next ones, 1
    // and 0, have no call.
    const std::map<int, std::string> seven = {{1, "scream"}, {2, "radio_crackle"}, {3, "beep"}, {4, "click"}, {5, "beep"}};
    EXPECT_EQ(callsByPoint(7), seven);
    // On a round of four only 2 and 3 come up as next points with a call, so help is never heard.
    const std::map<int, std::string> four = {{1, "scream"}, {2, "radio_crackle"}};
    EXPECT_EQ(callsByPoint(4), four);
}

TEST(CivilianPatrol, StandsTwoSecondsAtAPointThenWalksOn)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(patrolScene(4))) << SceneLoader::lastError();
    const CivilianBehavior& walker = *GameObject::find("Walker")->getComponent<CivilianBehavior>();
    const Animator& anim = *GameObject::find("Walker")->getComponent<Animator>();
    // Waits for walking first, so that the standing awaited next is a stop at a point and not the
    // pose before setting off.
    ASSERT_TRUE(w.stepUntil([&] { return anim.GetInteger("Civilian") == civilian_anim::Walking; }, 120));
    ASSERT_TRUE(w.stepUntil([&] { return anim.GetInteger("Civilian") == civilian_anim::Standing && !walker.isPathComplete; }, 600));
    const int next = walker.patrolIndex;
    const Vec3 stood = GameObject::find("Walker")->transform().position();
    // Adding 3 modulo 4 steps one point back around the round: with 1 next he stands at point 0,
    // with 0 next at point 3, x 12.
    const Vec3 point(4.0f * static_cast<float>((next + 3) % 4), 0, 0);
    // 1.6 m is less than half the 4 m between points, so no neighbouring point could pass for the
    // right one.
    EXPECT_LE(glm::distance(stood, point), 1.6f) << "it walked to the point it was sent to";
    EXPECT_GE(glm::distance(stood, Vec3(-6, 0, 0)), 4.0f);
    // The two waits close in on the 2 s from both sides: still standing after 1.8 s, walking again
    // by 2.2 s.
    w.stepSeconds(1.8f);
    EXPECT_EQ(anim.GetInteger("Civilian"), civilian_anim::Standing);
    EXPECT_EQ(walker.patrolIndex, next);
    w.stepSeconds(0.4f);
    EXPECT_EQ(walker.patrolIndex, (next + 1) % 4) << "on to the next point after 2 s";
    EXPECT_EQ(anim.GetInteger("Civilian"), civilian_anim::Walking);
}

TEST(CivilianPatrol, FirstPointIsOneOfTheFirstFourAndShortRoundsWork)
{
    // Rounds of one and two points are shorter than the four that the first choice is made from;
    // six is longer.
    for (int n : {1, 2, 6}) {
        TestWorld w;
        ASSERT_TRUE(w.loadSceneJson(patrolScene(n))) << SceneLoader::lastError();
        w.step();
        const int index = GameObject::find("Walker")->getComponent<CivilianBehavior>()->patrolIndex;
        EXPECT_GE(index, 0) << n;
        // With six points the index may be at most 4, the one after the fourth point; with a
        // single point, at most 1.
        EXPECT_LT(index, std::min(n, 4) + 1) << n << ": heading for one of the first four (the index is the point after)";
        // No check follows: the walk only has to go on over the end of a short round without
        // breaking.
        w.stepSeconds(6.0f);
    }
}

TEST(FleeingCivilian, RunsTheRouteInOrderAndStopsRunningAtItsEnd)
{
    TestWorld w;
    // The runner starts at the origin and has a corner to turn, at A, before B. A stopping
    // distance of 0 lets him come right up to the points, which the half-metre checks rely on.
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "layer": "Static", "tag": "Ground",
       "components": [{"type": "BoxCollider", "size": [60, 1, 60]}, {"type": "NavMeshSource"}]},
      {"id": "a", "name": "A", "position": [8, 0, 0]}, {"id": "b", "name": "B", "position": [8, 0, 8]},
      {"name": "Runner", "components": [{"type": "Civilian", "runningPoints": [{"ref": "a"}, {"ref": "b"}]},
        {"type": "NavMeshAgent", "speed": 6, "acceleration": 40, "radius": 0.3, "stoppingDistance": 0},
        {"type": "Animator", "controller": "civilian"}]}]})"))
        << SceneLoader::lastError();
    w.step();
    GameObject& runner = *GameObject::find("Runner");
    const Animator& anim = *runner.getComponent<Animator>();
    EXPECT_TRUE(anim.GetBool("Run"));
    EXPECT_EQ(runner.getComponent<Civilian>()->currentRunningPoints, 1) << "heading for the first point";
    // Remembers that A was passed, since the wait ends only at B, 8 m further on, where his
    // position no longer tells.
    bool passedA = false;
    ASSERT_TRUE(w.stepUntil([&] {
        passedA |= glm::distance(runner.transform().position(), Vec3(8, 0, 0)) < 0.5f;
        return !anim.GetBool("Run");
    }, 600));
    EXPECT_TRUE(passedA) << "through the first point";
    EXPECT_LT(glm::distance(runner.transform().position(), Vec3(8, 0, 8)), 0.5f) << "stopped at the last";
}

TEST(CrowdExtra, SetsOnlyTheBoolOfItsKind)
{
    // A null `boolName` marks a kind that sets no bool at all.
    struct Case {
        const char* kind;
        const char* boolName;
    } cases[] = {{"Idle", nullptr}, {"Meeting", nullptr}, {"Hammering", "canHammer"}, {"Walk_BriefCase", "canWalkWithBriefCase"},
                 {"RifleWalking", "canWalkRifle"}};
    for (const Case& c : cases) {
        TestWorld w;
        ASSERT_TRUE(w.loadSceneJson(std::string(R"({"objects": [{"name": "Extra", "components": [
            {"type": "AudienceController", "animType": ")") + c.kind + R"("}]}]})"))
            << SceneLoader::lastError();
        w.step();
        const AudienceController& extra = *GameObject::find("Extra")->getComponent<AudienceController>();
        // The kind is taken from the loaded component, so the reading of its name from the scene
        // is tested along with the lookup: "Walk_BriefCase" must come out as canWalkWithBriefCase.
        const char* set = AudienceController::boolFor(extra.animType);
        if (c.boolName) {
            EXPECT_STREQ(set, c.boolName) << c.kind;
        } else {
            EXPECT_EQ(set, nullptr) << c.kind;
        }
    }
}

}  // namespace
