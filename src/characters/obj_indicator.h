// ObjIndicator: puts its object on the off-screen indicator manager's list
// (kind 0) while enabled, so the HUD can point at it from the screen edge.
#pragma once

#include "platform/core/component.h"

class ObjIndicator : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
