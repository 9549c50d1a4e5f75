// How the mission asks for ads: the ad facade registers itself here when it
// is created (the first live one wins). With none registered, requests are
// skipped, like a scene without an ad manager.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_instance.h"

class AdRequests : public Component, public SceneInstance<AdRequests> {
public:
    virtual void ShowInterstitial() = 0;
};
