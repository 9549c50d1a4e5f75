// NavMeshAgent: walking round an obstacle and arriving exactly, partial
// paths that stop instead of circling, Warp, Stop and Resume, teleports,
// and calls on a disabled agent.
#include "nav_fixture.h"

#include <cmath>

namespace {

// Walks a NavMeshAgent through small levels, each test in its own TestWorld, which it loads, gives
// a destination and then steps. Arrival is read as remainingDistance() being exactly 0, so these
// tests also pin that the agent snaps to the end of its path instead of hovering near it. The
// frame limit given to stepUntil() turns a stuck agent into a failed assertion. Most positions are
// compared through flat(), which drops the height, so that only the place on the ground counts.
// WallTest runs its one test for both kinds of wall that wallLevel() can build.
class WallTest : public ::testing::TestWithParam<bool> {};

// The wall must bar the way in both runs: with true its source is marked not walkable, with false
// it is an ordinary walkable solid, whose inside must not offer a way through at ground level.
TEST_P(WallTest, AgentWalksRoundTheWallAndArrivesWithNothingRemaining)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(wallLevel("", GetParam()))) << SceneLoader::lastError();
    NavMeshAgent* agent = walker();
    const Vec3 goal{5, 0, 0};
    ASSERT_TRUE(agent->setDestination(goal));
    // No step has run since setDestination(), so these checks require the path, its status and its
    // length to be ready when that call returns.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // Past an end of the wall the way is at least 2 * sqrt(5*5 + 6*6) = 15.6 m, so 12 lies clearly
    // between that and the straight 10 m.
    EXPECT_GT(agent->remainingDistance(), 12.0f) << "the way round the wall, not the 10 m straight line";
    EXPECT_EQ(agent->destination(), goal);

    float widest = 0;
    bool throughWall = false;
    // The condition doubles as a probe: it runs as the world steps, so it records the whole walk
    // and not only its end.
    const bool arrived = w.stepUntil([&] {
        const Vec3 p = agent->transform().position();
        widest = std::max(widest, std::fabs(p.z));
        // The wall is 1 m thick and 12 m long around the origin, so its body is |x| < 0.5 and |z|
        // < 6. The flag stays set once the agent's centre has been inside.
        throughWall = throughWall || (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6.0f);
        return agent->remainingDistance() == 0.0f;
    }, 900);
    ASSERT_TRUE(arrived) << "stuck at " << agent->transform().position().x << ", " << agent->transform().position().z;
    EXPECT_FALSE(throughWall);
    EXPECT_GT(widest, 6.0f) << "went round an end of the wall";
    EXPECT_LT(glm::length(flat(agent->transform().position() - goal)), 0.01f);
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.01f) << "feet on the ground, not a cell above it";
    // Arriving keeps the path, unlike Warp() or disabling the agent, after which hasPath() is
    // false.
    EXPECT_TRUE(agent->hasPath());

    // Arrived means standing still, and staying at exactly 0.
    const Vec3 stood = agent->transform().position();
    w.stepSeconds(1.0f);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_TRUE(math::approxEqual(agent->velocity(), {0, 0, 0}));
    EXPECT_TRUE(math::approxEqual(agent->transform().position(), stood));
}

INSTANTIATE_TEST_SUITE_P(ObstacleOrWalkableSolid, WallTest, ::testing::Bool());

TEST(NavMeshAgentTest, UnreachableDestinationStopsAtTheNearestPointAndStaysStill)
{
    TestWorld w;
    // An island 4 m beyond the ground's +X edge, out of reach.
    ASSERT_TRUE(w.loadSceneJson(wallLevel(R"(,
        {"name": "Island", "position": [22, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [6, 1, 6]}, {"type": "NavMeshSource"}]})")));
    NavMeshAgent* agent = walker();
    // Starting at (5, 0, 8) puts the agent past the wall, so only the gap between the ground's
    // edge at x = 15 and the island's at x = 19 keeps it from the goal.
    agent->transform().setPosition({5, 0, 8});
    w.step();
    const Vec3 goal{22, 0, 0};
    // An unreachable goal still counts as accepted. Only pathStatus() tells the caller that the
    // path ends short, and destination() keeps the point that was asked for.
    ASSERT_TRUE(agent->setDestination(goal));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_EQ(agent->destination(), goal);
    // The distance is measured to the end of the partial path, so it reaches 0 while the goal is
    // still about 7 m away.
    ASSERT_TRUE(w.stepUntil([&] { return agent->remainingDistance() == 0.0f; }, 900));

    const Vec3 stop = agent->transform().position();
    EXPECT_GT(stop.x, 14.0f) << "at the edge nearest the goal";
    EXPECT_LT(std::fabs(stop.z), 0.5f);
    const Quat facing = agent->transform().rotation();
    for (int i = 0; i < 180; ++i) {
        w.step();
        // ASSERT ends the test at the first bad frame, so a drifting agent gives one message with
        // its frame number and not up to 180 of them.
        ASSERT_TRUE(math::approxEqual(agent->transform().position(), stop)) << "moved again after " << i << " frames";
        ASSERT_LT(math::angleBetween(agent->transform().forward(), facing * math::kForward), 0.01f) << "turning on the spot";
    }
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
}

TEST(NavMeshAgentTest, WarpMovesAtOnceAndDropsThePath)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(wallLevel()));
    NavMeshAgent* agent = walker();
    // The agent is sent off first so that Warp() has a path under way to drop. If the old path
    // survived, the second of stepping below would carry the agent off again.
    ASSERT_TRUE(agent->setDestination({5, 0, 0}));
    w.stepSeconds(0.5f);
    ASSERT_TRUE(agent->Warp({-10, 0, -10}));
    EXPECT_LT(glm::length(flat(agent->transform().position()) - Vec3(-10, 0, -10)), 1e-3f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    w.stepSeconds(1.0f);
    EXPECT_LT(glm::length(flat(agent->transform().position()) - Vec3(-10, 0, -10)), 1e-3f) << "stays where it was put";

    const Vec3 before = agent->transform().position();
    // The point is 85 m past the ground's edge on both axes. A refused Warp() returns false and
    // must leave the agent where it stood.
    EXPECT_FALSE(agent->Warp({100, 0, 100})) << "far off the mesh";
    EXPECT_TRUE(math::approxEqual(agent->transform().position(), before));
    // And it walks on from the new place.
    ASSERT_TRUE(agent->setDestination({-10, 0, 10}));
    EXPECT_TRUE(w.stepUntil([&] { return agent->remainingDistance() == 0.0f; }, 600));
}

