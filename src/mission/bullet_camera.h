// The slow-motion bullet camera as the shot handling reaches it: a shot at
// the last enemy of the kill quota starts it instead of dealing damage, and
// the camera delivers that kill itself. It registers itself when created
// (the first live one wins). The special bullet it flies reports back here
// too, so the bullet needs no more of the camera than this.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_instance.h"

// The shot the camera carries to its target. Its ray decided the kill, so
// the bullet flies to where that ray hit, whatever the view does next.
struct CarriedShot {
    GameObject* part = nullptr;  // the "Head", "Body" or "Legs" collider the ray hit
    Vec3 point{0, 0, 0};         // where it hit
    Vec3 muzzle{0, 0, 0};        // where the bullet leaves the gun
    int gunNumber = 0;           // kit weapon number of the gun that fired
};

class BulletCamera : public Component, public SceneInstance<BulletCamera> {
public:
    virtual bool isStarted() const = 0;
    virtual void startForShot(const CarriedShot& shot) = 0;

    // From the mission controller: the mission has ended (complete or game
    // over); a flight still under way gives the game and the HUD back.
    virtual void missionEnded() {}

    // From the flying bullet: it has hit its soldier part (the kill follows),
    // it has put a trapped enemy in the soldier's place, and the view goes
    // back to the gameplay camera.
    virtual void bulletArrived() {}
    virtual void trappedEnemyPlaced(GameObject* trapped) {}
    virtual void CameraSetting() {}
};
