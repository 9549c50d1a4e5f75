/*
 * Runs ads as a cycle of request, load, hook, show and reload. launch() leads through the consent
 * step to onServiceReady(), which sends the first requests. A finished load goes into the slot of
 * its tier and gets its event handlers, which can later request a replacement, tell listeners and
 * settle the reward. The formats share blockAppOpen, which holds back app-open ads around other
 * full-screen ads, and the two rewarded formats share one pending reward. Load callbacks arrive
 * after the request has returned, so each holds a Ref to the manager and stops if it is gone.
 */
#include "menus/ad_manager.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/screen.h"
#include "platform/data/component_registration.h"
#include "platform/system/device_info.h"
#include "platform/system/remote_settings.h"
#include "platform/ui/image.h"

#include <exception>

namespace {
const char* tierName(AdManager::Tier t) { return t == AdManager::High ? "high" : t == AdManager::Medium ? "medium" : "low"; }
}  // namespace

// The first manager to wake takes instance_ and a later one does not replace it, so Start()
// launches just that first one.
void AdManager::Awake()
{
    if (!instance_) instance_ = this;
    gameObject().keepAcrossLoads();
    Screen::sleepTimeout = -1;  // the screen never dims by itself while the game runs
}

// The check matters when a second manager is destroyed: without it, the pointer to the first one
// would be lost.
void AdManager::OnDestroy()
{
    if (instance_ == this) instance_ = nullptr;
}

void AdManager::Start()
{
    if (instance_ == this) launch();
}

bool AdManager::IsValidSDK()
{
    if (!deviceCheck) return true;
    const std::string os = DeviceInfo::operatingSystem();
    // The compared text is 16 characters long, so a longer system string with that beginning
    // matches too. Such a device with 900 MB gives false, while one with exactly 1024 MB passes.
    return !(os.substr(0, 16) == "Android OS 8.1.0" && DeviceInfo::systemMemoryMB() < 1024);
}

bool AdManager::IsDeviceValid() { return !deviceCheck || DeviceInfo::systemMemoryMB() > 1024; }

void AdManager::launch()
{
    // A second call must not start another scene load or consent request.
    if (launched_) return;
    launched_ = true;
    // IsValidSDK() is static and cannot read the scene field, so the field is copied to the static
    // flag here, before the consent callbacks use it.
    deviceCheck = UseDeviceCheck;
    // Read once per launch. With no setting name the flag keeps its current value, and false is
    // the default handed to the remote lookup.
    if (!ReviewBool.empty()) Reviewbool = RemoteSettings::getBool(ReviewBool, false);
    // The game goes on whatever the consent step answers; only the ads wait for it.
    if (!sceneName.empty()) startRoutine(LoadScene());
    // Each stage starts from the previous one's callback, and an early return at any stage leaves
    // the service uninitialised. adsAllowed() then stays false, so later requests and shows do
    // nothing until ChangeConsent() starts the service.
    AdService::get().consent().requestInfoUpdate(false, [this](const std::string& error) {
        if (!error.empty()) {
            Log::error("Ad consent information failed: ", error);
            return;
        }
        AdService::get().consent().loadAndShowFormIfRequired([this](const std::string& formError) {
            if (!formError.empty()) {
                Log::error("Ad consent form failed: ", formError);
                return;
            }
            if (!AdService::get().consent().canRequestAds()) {
                Log::info("Ads are off: no consent to request them");
                return;
            }
            if (!IsValidSDK()) {
                Log::info("Ads are off on this device");
                return;
            }
            // Set before the call, because initialisation finishes later: ChangeConsent() reads it
            // and does not initialise a second time meanwhile.
            initRequested_ = true;
            AdService::get().initialize([this] { onServiceReady(); });
        });
    });
}

