// What the crowd is told about one agent (from its NavMeshAgent fields).
#pragma once

struct CrowdAgentConfig {
    float radius = 0.4f;
    float height = 1.8f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    int avoidanceQuality = 3;  // 0 low .. 3 high; -1 no avoidance
    bool operator==(const CrowdAgentConfig&) const = default;
};
