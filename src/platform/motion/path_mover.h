// PathMover: moves its object along waypoints at a constant speed, once, in
// a loop or back and forth, optionally turning to face where it goes. On
// each arrival it calls onArrived and the scene's arrival events (an
// operation on an object's components, for one waypoint or all of them).
// Waypoints are objects (read each frame, so they may move) or, when there
// are none, fixed positions.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <functional>
#include <string>
#include <vector>

enum class PathLoop { Once, Loop, PingPong };

struct PathEvent {
    int waypoint = -1;           // -1: every waypoint
    Ref<GameObject> target;      // empty: the mover's own object
    std::string operation;       // takes nothing, or the waypoint index (int)
    bool reported = false;       // a missing operation is logged once
};

class PathMover : public Component {
public:
    // Scene fields.
    std::vector<Ref<GameObject>> waypoints;
    std::vector<Vec3> points;
    float speed = 5.0f;             // world units per second
    PathLoop loopMode = PathLoop::Once;
    bool lookAhead = true;          // face the direction of travel
    float turnSpeed = 0.0f;         // degrees per second; 0 turns at once
    bool playOnStart = true;
    int startIndex = 0;
    std::vector<PathEvent> events;

    // Code hooks.
    std::function<void(PathMover&, int waypoint)> onArrived;
    std::function<void(PathMover&)> onFinished;

    void Start() override;
    void Update() override;

    void StartMoving();
    void StopMoving();
    bool isMoving() const { return moving_; }
    int targetIndex() const { return index_; }
    int pointCount() const;
    Vec3 pointAt(int index) const;

private:
    void arrive(int index);
    bool advanceIndex();  // false when the path has ended
    void face(const Vec3& direction, float dt);

    int index_ = 0;
    int direction_ = 1;
    bool moving_ = false;
    bool begun_ = false;
    bool finished_ = false;
};
