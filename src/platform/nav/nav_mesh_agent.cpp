/*
 * Connects an agent component to the NavigationService, which does the planning and moving and
 * writes its results into the agent's private fields as a friend. Enabling registers the agent and
 * disabling removes it; in between, the commands are passed on to the service. Each command first
 * checks that the agent is active and a service runs.
 */
#include "platform/nav/nav_mesh_agent.h"

#include "platform/data/component_registration.h"
#include "platform/nav/navigation_service.h"

#include <algorithm>

// Brings scene values into a usable range. Avoidance shifts down by one, from the field's 0..4 to
// the crowd's -1..3: 4 becomes 3, 0 becomes -1 for none, and 9 is clamped to 4 first.
CrowdAgentConfig NavMeshAgent::config() const
{
    CrowdAgentConfig c;
    c.radius = std::max(radius, 0.01f);
    c.height = std::max(height, 0.01f);
    c.speed = std::max(speed, 0.0f);
    c.acceleration = std::max(acceleration, 0.0f);
    c.avoidanceQuality = std::clamp(avoidanceQuality, 0, 4) - 1;
    return c;
}

void NavMeshAgent::OnEnable()
{
    // Recorded before registering, so the service starts from where the object stands now and not
    // from a position left by an earlier spell.
    writtenPosition_ = transform().position();
    if (NavigationService* nav = NavigationService::current()) nav->addAgent(*this);
}

void NavMeshAgent::OnDisable()
{
    if (NavigationService* nav = NavigationService::current()) nav->removeAgent(*this);
    // Clears the path state so a disabled agent reports no path, speed or distance. The stopped
    // flag, destination and path status keep their values.
    hasPath_ = false;
    arrived_ = false;
    remaining_ = 0;
    velocity_ = {0, 0, 0};
    pathPending_ = false;
}

bool NavMeshAgent::setDestination(const Vec3& target)
{
    NavigationService* nav = NavigationService::current();
    if (!isActiveAndEnabled() || !nav) return false;
    return nav->setDestination(*this, target);
}

void NavMeshAgent::setStopped(bool stopped)
{
    NavigationService* nav = NavigationService::current();
    if (!isActiveAndEnabled() || !nav) return;
    nav->setStopped(*this, stopped);
}

bool NavMeshAgent::Warp(const Vec3& position)
{
    NavigationService* nav = NavigationService::current();
    if (!isActiveAndEnabled() || !nav) return false;
    return nav->warp(*this, position);
}

void NavMeshAgent::ResetPath()
{
    NavigationService* nav = NavigationService::current();
    if (!isActiveAndEnabled() || !nav) return;
    nav->resetPath(*this);
}

LONGSHOT_COMPONENT(NavMeshAgent)
{
    r.field("speed", &NavMeshAgent::speed);
    r.field("angularSpeed", &NavMeshAgent::angularSpeed);
    r.field("acceleration", &NavMeshAgent::acceleration);
    r.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    r.field("radius", &NavMeshAgent::radius);
    r.field("height", &NavMeshAgent::height);
    r.field("avoidanceQuality", &NavMeshAgent::avoidanceQuality);
    r.field("updatePosition", &NavMeshAgent::updatePosition);
    r.field("updateRotation", &NavMeshAgent::updateRotation);
    r.op("Stop", &NavMeshAgent::Stop);
    r.op("Resume", &NavMeshAgent::Resume);
    r.op("ResetPath", &NavMeshAgent::ResetPath);
}