TEST(NavMeshAgentTest, StopHaltsAtOnceAndResumeCarriesOn)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(wallLevel()));
    NavMeshAgent* agent = walker();
    // This way runs straight along z at x = -5, clear of the wall. Its 10 m take at least 2.5 s at
    // 4 m/s, so after 1 s the agent is still walking.
    ASSERT_TRUE(agent->setDestination({-5, 0, 10}));
    w.stepSeconds(1.0f);
    ASSERT_GT(glm::length(agent->velocity()), 1.0f);
    agent->Stop();
    EXPECT_TRUE(agent->isStopped());
    const Vec3 held = agent->transform().position();
    // Stop() holds the path without dropping it, so the distance left must be the same after a
    // second of standing.
    const float remaining = agent->remainingDistance();
    w.stepSeconds(1.0f);
    EXPECT_TRUE(math::approxEqual(agent->transform().position(), held));
    EXPECT_TRUE(math::approxEqual(agent->velocity(), {0, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), remaining);

    // A new destination while stopped is kept, but the agent waits for Resume.
    ASSERT_TRUE(agent->setDestination({-5, 0, -10}));
    w.stepSeconds(0.5f);
    EXPECT_TRUE(math::approxEqual(agent->transform().position(), held));
    agent->Resume();
    EXPECT_FALSE(agent->isStopped());
    // The walk ends at z = -10, which shows that the destination set while stopped replaced the
    // first one at z = 10.
    ASSERT_TRUE(w.stepUntil([&] { return agent->remainingDistance() == 0.0f; }, 900));
    EXPECT_LT(glm::length(flat(agent->transform().position()) - Vec3(-5, 0, -10)), 0.01f);
}

TEST(NavMeshAgentTest, StoppingDistanceStopsShort)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(wallLevel()));
    NavMeshAgent* agent = walker();
    agent->stoppingDistance = 2.0f;
    ASSERT_TRUE(agent->setDestination({-5, 0, 10}));
    // With a stopping distance the remaining distance settles near 2 and not at 0, so standing
    // still marks the end. The check on z is needed because the velocity is also zero before the
    // agent sets off from z = 0.
    ASSERT_TRUE(w.stepUntil([&] { return agent->velocity() == Vec3(0, 0, 0) && agent->transform().position().z > 5; }, 600));
    const float gap = glm::length(flat(agent->transform().position()) - Vec3(-5, 0, 10));
    EXPECT_LE(gap, 2.0f + 1e-3f);
    EXPECT_GT(gap, 1.5f);
    // The way is straight, so what is left of the path equals the flat gap to the goal, about 2 m.
    EXPECT_NEAR(agent->remainingDistance(), gap, 0.05f);
}

TEST(NavMeshAgentTest, TeleportedByGameCodeCarriesOnFromThere)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(wallLevel()));
    NavMeshAgent* agent = walker();
    ASSERT_TRUE(agent->setDestination({5, 0, 0}));
    w.stepSeconds(0.3f);
    agent->transform().setPosition({5, 0, 10});  // now on the goal's side, 10 m away
    // The agent takes up the changed transform during a step, so the distance is read only after
    // one.
    w.step();
    // From the new place the goal is 10 m off in a straight line, while the old path round the
    // wall would still have more than 14 m to go after 0.3 s. A value under 10.5 therefore means
    // the path starts from the new place.
    EXPECT_LT(agent->remainingDistance(), 10.5f);
    ASSERT_TRUE(w.stepUntil([&] { return agent->remainingDistance() == 0.0f; }, 600));
    EXPECT_LT(glm::length(flat(agent->transform().position()) - Vec3(5, 0, 0)), 0.01f);
}

