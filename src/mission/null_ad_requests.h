// An ad facade that shows nothing and counts what it was asked for, for
// headless runs and scenes built before the ad manager exists. It has no
// rewarded video ready unless a test says so (then it is watched at once).
#pragma once

#include "mission/ad_requests.h"

class NullAdRequests : public AdRequests {
public:
    int interstitialRequests = 0;
    int rewardedRequests = 0;
    bool videoReady = false;

    void Awake() override { registerInstance(*this); }
    void ShowInterstitial() override { ++interstitialRequests; }
    bool ShowRewardedVideo(Component* owner, std::function<void()> onWatched) override;
};
