/*
 * Forwards navmesh queries to the running NavigationService and answers each with a failure when
 * there is none, so callers need no check of their own.
 */
#include "platform/nav/nav_mesh.h"

#include "platform/nav/navigation_service.h"

bool NavMesh::samplePosition(const Vec3& source, float maxDistance, NavMeshHit& hit)
{
    NavigationService* nav = NavigationService::current();
    if (!nav) {
        hit = NavMeshHit{};
        return false;
    }
    return nav->samplePosition(source, maxDistance, hit);
}

// On failure position keeps its old value, so callers can preset a fallback.
bool NavMesh::samplePosition(const Vec3& source, float maxDistance, Vec3& position)
{
    NavMeshHit hit;
    if (!samplePosition(source, maxDistance, hit)) return false;
    position = hit.position;
    return true;
}

bool NavMesh::calculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners, NavMeshPathStatus* status)
{
    // This status stands when no service runs; corners is then emptied too, so an earlier path is
    // not mistaken for the result.
    NavMeshPathStatus s = NavMeshPathStatus::PathInvalid;
    NavigationService* nav = NavigationService::current();
    const bool found = nav && nav->calculatePath(from, to, corners, s);
    if (!nav) corners.clear();
    if (status) *status = s;
    return found;
}

bool NavMesh::available()
{
    NavigationService* nav = NavigationService::current();
    return nav && nav->available();
}