TEST(NavMeshAgentTest, DisabledAgentIgnoresCalls)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(wallLevel()));
    NavMeshAgent* agent = walker();
    ASSERT_TRUE(agent->setDestination({-5, 0, 10}));
    w.stepSeconds(0.5f);
    agent->setEnabled(false);
    const Vec3 at = agent->transform().position();
    EXPECT_FALSE(agent->setDestination({-5, 0, -10}));
    EXPECT_EQ(agent->destination(), Vec3(-5, 0, 10)) << "the old destination is kept";
    EXPECT_FALSE(agent->Warp({0, 0, 10}));
    agent->Stop();
    // Stop() on a disabled agent leaves no mark, so the agent is not found stopped when it is
    // enabled again.
    EXPECT_FALSE(agent->isStopped());
    w.stepSeconds(0.5f);
    EXPECT_TRUE(math::approxEqual(agent->transform().position(), at)) << "a disabled agent does not move its object";
    // The path is gone although the destination is kept, so the agent is given a destination again
    // after it is enabled.
    EXPECT_FALSE(agent->hasPath());

    agent->setEnabled(true);
    ASSERT_TRUE(agent->setDestination({-5, 0, 10}));
    EXPECT_TRUE(w.stepUntil([&] { return agent->remainingDistance() == 0.0f; }, 600));
}

TEST(NavMeshAgentTest, AgentsPassEachOtherWithoutOverlapping)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(wallLevel(R"(,
        {"name": "Other", "position": [-5, 0, 10], "components": [{"type": "NavMeshAgent", "speed": 4}]})")));
    NavMeshAgent* a = walker();
    NavMeshAgent* b = GameObject::find("Other")->getComponent<NavMeshAgent>();
    ASSERT_TRUE(a->setDestination({-5, 0, 10}));
    // The two swap places along the line x = -5 and so meet head-on, which forces them to step
    // aside.
    ASSERT_TRUE(b->setDestination({-5, 0, 0}));
    float closest = 100;
    ASSERT_TRUE(w.stepUntil([&] {
        // The smallest gap is kept over the whole walk, since the agents are far apart again at
        // the end. The start value of 100 is larger than any distance on this ground.
        closest = std::min(closest, glm::length(flat(a->transform().position() - b->transform().position())));
        return a->remainingDistance() == 0.0f && b->remainingDistance() == 0.0f;
    }, 1200));
    EXPECT_GT(closest, 0.6f) << "two 0.4 m agents kept apart";
}

TEST(NavMeshAgentTest, ZeroSpeedAndTimeScaleZeroHoldAgentsStill)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(wallLevel()));
    NavMeshAgent* agent = walker();
    ASSERT_TRUE(agent->setDestination({-5, 0, 10}));
    w.stepSeconds(0.5f);
    Time::setTimeScale(0);
    const Vec3 paused = agent->transform().position();
    // Frames still run at time scale 0, but none of them may move the agent.
    w.step(60);
    EXPECT_TRUE(math::approxEqual(agent->transform().position(), paused));
    // The scale is set through a static call and not on this agent, so it goes back to 1 before
    // the braking part, which needs time to pass.
    Time::setTimeScale(1);
    agent->speed = 0;
    w.stepSeconds(0.5f);
    // Braking from 4 m/s at 8 m/s2 takes 0.5 s and 4 * 4 / (2 * 8) = 1 m, so 1.2 leaves a little
    // slack and the agent stands by the next reading.
    EXPECT_LT(glm::length(agent->transform().position() - paused), 1.2f) << "brakes (4 m/s at 8 m/s2), then stands";
    const Vec3 braked = agent->transform().position();
    w.stepSeconds(0.5f);
    EXPECT_LT(glm::length(agent->transform().position() - braked), 1e-3f);
}

}  // namespace

namespace {

TEST(NavMeshAgentTest, MoreAgentsThanTheCrowdStartsWithAllWalk)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(wallLevel()));
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 150; ++i) {
        GameObject* o = w.create("Agent" + std::to_string(i));
        // The agents stand 1 m apart in 15 rows of 10, with x from -13 to -4 and z from -13 to 1.
        // Agent 27, for example, starts at (-6, 0, -11).
        o->transform().setPosition({-13.0f + static_cast<float>(i % 10), 0, -13.0f + static_cast<float>(i / 10)});
        agents.push_back(o->addComponent<NavMeshAgent>());
    }
    for (std::size_t i = 0; i < agents.size(); ++i)
        ASSERT_TRUE(agents[i]->setDestination({-10.0f + static_cast<float>(i % 10), 0, 10})) << "agent " << i;
    // Fifteen agents share each goal, so they cannot all arrive. The test looks just after the
    // start, when each must have a path and be moving.
    w.stepSeconds(0.5f);
    int walking = 0;
    for (NavMeshAgent* a : agents) walking += a->hasPath() && glm::length(a->velocity()) > 0.1f;
    EXPECT_EQ(walking, 150);
    EXPECT_TRUE(walker()->setDestination({-5, 0, 10})) << "the agent placed before the crowd grew still walks";
}

}  // namespace
