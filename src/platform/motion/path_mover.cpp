/*
 * Moves an object along a list of points at constant speed and reports its arrivals. Update spends
 * the frame's travel distance leg by leg; at a point, advanceIndex picks the next one and arrive
 * runs the callback and the matching events. index_ is the point being headed for, and begun_ and
 * finished_ decide whether StartMoving resumes or starts over.
 */
#include "platform/motion/path_mover.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"

#include <algorithm>

LONGSHOT_ENUM_NAMES(PathLoop, {{"Once", 0}, {"Loop", 1}, {"PingPong", 2}});

// Reads one event strictly: an unknown key is an error, "operation" is required, and "waypoint"
// and "target" keep their defaults when left out.
template <> struct FieldCodec<PathEvent> {
    static void read(const Json& j, PathEvent& out, FieldReader& r)
    {
        if (!j.is_object()) r.fail("expected {\"waypoint\": n, \"target\": {\"ref\": ...}, \"operation\": \"name\"}");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "waypoint" && it.key() != "target" && it.key() != "operation") {
                FieldReader::Scope s(r, it.key());
                r.fail("unknown key \"" + it.key() + "\"");
            }
        if (auto w = j.find("waypoint"); w != j.end()) {
            FieldReader::Scope s(r, "waypoint");
            readField(*w, out.waypoint, r);
        }
        if (auto t = j.find("target"); t != j.end()) {
            FieldReader::Scope s(r, "target");
            readField(*t, out.target, r);
        }
        FieldReader::Scope s(r, "operation");
        if (!j.contains("operation")) r.fail("missing \"operation\"");
        readField(j["operation"], out.operation, r);
    }
};

int PathMover::pointCount() const
{
    // Waypoint objects take precedence; points counts only when there are none. pointAt follows
    // the same rule.
    return static_cast<int>(waypoints.empty() ? points.size() : waypoints.size());
}

Vec3 PathMover::pointAt(int index) const
{
    if (!waypoints.empty()) {
        const GameObject* o = waypoints[static_cast<std::size_t>(index)].get();
        // A destroyed waypoint holds the mover where it is rather than sending it to the origin.
        return o ? o->transform().position() : transform().position();
    }
    return points[static_cast<std::size_t>(index)];
}

void PathMover::Start()
{
    if (playOnStart) StartMoving();
}

void PathMover::StartMoving()
{
    if (pointCount() == 0) return;
    // A fresh or finished path starts over; a stopped one resumes.
    if (!begun_ || finished_) {
        // The mover travels to this point from wherever it stands; it is not placed there.
        index_ = std::clamp(startIndex, 0, pointCount() - 1);
        direction_ = 1;
        begun_ = true;
        finished_ = false;
    }
    moving_ = true;
}

void PathMover::StopMoving() { moving_ = false; }

void PathMover::face(const Vec3& dir, float dt)
{
    if (!lookAhead || glm::dot(dir, dir) < 1e-12f) return;
    const Quat want = math::lookRotation(dir);
    if (turnSpeed <= 0.0f) {
        transform().setRotation(want);
        return;
    }
    const Quat now = transform().rotation();
    const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(now) * want)));
    // Share of the turn allowed this frame: 90 degrees to go at 180 degrees per second over 0.1 s
    // gives 18 / 90 = 0.2.
    const float t = angle > 1e-4f ? std::min(1.0f, turnSpeed * dt / angle) : 1.0f;
    transform().setRotation(glm::normalize(glm::slerp(now, want, t)));
}

void PathMover::arrive(int index)
{
    if (onArrived) onArrived(*this, index);
    for (PathEvent& e : events) {
        // A negative waypoint number matches any arrival.
        if (e.waypoint >= 0 && e.waypoint != index) continue;
        GameObject* target = e.target ? e.target.get() : &gameObject();
        bool called = false;
        // Goes by index and rereads the size, so an operation that adds components does not
        // invalidate the loop.
        for (std::size_t i = 0; i < target->components().size(); ++i) {
            Component* c = target->components()[i].get();
            const OperationInfo* op = c->typeInfo() ? c->typeInfo()->operation(e.operation) : nullptr;
            if (!op) continue;
            // An operation with argKind 1 receives the index of the point reached.
            c->callOperation(e.operation, op->argKind == 1 ? OperationArg(index) : OperationArg());
            called = true;
        }
        if (!called && !e.reported) {
            // Warns once per event, not at each arrival.
            e.reported = true;
            Log::warning("PathMover on \"", gameObject().name, "\": \"", target->name, "\" has no operation \"", e.operation, "\"");
        }
    }
}

// Picks the next point; false means a Once path has reached its end. The path must not be empty.
bool PathMover::advanceIndex()
{
    const int n = pointCount();
    switch (loopMode) {
    case PathLoop::Once:
        if (index_ + 1 >= n) return false;
        ++index_;
        return true;
    case PathLoop::Loop:
        index_ = (index_ + 1) % n;
        return true;
    case PathLoop::PingPong:
        // With a single point, the reversal below would step to index -1.
        if (n == 1) return true;
        // Turns around at the ends without repeating them: 3 points give 0, 1, 2, 1, 0, 1.
        if (index_ + direction_ < 0 || index_ + direction_ >= n) direction_ = -direction_;
        index_ += direction_;
        return true;
    }
    return false;
}

void PathMover::Update()
{
    if (!moving_ || pointCount() == 0) return;
    const float dt = Time::deltaTime();
    // Distance left to travel this frame. At speed 5 and 0.1 s it is 0.5; a point 0.2 away leaves
    // 0.3 for the next leg.
    float budget = speed * dt;
    // Several waypoints may be passed in one frame; the cap stops a path of
    // coincident points from spinning forever.
    for (int guard = 0; guard <= pointCount() + 1 && moving_; ++guard) {
        const Vec3 here = transform().position();
        const Vec3 target = pointAt(index_);
        const Vec3 d = target - here;
        const float distance = glm::length(d);
        if (distance > budget) {
            const Vec3 dir = d / distance;
            transform().setPosition(here + dir * budget);
            face(dir, dt);
            return;
        }
        transform().setPosition(target);
        if (distance > 1e-6f) face(d / distance, dt);
        budget -= distance;
        const int reached = index_;
        if (!advanceIndex()) {
            // The state is final before the callbacks run, so a StartMoving called from one of
            // them starts the path over and is not overwritten.
            moving_ = false;
            finished_ = true;
            arrive(reached);
            if (onFinished) onFinished(*this);
            return;
        }
        // The index has already moved on, hence the saved one. A StopMoving called in here ends
        // the loop through its moving_ test.
        arrive(reached);
        if (budget <= 0.0f) return;
    }
}

LONGSHOT_COMPONENT(PathMover)
{
    r.field("waypoints", &PathMover::waypoints);
    r.field("points", &PathMover::points);
    r.field("speed", &PathMover::speed);
    r.field("loopMode", &PathMover::loopMode);
    r.field("lookAhead", &PathMover::lookAhead);
    r.field("turnSpeed", &PathMover::turnSpeed);
    r.field("playOnStart", &PathMover::playOnStart);
    r.field("startIndex", &PathMover::startIndex);
    r.field("events", &PathMover::events);
    r.op("StartMoving", &PathMover::StartMoving);
    r.op("StopMoving", &PathMover::StopMoving);
}
