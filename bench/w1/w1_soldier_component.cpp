#include "w1_soldier_component.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/physics.h"
#include "w1_clock.h"

namespace w1 {

void W1Soldier::setUp(int index, const Vec3d& feet, Squad& squad)
{
    index_ = index;
    squad_ = &squad;
    soldier_ = makeSoldier(index, feet);
    transform().setPosition(soldier_.pos);
}

void W1Soldier::Update()
{
    if (index_ == 0) squad_->logicStartNs = nowNs();
    Counters& counters = *squad_->counters;

    const bool sees = seesPlayer();
    ++counters.raysCast;
    if (sees) ++counters.raysSawPlayer;
    think(soldier_, sees, counters);
    act(soldier_, *squad_->level, counters,
        [this, &counters](const glm::vec3& from, const glm::vec3& goal, std::vector<glm::vec3>& path) {
            findPath(from, goal, path, counters);
        });
    transform().setPosition(soldier_.pos);

    if (index_ == squad_->soldierCount - 1) squad_->logicEndNs = nowNs();
}

bool W1Soldier::seesPlayer() const
{
    const glm::vec3 head = headOf(soldier_);
    const glm::vec3 toPlayer = squad_->player->transform().position() - head;
    RaycastHit hit;
    return Physics::raycast(head, glm::normalize(toPlayer), kRayLength, hit, squad_->sightMask) &&
           hit.gameObject == squad_->player;
}

// A route that does not reach the goal (no route, or only to the nearest
// reachable point) is no route: the soldier picks another waypoint later.
void W1Soldier::findPath(const glm::vec3& from, const glm::vec3& goal, std::vector<glm::vec3>& path, Counters& counters) const
{
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    if (!NavMesh::calculatePath(from, goal, path, &status) || status != NavMeshPathStatus::PathComplete) {
        path.clear();
        return;
    }
    // A complete path ends on the goal snapped onto the mesh; ending farther
    // away means the search was cut short.
    const glm::vec3& last = path.back();
    if (std::fabs(last.x - goal.x) > squad_->snapReach.x || std::fabs(last.z - goal.z) > squad_->snapReach.z)
        ++counters.truncatedQueries;
}

}  // namespace w1
