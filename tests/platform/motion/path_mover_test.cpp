// The waypoint mover: order of arrival in each loop mode, constant speed
// across waypoints, arrival events from scene data, stop and resume.
#include "test_world.h"

#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"
#include "platform/data/scene_loader.h"
#include "platform/motion/path_mover.h"

#include <gtest/gtest.h>

// Drives objects along waypoints and records the arrivals, either through a callback set in code
// or through operations named in scene data. This component is the receiver for the second way: it
// is registered under its name with two operations, and the mover's events call them. One
// operation takes the index of the waypoint reached, the other takes nothing. The movers go at
// constant speed, so a number of frames translates directly into a distance.
class Horn : public Component {
public:
    std::vector<int> honks;
    int plain = 0;
    void Honk(int waypoint) { honks.push_back(waypoint); }
    void Beep() { ++plain; }
};

LONGSHOT_COMPONENT(Horn)
{
    // These names are what the "operation" fields in the scene text are matched against, so
    // renaming one means changing the scene as well.
    r.op("Honk", &Horn::Honk);
    r.op("Beep", &Horn::Beep);
}

namespace {

// The car starts at the origin, which is not a waypoint, so the first leg also has a length of 10.
// The callback keeps a reference to arrivals, which must stay alive while the world is stepped.
PathMover* makeMover(TestWorld& w, PathLoop mode, std::vector<int>& arrivals)
{
    GameObject* car = w.create("Car");
    auto* m = car->addComponent<PathMover>();
    m->points = {{10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    m->speed = 20;
    m->loopMode = mode;
    m->onArrived = [&arrivals](PathMover&, int i) { arrivals.push_back(i); };
    return m;
}

TEST(PathMoverTest, ReachesItsWaypointsInOrderForEachLoopMode)
{
    struct Case {
        PathLoop mode;
        std::vector<int> first;
    };
    const Case cases[] = {
        {PathLoop::Once, {0, 1, 2}},
        {PathLoop::Loop, {0, 1, 2, 0, 1, 2, 0}},
        {PathLoop::PingPong, {0, 1, 2, 1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        TestWorld w;
        std::vector<int> arrivals;
        bool finished = false;
        PathMover* m = makeMover(w, c.mode, arrivals);
        m->onFinished = [&](PathMover&) { finished = true; };
        // 8 s at speed 20 is 160 units, or 16 legs of 10 for the modes that repeat. Only the first
        // arrivals are compared, enough to show the turn or the wrap.
        w.stepSeconds(8.0f);
        ASSERT_GE(arrivals.size(), c.first.size());
        EXPECT_EQ(std::vector<int>(arrivals.begin(), arrivals.begin() + static_cast<long>(c.first.size())), c.first);
        EXPECT_EQ(finished, c.mode == PathLoop::Once);
        if (c.mode == PathLoop::Once) {
            EXPECT_EQ(arrivals.size(), 3u);
            EXPECT_EQ(m->transform().position(), Vec3(0, 0, 10));
            EXPECT_FALSE(m->isMoving());
        }
    }
}

TEST(PathMoverTest, KeepsItsSpeedAcrossAWaypointAndFacesTheWayItGoes)
{
    TestWorld w;
    std::vector<int> arrivals;
    PathMover* m = makeMover(w, PathLoop::Once, arrivals);
    w.step(36);   // 0.6 s at 20 u/s = 12 units: 10 along x, 2 along z
    const Vec3 p = m->transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4);
    EXPECT_NEAR(p.z, 2.0f, 1e-3);
    // Waypoint 0 was passed in the middle of a frame. The rest of that frame's travel went into
    // the next leg, or z would fall short of 2.
    EXPECT_EQ(arrivals, std::vector<int>{0});
    const Vec3 facing = m->transform().forward();
    EXPECT_NEAR(facing.z, 1.0f, 1e-4);
}

// Waypoint -1 in an event matches every arrival, and an event without a target calls the mover's
// own object. So the truck honks at both points, while the boss beeps only at the second.
TEST(PathMoverTest, SceneWaypointsAndArrivalEventsCallOperations)
{
    TestWorld w;
    ASSERT_TRUE(w.loadSceneJson(R"({"objects": [
      {"id": "a", "name": "A", "position": [0, 0, 4]},
      {"id": "b", "name": "B", "position": [0, 0, 8]},
      {"id": "boss", "name": "Boss", "components": [{"type": "Horn"}]},
      {"name": "Truck", "components": [
        {"type": "Horn"},
        {"type": "PathMover", "waypoints": [{"ref": "a"}, {"ref": "b"}], "speed": 8, "playOnStart": false,
         "events": [{"waypoint": -1, "operation": "Honk"}, {"waypoint": 1, "target": {"ref": "boss"}, "operation": "Beep"}]}]}
    ]})")) << SceneLoader::lastError();
    auto* m = GameObject::find("Truck")->getComponent<PathMover>();
    w.step(30);
    EXPECT_EQ(m->transform().position(), Vec3(0, 0, 0));  // waits to be started
    m->StartMoving();
    w.step(32);  // 4.27 units: past A
    m->StopMoving();
    // At speed 8 these 30 frames would cover 4 more units and pass B, so the position check below
    // proves the stop.
    w.step(30);
    EXPECT_EQ(GameObject::find("Truck")->getComponent<Horn>()->honks, std::vector<int>{0});
    EXPECT_NEAR(m->transform().position().z, 4.2667f, 1e-3);
    m->StartMoving();  // resumes towards B
    // 31 frames cover about 4.13 units, more than the 3.73 left to B at z 8.
    w.step(31);
    EXPECT_EQ(GameObject::find("Truck")->getComponent<Horn>()->honks, (std::vector<int>{0, 1}));
    EXPECT_EQ(GameObject::find("Boss")->getComponent<Horn>()->plain, 1);
}

}  // namespace
