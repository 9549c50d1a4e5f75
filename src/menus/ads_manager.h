// AdsManager: the ad facade the game calls (AdRequests::instance()), handing
// every call to the persistent AdManager; with no manager it shows nothing.
#pragma once

#include "mission/ad_requests.h"

class AdsManager : public AdRequests {
public:
    void Awake() override { registerInstance(*this); }
    void ShowInterstitial() override;
    bool ShowRewardedVideo(Component* owner, std::function<void()> onWatched) override;
};