Routine AdManager::LoadScene()
{
    handOver_ = true;
    co_await NextFrame{};
    const std::shared_ptr<AsyncSceneLoad> load = Engine::get().scenes().loadSceneAsync(sceneName);
    // Activation is held back so that the loaded scene does not take over before the wait below
    // has run.
    load->allowSceneActivation = false;
    // No real progress equals -1, so the first value is logged; after that a line is written on a
    // change, not on each frame.
    float logged = -1;
    while (!load->isDone() && !load->failed()) {
        // Progress counts up to 0.9 while activation is held, so dividing by 0.9 fills the bar:
        // 0.45 gives 0.5 and 0.9 gives 1.
        if (Image* bar = loadingBar.get()) bar->fillAmount = load->progress() / 0.9f;
        if (load->progress() != logged) {
            logged = load->progress();
            Log::info("Pro :", logged);
        }
        // The small tolerance keeps a rounding difference from leaving the load waiting forever.
        // Testing allowSceneActivation as well makes the hold happen once, since the loop goes on
        // until the load is done.
        if (load->progress() >= 0.9f - 1e-4f && !load->allowSceneActivation) {  // 0.9 as the loader rounds it
            // Held a moment once ready: the first interstitial or app-open ad gets its chance.
            co_await WaitForSecondsRealtime(handOverHoldSeconds);
            load->allowSceneActivation = true;
        }
        co_await NextFrame{};
    }
    if (load->failed()) Log::error("AdManager: the scene \"", sceneName, "\" failed to load");
}

// Reopens the form at the player's request and applies the answer in the callback, so nothing has
// changed yet when this returns.
void AdManager::ChangeConsent()
{
    Ref<Component> self(this);
    AdService::get().consent().showForm([this, self](const std::string& error) {
        if (!self) return;
        if (!error.empty()) {
            Log::warning("Ad consent form: ", error);
            return;
        }
        // Banners may already be on screen, so they are hidden here. Full-screen ads that are
        // already loaded stay in their slots, but their show methods ask adsAllowed() and refuse
        // them.
        if (!AdService::get().consent().canRequestAds()) {
            Log::info("Ads are off: no consent to request them");
            HideBanner();
            HideBigBanner();
            return;
        }
        // Covers a player who refused at launch and agrees now. If the service is already running
        // nothing needs starting, as adsAllowed() reads the new answer the next time it is asked.
        if (!AdService::get().initialized() && !initRequested_ && IsValidSDK()) {
            initRequested_ = true;
            AdService::get().initialize([this, self] {
                if (self) onServiceReady();
            });
        }
    });
}

// Sends the app-open and interstitial requests at once and delays the rest by 3 or 5 seconds, so
// the loads do not all start together. The delayed calls are given as text, so a renamed method
// would not be caught by the compiler; the same names appear in the registration at the end.
void AdManager::onServiceReady()
{
    Log::info("Ad service ready");
    LoadAppOpenAd();
    if (UseBigBanner) invoke("LoadBigBanner", 3.0f);
    RequestInterstitial(High);
    invoke("RequestRewardedInterstitialHigh", 5.0f);
    invoke("RequestRewardedVideoHigh", 5.0f);
}

// Nothing is cached: both conditions are read on each call, so a withdrawn consent counts from the
// next request or show.
bool AdManager::adsAllowed() const
{
    AdService& service = AdService::get();
    return service.initialized() && service.consent().canRequestAds();
}

AdRequestOptions AdManager::requestOptions() const
{
    AdRequestOptions o;
    o.nonPersonalised = FamilyGame;
    return o;
}

// Callers still have state to settle after the listeners, such as ShowRewardedVideo() lowering
// blockAppOpen after NoVideoAvailble. Catching here lets those steps run. The name is used just
// for the log.
void AdManager::fire(UiEvent<>& event, const char* name)
{
    // A listener's failure is logged; the ad flow goes on.
    try {
        event.invoke();
    } catch (const std::exception& e) {
        Log::error("AdManager: a listener of ", name, " failed: ", e.what());
    } catch (...) {
        Log::error("AdManager: a listener of ", name, " failed");
    }
}

// The block outlasts the ad by a second, so a resume that arrives just after closing does not make
// OnApplicationPause() open an app-open ad straight away.
void AdManager::unblockAppOpenSoon() { startRoutine(unblockAfter(1.0f)); }

Routine AdManager::unblockAfter(float seconds)
{
    // Real time: a paused game (time scale 0) must not keep app-open ads blocked forever.
    co_await WaitForSecondsRealtime(seconds);
    blockAppOpen = false;
}

// ---- Interstitials -------------------------------------------------------------------------

