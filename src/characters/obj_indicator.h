// ObjIndicator: puts its object on the off-screen indicator manager's list
// (kind 0) while enabled, so the HUD can point at it from the screen edge.
// A level switched on by the mission controller's Awake comes to life before
// a HUD later in the scene file has made its manager: Start, after every
// Awake of the load, registers again.
#pragma once

#include "platform/core/component.h"

class ObjIndicator : public Component {
public:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};
