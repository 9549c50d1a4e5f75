// BulletTravel: the bullet camera's special bullet. It flies along its own
// forward axis at its step's speed; the first soldier part it touches is
// killed by it (the soldier's own death, with the part that was hit), and a
// trapped-enemy object is put in the soldier's place.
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

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    void CameraSetting();
    // Delivers the kill to the soldier that owns this part.
    void impact(GameObject& part);

private:
    std::vector<RaycastHit> hits_;  // reused by the swept test
};
