// AdManager: the one persistent ad manager, in the start scene. At its start
// it runs the consent step and, once ads may be requested, initialises the ad
// service; whatever the player answers it hands over to sceneName. It keeps
// interstitials, rewarded videos and rewarded interstitials ready in three
// tiers (high, medium, low/default), falling back a tier when one fails. Every request and every show
// first asks the consent gate: without consent nothing is requested or shown.
// Rewards and the rest come out through its events, which scene data binds.
#pragma once

#include "menus/admob_banner.h"
#include "platform/ads/ad_service.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_event.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Image;

class AdManager : public Component {
public:
    enum Tier { High, Medium, Low };

    // Scene fields.
    std::string sceneName;  // loaded after the consent step, answered or not
    Ref<Image> loadingBar;  // optional: filled with the hand-over's progress
    float handOverHoldSeconds = 5.0f;  // the wait once the next scene is ready
    bool UseInterstitial3Ids = true;
    bool UseRewardedInterstitial3Ids = true;
    bool UseBigBanner = false;
    bool UseRewarded3Ids = true;
    bool UseRewardedVideo = false;
    bool FamilyGame = false;  // requests ask for non-personalised ads
    bool UseDeviceCheck = false;  // leave ads off on the weakest devices (IsValidSDK)
    std::string ReviewBool;       // a remote boolean: true means review mode, ads suppressed
    bool UseAppOpen = false;
    std::string AppOpenId;
    std::string InterstitialHighId, InterstitialMediumId, InterstitialLowId;
    std::string RewardedAdIDHigh, RewardedAdIDMedium, RewardedAdIDLow;
    std::string Rewarded_Interstitial_High, Rewarded_Interstitial_Medium, Rewarded_Interstitial_Default;
    std::vector<MyBanner> Banners, BigBanners;
    UiEvent<> OnRewardedVideoCompleted;
    UiEvent<> OnRewardedInterstitialCompleted;
    UiEvent<int> OnBannerLoaded;  // the banner's place (BannerPlace)
    UiEvent<> OnBannerHide;
    UiEvent<> NoVideoAvailble;
    UiEvent<> OnAdShow;
    UiEvent<> OnAdClose;

    // State.
    std::array<std::shared_ptr<FullScreenAd>, 3> interstitial;  // interstitialHigh, interstitialMedium, interstitialLow
    std::array<std::shared_ptr<FullScreenAd>, 3> rewarded;      // rewardedAdHigh, rewardedAdMedium, rewardedAd
    std::array<std::shared_ptr<FullScreenAd>, 3> rewardedInterstitial;  // high, medium, default
    std::array<bool, 3> rewardedInterLoaded{};  // isRewardedInter{High,Medium,Default}Loaded
    bool blockAppOpen = false;
    bool Reviewbool = false;
    std::shared_ptr<FullScreenAd> ad;  // the app-open ad
    double loadTime = 0;               // when it loaded, in the engine's unscaled seconds
    bool isShowingAd = false;
    bool firstAppopen = false;
    static constexpr double kAppOpenLifetime = 4 * 3600.0;
    static inline bool deviceCheck = false;

    // The device test: no ads on "Android OS 8.1.0" with less than 1024 MB (when deviceCheck is on).
    static bool IsValidSDK();
    // deviceCheck off, or more than 1024 MB of memory (the manager itself does not use it).
    static bool IsDeviceValid();

    static AdManager* Instance() { return instance_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The consent gate: the service is up and the player allowed ads.
    bool adsAllowed() const;
    void RequestInterstitial(Tier tier);
    void ShowInterstitial();
    void RequestRewardedVideo(Tier tier);
    void RequestRewardedVideoHigh() { RequestRewardedVideo(High); }
    void RequestRewardedInterstitial(Tier tier);
    void RequestRewardedInterstitialHigh() { RequestRewardedInterstitial(High); }
    bool HasRewardedInterstitialAd() const;
    bool IsRewardedVideoAvaialable() const;
    bool HasInterstitialAvailable() const;
    // Shows the first rewarded interstitial ready; the reward comes through OnRewardedInterstitialCompleted.
    void ShowRewardedInterstitialAd();
    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void LoadBigBanner();
    void ShowBigBanner();
    void HideBigBanner();
    AdmobBanner* topBanner() const;
    // The settings' choice: the consent form again; ads start or stop with the new answer.
    void ChangeConsent();
    bool handOverStarted() const { return handOver_; }
    void LoadAppOpenAd();
    void ShowAppOpenIfAvailable();
    void OnApplicationPause(bool paused) override;
    // Shows the first ready rewarded video; onWatched (if given) runs once, only
    // when it is watched to its end, and only while owner lives. False when
    // nothing was ready (NoVideoAvailble fired).
    bool ShowRewardedVideo(Component* owner = nullptr, std::function<void()> onWatched = nullptr);
    void ShowRewardedVideoOp() { ShowRewardedVideo(); }

private:
    Routine LoadScene();
    bool showRewardedInterstitialTier(std::size_t tier);
    void hookRewardedInterstitial(Tier tier, const std::shared_ptr<FullScreenAd>& ad);
    void launch();
    void onServiceReady();
    void hookInterstitial(Tier tier, const std::shared_ptr<FullScreenAd>& ad);
    void hookRewarded(Tier tier, const std::shared_ptr<FullScreenAd>& ad);
    void unblockAppOpenSoon();
    void payReward();
    Routine unblockAfter(float seconds);
    void fire(UiEvent<>& event, const char* name);
    AdRequestOptions requestOptions() const;

    static inline AdManager* instance_ = nullptr;
    bool launched_ = false;
    bool handOver_ = false;
    bool initRequested_ = false;
    // The reward of the video on screen, for whoever asked (dropped if it is gone by then).
    Ref<Component> rewardOwner_;
    bool rewardOwned_ = false;
    std::function<void()> pendingReward_;
};