void AdManager::RequestInterstitial(Tier tier)
{
    // With a single ID in use, a High request becomes a Low one. The changed tier also picks the
    // slot and is captured by the callback, so the ad ends up in slot 2 and its failures are
    // handled as Low.
    if (tier == High && !UseInterstitial3Ids) tier = Low;
    if (!adsAllowed() || Reviewbool || !IsValidSDK()) return;
    const std::size_t i = static_cast<std::size_t>(tier);
    // An ad that can still be shown is kept, so repeated requests cost nothing.
    if (interstitial[i] && interstitial[i]->canShow()) return;
    const std::string& id = tier == High ? InterstitialHighId : tier == Medium ? InterstitialMediumId : InterstitialLowId;
    Ref<Component> self(this);
    AdService::get().load(AdFormat::Interstitial, id, requestOptions(),
                          [this, self, tier](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
                              if (!self) return;
                              if (!ad) {
                                  Log::warning("Interstitial (", tierName(tier), ") failed to load: ", error);
                                  return;
                              }
                              interstitial[static_cast<std::size_t>(tier)] = ad;
                              hookInterstitial(tier, ad);
                          });
}

// Attaches the handlers to one loaded ad. The tier is captured so that a failure knows where to
// step down from.
void AdManager::hookInterstitial(Tier tier, const std::shared_ptr<FullScreenAd>& ad)
{
    Ref<Component> self(this);
    ad->events.impression = [] { Log::info("Interstitial impression recorded"); };
    ad->events.opened = [this, self] {
        if (!self) return;
        Log::info("Interstitial opened");
        fire(OnAdShow, "OnAdShow");
        blockAppOpen = true;
    };
    // The block is lifted without the one-second delay used after closing. The replacement comes
    // from the next tier down, High to Medium and Medium to Low, while a Low failure asks for Low
    // again.
    ad->events.failedToOpen = [this, self, tier](const std::string& error) {
        if (!self) return;
        Log::warning("Interstitial (", tierName(tier), ") failed to open: ", error);
        blockAppOpen = false;  // nothing is on screen
        if (tier == High) RequestInterstitial(Medium);
        else if (tier == Medium) RequestInterstitial(Low);
        else RequestInterstitial(Low);
    };
    // Reloading starts from High whichever tier was shown, so a Low ad that filled in once does
    // not keep later requests at Low.
    ad->events.closed = [this, self] {
        if (!self) return;
        Log::info("Interstitial closed");
        fire(OnAdClose, "OnAdClose");
        unblockAppOpenSoon();
        RequestInterstitial(High);
    };
    ad->events.clicked = [] { Log::info("Interstitial clicked"); };
    ad->events.paid = [] { Log::info("Interstitial paid"); };
}

void AdManager::ShowInterstitial()
{
    if (!adsAllowed() || Reviewbool || !IsValidSDK()) return;
    // Slots are in tier order, High at index 0, so the first one that can be shown is the highest
    // available. If none is, this call shows nothing and the request below prepares for a later
    // one.
    for (const std::shared_ptr<FullScreenAd>& ad : interstitial)
        if (ad && ad->canShow()) {
            ad->show();
            return;
        }
    RequestInterstitial(High);
}

// ---- Rewarded videos -----------------------------------------------------------------------

void AdManager::RequestRewardedVideo(Tier tier)
{
    // The UseRewardedVideo switch is tested on the High entry, where the outside calls come in.
    // Medium and Low requests come from the handlers in hookRewarded(), after a video has already
    // been loaded.
    if (tier == High) {
        if (!UseRewardedVideo) return;
        if (!UseRewarded3Ids) tier = Low;
    }
    if (!adsAllowed() || Reviewbool || !IsValidSDK()) return;
    const std::string& id = tier == High ? RewardedAdIDHigh : tier == Medium ? RewardedAdIDMedium : RewardedAdIDLow;
    Ref<Component> self(this);
    AdService::get().load(AdFormat::Rewarded, id, requestOptions(),
                          [this, self, tier](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
                              if (!self) return;
                              if (!ad) {
                                  Log::warning("Rewarded video (", tierName(tier), ") failed to load: ", error);
                                  return;
                              }
                              rewarded[static_cast<std::size_t>(tier)] = ad;
                              hookRewarded(tier, ad);
                          });
}

