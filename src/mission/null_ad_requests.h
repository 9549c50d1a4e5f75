// An ad facade that shows nothing and counts what it was asked for, for
// headless runs and scenes built before the ad manager exists.
#pragma once

#include "mission/ad_requests.h"

class NullAdRequests : public AdRequests {
public:
    int interstitialRequests = 0;

    void Awake() override { registerInstance(*this); }
    void ShowInterstitial() override { ++interstitialRequests; }
};
