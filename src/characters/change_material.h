// ChangeMaterial: gives its mesh the enemies' material variant of this play
// (EnemyMaterialVariant::mat, advanced by the mission controller's Awake, so
// it is settled before any Start reads it).
#pragma once

#include "platform/core/component.h"
#include "platform/render/material.h"

#include <vector>

class ChangeMaterial : public Component {
public:
    std::vector<Material> myMaterials;

    void Start() override;
};
