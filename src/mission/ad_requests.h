// How the mission asks for ads: the ad facade registers itself here when it
// is created (the first live one wins). With none registered, requests are
// skipped, like a scene without an ad manager.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_instance.h"

#include <functional>

class AdRequests : public Component, public SceneInstance<AdRequests> {
public:
    virtual void ShowInterstitial() = 0;
    // A rewarded video: onWatched runs once the player has watched it to the
    // end, never when it was skipped. False when no video is ready (nothing is
    // shown and onWatched never runs). owner drops the reward if it is gone by then.
    virtual bool ShowRewardedVideo(Component* owner, std::function<void()> onWatched) = 0;
};