void AdManager::hookRewarded(Tier tier, const std::shared_ptr<FullScreenAd>& ad)
{
    Ref<Component> self(this);
    ad->events.impression = [] { Log::info("Rewarded video impression recorded"); };
    ad->events.opened = [this, self] {
        if (!self) return;
        Log::info("Rewarded video opened");
        blockAppOpen = true;
        fire(OnAdShow, "OnAdShow");
    };
    // The waiting reward is dropped along with the show, so a later ad cannot pay it. The next
    // request steps down: High goes to Medium, the others to Low.
    ad->events.failedToOpen = [this, self, tier](const std::string& error) {
        if (!self) return;
        Log::warning("Rewarded video (", tierName(tier), ") failed to open: ", error);
        blockAppOpen = false;  // nothing is on screen
        pendingReward_ = nullptr;
        rewardOwned_ = false;
        fire(NoVideoAvailble, "NoVideoAvailble");
        RequestRewardedVideo(tier == High ? Medium : Low);
    };
    // The reward is paid on this event rather than on closing, and the caller's own callback runs
    // before the general listeners.
    ad->events.earned = [this, self] {
        if (!self) return;
        Log::info("Rewarded video watched to its end");
        payReward();
        fire(OnRewardedVideoCompleted, "OnRewardedVideoCompleted");
    };
    // If the video was earned first, payReward() has already taken the callback and clearing it
    // again changes nothing. A Medium video is replaced by a Medium request; High and Low both
    // start over from High.
    ad->events.closed = [this, self, tier] {
        if (!self) return;
        Log::info("Rewarded video closed");
        pendingReward_ = nullptr;  // closed before its end: no reward
        rewardOwned_ = false;
        unblockAppOpenSoon();
        RequestRewardedVideo(tier == Medium ? Medium : High);
        fire(OnAdClose, "OnAdClose");
    };
    ad->events.clicked = [] { Log::info("Rewarded video clicked"); };
    ad->events.paid = [] { Log::info("Rewarded video paid"); };
}

bool AdManager::ShowRewardedVideo(Component* owner, std::function<void()> onWatched)
{
    if (!IsValidSDK()) {
        fire(NoVideoAvailble, "NoVideoAvailble");
        return false;
    }
    // Raised before show() so that no app-open ad can slip in while the video is opening. It is
    // lowered below if nothing was shown, and otherwise by the ad's closed or failedToOpen
    // handler.
    blockAppOpen = true;
    bool shown = false;
    if (adsAllowed()) {
        // The reward has to be in place before any show() call, because the ad's events look for
        // it there.
        pendingReward_ = std::move(onWatched);
        rewardOwner_.reset(owner);
        // An empty rewardOwner_ could mean that no owner was given or that the owner is gone. This
        // flag tells the two apart for payReward().
        rewardOwned_ = owner != nullptr;
        // Videos first, rewarded interstitials between the tiers, as they pay alike.
        auto video = [&](std::size_t tier) {
            const std::shared_ptr<FullScreenAd>& ad = rewarded[tier];
            if (!ad || !ad->canShow()) return false;
            ad->show();
            return true;
        };
        // Evaluation stops at the first tier that shows, so at most one ad opens. If neither the
        // High nor the Medium video is ready but a High rewarded interstitial is, that one is
        // shown and the Low video is not tried.
        shown = video(High) || video(Medium) || showRewardedInterstitialTier(High) || showRewardedInterstitialTier(Medium) ||
                video(Low) || showRewardedInterstitialTier(Low);
        // A callback left behind would be paid by the next rewarded ad, for instance one from
        // ShowRewardedInterstitialAd(), which stores no reward of its own.
        if (!shown) {
            pendingReward_ = nullptr;
            rewardOwned_ = false;
        }
    }
    if (!shown) {
        Log::info("No Video Available!");
        fire(NoVideoAvailble, "NoVideoAvailble");
        blockAppOpen = false;
    }
    RequestRewardedVideo(High);
    RequestRewardedInterstitial(High);
    return shown;
}

void AdManager::payReward()
{
    // The reward of this show, once, to a caller that is still there.
    std::function<void()> reward = std::move(pendingReward_);
    // A moved-from std::function is valid but unspecified, so it is emptied explicitly; a second
    // earned event then finds nothing to pay.
    pendingReward_ = nullptr;
    // Pays when no owner was named or when the named one still exists. A reward whose owner has
    // been destroyed is dropped, as its callback may refer to that object.
    if (reward && (!rewardOwned_ || rewardOwner_)) reward();
    rewardOwned_ = false;
}

// Looks at the slots and not at consent, so ShowRewardedVideo() can still return false after a
// true here. Rewarded interstitials, which that method may also use, are not counted.
bool AdManager::IsRewardedVideoAvaialable() const
{
    for (const std::shared_ptr<FullScreenAd>& ad : rewarded)
        if (ad && ad->canShow()) return true;
    return false;
}

