// The sun: parallel light shining along its object's forward (+Z) axis. The
// renderer uses the most recently enabled one.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <vector>

class DirectionalLight : public Component {
public:
    // Scene fields.
    Color color = Color::white();
    float intensity = 1.0f;

    Vec3 direction() const;  // unit vector the light travels along
    static DirectionalLight* active();

    void OnEnable() override;
    void OnDisable() override;
};
