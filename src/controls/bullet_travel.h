// BulletTravel: the bullet camera's special bullet. Given the shot it
// carries, it flies from the muzzle straight to where that shot's ray hit,
// at its step's speed, and arrives there whatever the view does meanwhile;
// without one it flies along its own forward axis until it touches a
// soldier part. At the part the soldier is taken away whole, the kill is
// reported with the shot's gun, and a trapped-enemy object shows in its place.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics.h"

#include <string>
#include <vector>

class BulletCamera;

class BulletTravel : public Component {
public:
    std::vector<Ref<Transform>> BulletPoints;  // the first is the start point
    float BulletSpeed = 10.0f;
    Vec3 Startingpoint{0, 0, 0};
    float Distance = 0.0f;
    bool isLastPartActive = false;  // the bullet has hit
    std::string enemyInBubble;      // trapped-enemy template
    Ref<GameObject> target;
    Ref<BulletCamera> acamera;  // the camera that follows this bullet
    Vec3 pos{0, 0, 0};              // where the trapped enemy was put
    int gunNumber = 0;              // kit weapon number of the gun whose shot this is

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    void CameraSetting();
    // Aims the bullet at the point where the shot's ray hit this part; the
    // bullet turns to face it and its arrival there is the impact.
    void flyTo(GameObject& part, const Vec3& point);
    bool hasAim() const { return aimed_; }
    // The flight has run too long: the bullet is at its aim at once and
    // delivers. False when it has no part to deliver to.
    bool arriveNow();
    // Takes the soldier that owns this part.
    void impact(GameObject& part);

private:
    void flyTowardAim(float length);

    std::vector<RaycastHit> hits_;  // reused by the swept test
    Ref<GameObject> aimPart_;
    Vec3 aimPoint_{0, 0, 0};
    bool aimed_ = false;
};
