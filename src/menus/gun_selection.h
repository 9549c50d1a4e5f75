// GunSelection: the three-gun screen. A gun is unlocked ("Gun" + i = 1) once
// its video counter is 0 or less; the current gun ("CurrentGun") shows its
// mark. Each gun object's children 2 to 8 are its state widgets by position;
// a gun object or a child that is missing is skipped.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_instance.h"

#include <vector>

class Text;

class GunSelection : public Component, public SceneInstance<GunSelection> {
public:
    Ref<Text> messageText;
    std::vector<Ref<GameObject>> guns;  // index = gun number

    void Start() override;

    void useGun(int gunNumber);
    void CheckGunsStatus();
    void availableGun();

private:
    GameObject* gunChild(int gun, int child) const;
    void showChild(int gun, int child, bool visible) const;
    void logFlags() const;
};
