// An ad facade that shows nothing and counts what it was asked for, for
// headless runs and scenes built before the ad manager exists. It never has a
// rewarded video ready.
#pragma once

#include "mission/ad_requests.h"

class NullAdRequests : public AdRequests {
public:
    int interstitialRequests = 0;
    int rewardedRequests = 0;

    void Awake() override { registerInstance(*this); }
    void ShowInterstitial() override { ++interstitialRequests; }
    bool ShowRewardedVideo(Component* owner, std::function<void()> onWatched) override;
};
