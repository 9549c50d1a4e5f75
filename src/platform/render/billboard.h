// A camera-facing quad at its object's position: muzzle flashes, smoke puffs,
// sparks. Unlit; additive ones brighten what is behind them (flashes), the
// others blend over it (smoke). Soft ones fade out towards a round edge.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <vector>

class Billboard : public Component {
public:
    // Scene fields.
    Color color = Color::white();
    Vec2 size{1, 1};         // metres, before the object's scale
    bool additive = false;
    bool soft = true;
    float rotation = 0.0f;   // degrees around the view axis

    static const std::vector<Billboard*>& all();

    void OnEnable() override;
    void OnDisable() override;
    ~Billboard() override;

private:
    int listIndex_ = -1;
};
