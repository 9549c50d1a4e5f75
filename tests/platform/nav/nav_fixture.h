// Navigation test levels written as scene files: a 30 x 30 m ground with a
// wall across the way, and helpers to step until an agent arrives.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation_service.h"
#include "test_world.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <string>

// Ground from -15 to 15; a 3 m high wall at x = 0 from z = -6 to 6; the
// walker starts at (-5, 0, 0), on the other side of the wall from (5, 0, 0).
inline std::string wallLevel(const std::string& extraObjects = "", bool wallIsObstacle = true)
{
    return std::string(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "layer": "Static",
         "components": [{"type": "BoxCollider", "size": [30, 1, 30]}, {"type": "NavMeshSource"}]},
        {"name": "Wall", "position": [0, 1.5, 0], "layer": "Static",
         "components": [{"type": "BoxCollider", "size": [1, 3, 12]},
                        {"type": "NavMeshSource", "walkable": )") +
           (wallIsObstacle ? "false" : "true") + R"(}]},
        {"name": "Walker", "position": [-5, 0, 0],
         "components": [{"type": "NavMeshAgent", "speed": 4}]})" +
           extraObjects + "]}";
}

inline NavMeshAgent* walker() { return GameObject::find("Walker")->getComponent<NavMeshAgent>(); }

inline Vec3 flat(const Vec3& v) { return {v.x, 0, v.z}; }