bool AdManager::HasInterstitialAvailable() const
{
    for (const std::shared_ptr<FullScreenAd>& ad : interstitial)
        if (ad && ad->canShow()) return true;
    return false;
}

// ---- Rewarded interstitials ----------------------------------------------------------------

void AdManager::RequestRewardedInterstitial(Tier tier)
{
    // Unlike in RequestRewardedVideo(), this switch stops requests of all three tiers.
    if (!UseRewardedVideo) return;
    if (tier == High && !UseRewardedInterstitial3Ids) tier = Low;
    // Review mode leaves these on; the gate does not.
    if (!adsAllowed() || !IsValidSDK()) return;
    const std::size_t i = static_cast<std::size_t>(tier);
    // Lowered for the duration of the load. The slot may still hold an earlier ad, and
    // showRewardedInterstitialTier() will not show it without this flag.
    rewardedInterLoaded[i] = false;
    const std::string& id = tier == High ? Rewarded_Interstitial_High : tier == Medium ? Rewarded_Interstitial_Medium : Rewarded_Interstitial_Default;
    Ref<Component> self(this);
    AdService::get().load(AdFormat::RewardedInterstitial, id, requestOptions(),
                          [this, self, tier](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
                              if (!self) return;
                              if (!ad) {
                                  Log::warning("Rewarded interstitial (", tierName(tier), ") failed to load: ", error);
                                  // A failed load steps down from High to Medium to Low and ends
                                  // there, so a device without a connection does not retry
                                  // endlessly.
                                  if (tier == High) RequestRewardedInterstitial(Medium);
                                  else if (tier == Medium) RequestRewardedInterstitial(Low);
                                  return;
                              }
                              rewardedInterstitial[static_cast<std::size_t>(tier)] = ad;
                              rewardedInterLoaded[static_cast<std::size_t>(tier)] = true;
                              hookRewardedInterstitial(tier, ad);
                          });
}

void AdManager::hookRewardedInterstitial(Tier tier, const std::shared_ptr<FullScreenAd>& ad)
{
    Ref<Component> self(this);
    const std::size_t i = static_cast<std::size_t>(tier);
    // No replacement is requested from this handler: ShowRewardedVideo() and
    // ShowRewardedInterstitialAd() both ask for High again as part of the show.
    ad->events.failedToOpen = [this, self, i, tier](const std::string& error) {
        if (!self) return;
        Log::error("Rewarded interstitial (", tierName(tier), ") failed to open: ", error);
        rewardedInterLoaded[i] = false;
        blockAppOpen = false;
        pendingReward_ = nullptr;
        rewardOwned_ = false;
        fire(NoVideoAvailble, "NoVideoAvailble");
    };
    // For this format OnAdShow is fired by the impression, while interstitials and rewarded videos
    // fire it when they open.
    ad->events.impression = [this, self] {
        if (!self) return;
        Log::info("Rewarded interstitial impression recorded");
        fire(OnAdShow, "OnAdShow");
    };
    ad->events.opened = [] { Log::info("Rewarded interstitial opened"); };
    // A callback is waiting here if the ad was shown by ShowRewardedVideo(). After
    // ShowRewardedInterstitialAd() there is none, payReward() does nothing and the event alone
    // reports the reward.
    ad->events.earned = [this, self] {
        if (!self) return;
        Log::info("Rewarded interstitial watched to its end");
        payReward();
        fire(OnRewardedInterstitialCompleted, "OnRewardedInterstitialCompleted");
    };
    ad->events.closed = [this, self, i] {
        if (!self) return;
        Log::info("Rewarded interstitial closed");
        rewardedInterLoaded[i] = false;
        pendingReward_ = nullptr;
        rewardOwned_ = false;
        fire(OnAdClose, "OnAdClose");
        unblockAppOpenSoon();
    };
    ad->events.clicked = [] { Log::info("Rewarded interstitial clicked"); };
    ad->events.paid = [] { Log::info("Rewarded interstitial paid"); };
}

// Needs both the ad and its loaded flag, and lowers the flag before showing, so one load is shown
// at most once. The result lets callers chain the tiers with ||.
bool AdManager::showRewardedInterstitialTier(std::size_t tier)
{
    if (!rewardedInterstitial[tier] || !rewardedInterLoaded[tier]) return false;
    rewardedInterLoaded[tier] = false;
    rewardedInterstitial[tier]->show();
    return true;
}

