// AimReticle: what the crosshair rests on. Every frame, after the player
// moved, a ray from the aim camera along its view (aimRange long, through
// aimLayers) looks for a person: on one the reticle turns red, elsewhere
// white, and with auto-shoot on the player's trigger follows it, so the gun
// fires on its own while the crosshair rests on a person. The crosshair size
// eases toward its resting size meanwhile.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/kit/layer_mask.h"

#include <string>
#include <vector>

class Camera;
class InputControl;

class AimReticle : public Component {
public:
    // Scene fields.
    float aimRange = 100.0f;
    LayerMask aimLayers = LayerMask::everythingBut({"Ignore Raycast", "Player"});
    std::vector<std::string> targetTags{"Body", "Legs", "Head", "Civilian"};
    float restingSize = 0.1f;
    float sizeSpeed = 0.75f;  // per second
    Ref<Camera> aimCamera;    // the camera below the player, else the main camera

    // Read by the HUD.
    Color reticleColor = Color::white();
    float crosshairSize = 0.1f;

    void Start() override;
    void LateUpdate() override;

    bool onTarget() const { return onTarget_; }

private:
    Ref<InputControl> input_;
    bool onTarget_ = false;
};
