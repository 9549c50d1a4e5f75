// The slow-motion bullet camera as the shot handling reaches it: a shot at
// the last enemy of the kill quota starts it instead of dealing damage, and
// the camera delivers that kill itself. It registers itself when created
// (the first live one wins). The special bullet it flies reports back here
// too, so the bullet needs no more of the camera than this.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_instance.h"

class BulletCamera : public Component, public SceneInstance<BulletCamera> {
public:
    virtual bool isStarted() const = 0;
    // target: the body or legs collider that was hit; null for a head hit,
    // which leaves the camera's target as it was.
    virtual void startForShot(GameObject* target) = 0;
    // Where that shot struck (the part and the point, a head too): the bullet
    // flies the shot's own line there, which the view may have left (the
    // gun's spread, its kick).
    virtual void sendBulletTo(GameObject* part, const Vec3& point) {}

    // From the flying bullet: it has hit its soldier part (the kill follows),
    // it has put a trapped enemy in the soldier's place, and the view goes
    // back to the gameplay camera.
    virtual void bulletArrived() {}
    virtual void trappedEnemyPlaced(GameObject* trapped) {}
    virtual void CameraSetting() {}
};