bool AdManager::HasRewardedInterstitialAd() const
{
    return rewardedInterLoaded[0] || rewardedInterLoaded[1] || rewardedInterLoaded[2];
}

void AdManager::ShowRewardedInterstitialAd()
{
    blockAppOpen = true;
    // The gates come first and the tiers follow from High to Low, stopping at the first that
    // shows. If none does, no ad event will follow to lift the block, so it is lifted right below.
    const bool shown = adsAllowed() && IsValidSDK() &&
                       (showRewardedInterstitialTier(High) || showRewardedInterstitialTier(Medium) || showRewardedInterstitialTier(Low));
    if (!shown) blockAppOpen = false;
    RequestRewardedInterstitial(High);
}

// ---- Banners -------------------------------------------------------------------------------

void AdManager::LoadBanner()
{
    // An entry whose banner reference is empty is skipped. The other five banner methods walk
    // their list in the same way.
    for (MyBanner& b : Banners)
        if (AdmobBanner* slot = b.Banner.get()) slot->RequestHighBanner();
}

void AdManager::ShowBanner()
{
    for (MyBanner& b : Banners)
        if (AdmobBanner* slot = b.Banner.get()) slot->ShowBanner();
}

void AdManager::HideBanner()
{
    for (MyBanner& b : Banners)
        if (AdmobBanner* slot = b.Banner.get()) slot->HideBanner();
}

// Also called by name from onServiceReady(), three seconds after the service is up, when
// UseBigBanner is set.
void AdManager::LoadBigBanner()
{
    for (MyBanner& b : BigBanners)
        if (AdmobBanner* slot = b.Banner.get()) slot->RequestHighBanner();
}

void AdManager::ShowBigBanner()
{
    for (MyBanner& b : BigBanners)
        if (AdmobBanner* slot = b.Banner.get()) slot->ShowBanner();
}

void AdManager::HideBigBanner()
{
    for (MyBanner& b : BigBanners)
        if (AdmobBanner* slot = b.Banner.get()) slot->HideBanner();
}

// Returns the first entry placed at the top and ignores later ones. The result is null if there is
// no such entry or if its reference is empty, so callers have to check it.
AdmobBanner* AdManager::topBanner() const
{
    for (const MyBanner& b : Banners)
        if (b.BannerPosition == BannerPos::Top) return b.Banner.get();
    return nullptr;
}

// ---- App-open ads --------------------------------------------------------------------------

void AdManager::LoadAppOpenAd()
{
    if (Reviewbool || !UseAppOpen || !adsAllowed()) return;
    Ref<Component> self(this);
    AdService::get().load(AdFormat::AppOpen, AppOpenId, AdRequestOptions{},  // never non-personalised extras
                          [this, self](std::shared_ptr<FullScreenAd> loaded, const std::string& error) {
                              if (!self) return;
                              if (!loaded) {
                                  Log::warning("Failed to load the ad. (reason: ", error, ")");
                                  return;
                              }
                              ad = loaded;
                              // Stamped for the age test in ShowAppOpenIfAvailable(). Unscaled
                              // time keeps the ad ageing while the game is paused through its time
                              // scale.
                              loadTime = Time::unscaledTimeAsDouble();
                              // The first ad to load is offered at once, unless another ad is
                              // blocking it. Later ones wait in the slot until the game is
                              // resumed.
                              if (!firstAppopen) {
                                  firstAppopen = true;
                                  ShowAppOpenIfAvailable();
                              }
                          });
}

void AdManager::ShowAppOpenIfAvailable()
{
    if (Reviewbool || blockAppOpen || !UseAppOpen || !ad || isShowingAd || !adsAllowed()) return;
    // The lifetime is 4 * 3600 = 14400 seconds, so an ad loaded at second 100 is refused from
    // second 14500 on.
    if (Time::unscaledTimeAsDouble() - loadTime >= kAppOpenLifetime) return;  // too old to show
    Ref<Component> self(this);
    ad->events.opened = [this, self] {
        if (!self) return;
        Log::info("Displayed app open ad");
        isShowingAd = true;
    };
    // The used ad is removed from its slot before the next one is requested, so it cannot be shown
    // twice.
    ad->events.closed = [this, self] {
        if (!self) return;
        Log::info("Closed app open ad");
        ad = nullptr;
        isShowingAd = false;
        LoadAppOpenAd();
        unblockAppOpenSoon();
    };
    ad->events.failedToOpen = [this, self](const std::string& error) {
        if (!self) return;
        Log::error("App open ad failed to open full screen content with error : ", error);
        ad = nullptr;
    };
    ad->events.impression = [] { Log::info("App open ad impression recorded"); };
    ad->events.paid = [] { Log::info("App open ad paid"); };
    ad->events.clicked = [] { Log::info("App open ad clicked"); };
    // The closed and failedToOpen handlers set ad to null. This second reference keeps the object
    // alive until show() returns, even if one of them runs inside it.
    const std::shared_ptr<FullScreenAd> showing = ad;
    showing->show();
}

