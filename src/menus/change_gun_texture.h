// ChangeGunTexture: dresses a gun model in the skin of the gun chosen on the
// three-gun screen ("CurrentGun" 0, 1 or 2); any other value keeps the model
// as built.
#pragma once

#include "platform/core/component.h"
#include "platform/render/material.h"

class MeshRenderer;

class ChangeGunTexture : public Component {
public:
    Ref<MeshRenderer> meshRenderer;
    Material gun0, gun1, gun2;

    void Start() override { UpdateGunSkin(); }
    void UpdateGunSkin();
};
