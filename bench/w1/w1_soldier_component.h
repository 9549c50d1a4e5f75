// W1Soldier: the game-side soldier of the engine variant. Each frame's
// Update senses (one ray through the physics queries), thinks and acts
// (path queries through the navmesh) with the shared state machine, then
// moves its object, whose kinematic body follows.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "w1_soldier.h"
#include "w1_squad.h"

namespace w1 {

class W1Soldier : public Component {
public:
    void setUp(int index, const Vec3d& feet, Squad& squad);

    void Update() override;

    const Soldier& state() const { return soldier_; }

private:
    bool seesPlayer() const;
    void findPath(const glm::vec3& from, const glm::vec3& goal, std::vector<glm::vec3>& path, Counters& counters) const;

    Squad* squad_ = nullptr;
    Soldier soldier_;
    int index_ = 0;
};

}  // namespace w1