// Called with false when the game comes back to the front, which is the usual moment for an
// app-open ad. Returning from another ad counts as well, hence the block.
void AdManager::OnApplicationPause(bool paused)
{
    if (!paused && !blockAppOpen) ShowAppOpenIfAvailable();
}

// The quoted names are what scene data and calls by name refer to, so a renamed member should keep
// its text here, odd spelling included.
LONGSHOT_COMPONENT(AdManager)
{
    r.field("sceneName", &AdManager::sceneName);
    r.field("loadingBar", &AdManager::loadingBar);
    r.field("handOverHoldSeconds", &AdManager::handOverHoldSeconds);
    r.field("UseInterstitial3Ids", &AdManager::UseInterstitial3Ids);
    r.field("UseRewardedInterstitial3Ids", &AdManager::UseRewardedInterstitial3Ids);
    r.field("UseBigBanner", &AdManager::UseBigBanner);
    r.field("Rewarded_Interstitial_High", &AdManager::Rewarded_Interstitial_High);
    r.field("Rewarded_Interstitial_Medium", &AdManager::Rewarded_Interstitial_Medium);
    r.field("Rewarded_Interstitial_Default", &AdManager::Rewarded_Interstitial_Default);
    r.field("Banners", &AdManager::Banners);
    r.field("BigBanners", &AdManager::BigBanners);
    r.field("OnRewardedInterstitialCompleted", &AdManager::OnRewardedInterstitialCompleted);
    r.field("OnBannerLoaded", &AdManager::OnBannerLoaded);
    r.field("OnBannerHide", &AdManager::OnBannerHide);
    r.field("UseRewarded3Ids", &AdManager::UseRewarded3Ids);
    r.field("UseRewardedVideo", &AdManager::UseRewardedVideo);
    r.field("FamilyGame", &AdManager::FamilyGame);
    r.field("UseDeviceCheck", &AdManager::UseDeviceCheck);
    r.field("ReviewBool", &AdManager::ReviewBool);
    r.field("UseAppOpen", &AdManager::UseAppOpen);
    r.field("AppOpenId", &AdManager::AppOpenId);
    r.field("InterstitialHighId", &AdManager::InterstitialHighId);
    r.field("InterstitialMediumId", &AdManager::InterstitialMediumId);
    r.field("InterstitialLowId", &AdManager::InterstitialLowId);
    r.field("RewardedAdIDHigh", &AdManager::RewardedAdIDHigh);
    r.field("RewardedAdIDMedium", &AdManager::RewardedAdIDMedium);
    r.field("RewardedAdIDLow", &AdManager::RewardedAdIDLow);
    r.field("OnRewardedVideoCompleted", &AdManager::OnRewardedVideoCompleted);
    r.field("NoVideoAvailble", &AdManager::NoVideoAvailble);
    r.field("OnAdShow", &AdManager::OnAdShow);
    r.field("OnAdClose", &AdManager::OnAdClose);
    r.op("RequestRewardedVideoHigh", &AdManager::RequestRewardedVideoHigh);
    r.op("RequestRewardedInterstitialHigh", &AdManager::RequestRewardedInterstitialHigh);
    r.op("LoadBigBanner", &AdManager::LoadBigBanner);
    r.op("ShowRewardedInterstitialAd", &AdManager::ShowRewardedInterstitialAd);
    r.op("ChangeConsent", &AdManager::ChangeConsent);
    r.op("ShowInterstitial", &AdManager::ShowInterstitial);
    // Bound to the wrapper without parameters, since ShowRewardedVideo() itself takes an owner and
    // a callback and returns a result.
    r.op("ShowRewardedVideo", &AdManager::ShowRewardedVideoOp);
}
