// AdsManager: the ad facade the game calls (AdRequests::instance()), handing
// every call to the persistent AdManager; with no manager it shows nothing.
#pragma once

#include "mission/ad_requests.h"

class AdsManager : public AdRequests {
public:
    bool AdmobFirst = true;
    int AdsTimer = 30;  // not read
    bool BannersOnStart = false;  // the screen asks for its banners when it opens, hides them when it goes

    void Awake() override { registerInstance(*this); }
    void Start() override;
    void OnDestroy() override;
    void ShowInterstitial() override;
    bool ShowRewardedVideo(Component* owner, std::function<void()> onWatched) override;

    void ShowAdmobInterstitial();
    void ShowMediationInterstitial() {}
    void LoadAdmobInterstial();
    void ShowAdmobRewardedVideo();
    void ShowAdmobRewardedInterstitial();
    void LoadRewardeVideo();
    void LoadRewardeInterstitial();
    void LoadBannerAll();
    void ShowBannerAll();
    void ShowBannerAllAt(int position);
    void HideBannerAll();
    void ShowBannerTop();
    void HideBannerTop();
    void LoadBigBannerAll();
    void ShowBigBannnerAll();
    void HideBigBannnerAll();
    // The settings' ADS button: the consent form again.
    void ChooseAds();
};
