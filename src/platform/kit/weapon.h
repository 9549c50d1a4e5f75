// Weapon: one gun of the first-person kit. While it is the switcher's current
// weapon it reads the player's InputControl: it fires while fireHold is set
// (or once per press for a non-automatic gun), reloads on reloadPress (or
// when the magazine runs dry) and aims down the scope while zoomHold is set,
// easing the aim camera's field of view to the zoom value and back.
//
// A shot: the game's shot hook, then one ray per pellet from the aim camera
// (its own camera, else the camera above it, else the main camera, else the
// gun itself) through the gun's layers, spread around the view (less when
// zoomed). Every ray that hits goes to HitObject: the game's hit hook first,
// then the kit's own impact (push, spark, hit count). A ray that hits nothing
// calls nothing. Then the muzzle flash, the sound and the recoil.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/kit/impact_sparks.h"
#include "platform/kit/layer_mask.h"

#include <functional>
#include <string>
#include <vector>

class AudioSource;
class Camera;
class Collider;
class GameObject;
class InputControl;
class PlayerBody;
class Rigidbody;
struct RaycastHit;

// One ray of a shot that hit something.
struct ShotHit {
    GameObject* object = nullptr;  // the hit collider's object
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's rigidbody, may be null
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    Vec3 direction{0, 0, 1};       // the shot's direction
    float distance = 0.0f;
    bool isSecondCast = false;     // a secondary cast of the same shot (extra pellets)
};

class Weapon : public Component {
public:
    // Scene fields: ammunition and timing.
    int weaponNumber = 1;       // the kit's number for this gun (1-based; 0 = none)
    int damage = 20;
    int bulletsLeft = 30;
    int bulletsPerReload = 30;  // magazine size, always positive
    int ammo = 90;              // spare bullets outside the magazine
    float fireRate = 0.15f;     // seconds between shots
    bool automatic = true;      // false: one shot per press of the trigger
    float reloadTime = 1.5f;

    // Aim and rays.
    float range = 1000.0f;
    LayerMask layerMask = LayerMask::everythingBut({"Ignore Raycast", "Player"});
    int pelletsPerShot = 1;     // rays per shot; all but the first are second casts
    float spread = 1.5f;        // degrees off the view, hip fire
    float zoomSpread = 0.1f;    // degrees off the view through the scope
    Ref<Camera> aimCamera;

    // Scope.
    bool canZoom = true;
    float zoomFieldOfView = 25.0f;
    float normalFieldOfView = 60.0f;
    float zoomSpeed = 240.0f;      // degrees of field of view per second
    float zoomSensitivity = 0.4f;  // look speed factor through the scope, for the look controller
    bool scopeOverlay = false;     // a sniper scope: the screen goes black around a circle once zoomed in

    // Recoil, in degrees per shot.
    float recoilPitch = 1.0f;
    float recoilYaw = 0.3f;         // either way, at random
    float zoomRecoilFactor = 0.5f;
    float recoilRecovery = 10.0f;   // degrees per second the camera settles back (no look controller)

    // Presentation.
    Ref<GameObject> muzzleFlash;    // the child "MuzzleFlash" when not set
    float muzzleFlashTime = 0.05f;
    AudioClipRef fireSound = "gunshot";
    AudioClipRef reloadSound = "reload";
    AudioClipRef emptySound;
    float impactForce = 2.0f;       // push on a hit rigid body (impulse)
    bool impactSparks = true;
    float sparkTime = 0.35f;        // a surface's dust puff
    float metalSparkTime = 0.15f;   // a metal surface's spark
    float bloodTime = 0.3f;         // a body's puff
    std::vector<std::string> fleshTags{"Head", "Body", "Legs"};  // one impact per shot on these
    std::vector<std::string> metalTags{"Metal", "Vehicle"};      // sparks rather than dust

    // Game slots, set and read by the game only.
    Ref<Component> aCamera;
    Ref<Component> damageManager;

    // Game hooks: every shot before its rays are cast, and every ray hit before
    // the kit's own impact handling.
    static inline std::function<void(Weapon&)> shotHandler;
    static inline std::function<void(Weapon&, const ShotHit&)> hitHandler;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Fires one shot when the gun is ready; false when it cannot.
    bool fire();
    void reload();
    // One ray of a shot hit a collider.
    void HitObject(const ShotHit& hit);
    void HitObject(const RaycastHit& hit, const Vec3& directionArg, bool isSecondCast);

    bool isReloading() const { return reloading_; }
    bool isZoomed() const { return zoomed_; }
    bool scopeShown() const { return scopeShown_; }
    // The field of view the aim camera is easing to.
    float currentFieldOfView() const { return zoomed_ ? zoomFieldOfView : normalFieldOfView; }
    // The camera shots are cast from now; null when the gun aims by itself.
    Camera* aimingCamera() const;
    bool muzzleFlashVisible() const;
    int shotsFired() const { return shotsFired_; }
    int hitsTaken() const { return hits_; }
    int visibleSparks() const { return sparks_.visibleCount(); }
    int visiblePuffs(ImpactSparks::Kind kind) const { return sparks_.visibleCount(kind); }

private:
    Routine reloadSequence();
    void castShot();
    void showShot();
    void kick(float pitch, float yaw);
    void settleRecoil(float dt);
    void impact(const ShotHit& hit);
    bool isFlesh(const GameObject& object) const;
    static bool hasTagIn(const GameObject& object, const std::vector<std::string>& tags);
    void play(const AudioClipRef& clip);
    void showScope(bool visible);

    Ref<InputControl> input_;
    Ref<PlayerBody> body_;
    Ref<Camera> parentCamera_;
    Ref<AudioSource> audio_;
    ImpactSparks sparks_;
    double nextShotTime_ = 0;
    double flashUntil_ = 0;
    Vec2 recoilOffset_{0, 0};  // pitch, yaw the kit itself turned the camera by
    bool reloading_ = false;
    bool zoomed_ = false;
    bool easingFov_ = false;
    bool scopeShown_ = false;
    bool triggerWas_ = false;
    bool fleshHitThisShot_ = false;
    int shotsFired_ = 0;
    int hits_ = 0;
};
