// Weapon: one gun of the first-person kit. While it is the switcher's current
// weapon it reads the player's InputControl: it fires while fireHold is set,
// reloads on reloadPress (or when the magazine runs dry) and aims down the
// scope while zoomHold is set. The game hooks into every shot and every hit.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <functional>

class GameObject;
class InputControl;
class PlayerBody;

// One ray of a shot that hit something.
struct ShotHit {
    GameObject* object = nullptr;  // the hit collider's object
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Vec3 direction{0, 0, 1};       // the shot's direction
    bool isSecondCast = false;     // a secondary cast of the same shot
};

class Weapon : public Component {
public:
    // Scene fields.
    int weaponNumber = 1;       // the kit's number for this gun (1-based; 0 = none)
    int damage = 20;
    int bulletsLeft = 30;
    int bulletsPerReload = 30;  // magazine size, always positive
    int ammo = 90;              // spare bullets outside the magazine
    float fireRate = 0.15f;     // seconds between shots
    float reloadTime = 1.5f;
    float zoomFieldOfView = 25.0f;
    float normalFieldOfView = 60.0f;

    // Game hooks: every shot before its rays are cast, and every ray hit before
    // the kit's own impact handling.
    static inline std::function<void(Weapon&)> shotHandler;
    static inline std::function<void(Weapon&, const ShotHit&)> hitHandler;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Fires one shot when the gun is ready; false when it cannot.
    bool fire();
    void reload();
    // One ray of a shot hit a collider.
    void HitObject(const ShotHit& hit);

    bool isReloading() const { return reloading_; }
    bool isZoomed() const { return zoomed_; }
    float currentFieldOfView() const { return zoomed_ ? zoomFieldOfView : normalFieldOfView; }
    int shotsFired() const { return shotsFired_; }
    int hitsTaken() const { return hits_; }

private:
    Routine reloadSequence();

    Ref<InputControl> input_;
    Ref<PlayerBody> body_;
    double nextShotTime_ = 0;
    bool reloading_ = false;
    bool zoomed_ = false;
    int shotsFired_ = 0;
    int hits_ = 0;
};
