// The slow-motion bullet camera as the shot handling reaches it: a shot at
// the last enemy of the kill quota starts it instead of dealing damage, and
// the camera delivers that kill itself. It registers itself when created
// (the first live one wins).
#pragma once

#include "platform/core/component.h"

class BulletCamera : public Component {
public:
    static BulletCamera* instance() { return instance_.get(); }
    static void registerInstance(BulletCamera& camera)
    {
        if (!instance_) instance_.reset(&camera);
    }

    virtual bool isStarted() const = 0;
    // target: the body or legs collider that was hit; null for a head hit,
    // which leaves the camera's target as it was.
    virtual void startForShot(GameObject* target) = 0;

private:
    static inline Ref<BulletCamera> instance_;
};
