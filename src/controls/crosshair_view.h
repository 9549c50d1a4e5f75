// CrosshairView: the HUD's crosshair follows the player's reticle: red while
// it rests on a person, white elsewhere. Hidden while a sniper scope draws its own.
#pragma once

#include "platform/core/component.h"

class AimReticle;
class Image;

class CrosshairView : public Component {
public:
    Ref<AimReticle> reticle;  // found in the scene when not set
    Ref<Image> image;         // this object's image when not set

    void Start() override;
    void LateUpdate() override;
};
