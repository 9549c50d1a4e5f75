/*
 * Forwards the game's ad calls to the AdManager, looking it up afresh on each call because it may
 * be absent. Loads ask for the high tier or for the manager's banners, while shows go to the
 * manager or directly to its banner slots. The only state used here is two switches: AdmobFirst
 * gates ShowInterstitial, and BannersOnStart ties the banners to this component's start and
 * destruction.
 */
#include "menus/ads_manager.h"

#include "menus/ad_manager.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"

namespace {
AdManager* manager() { return AdManager::Instance(); }
}  // namespace

// Does nothing when AdmobFirst is off; ShowAdmobInterstitial can still be called directly and
// ignores the switch.
void AdsManager::ShowInterstitial()
{
    if (AdmobFirst) ShowAdmobInterstitial();
}

void AdsManager::ShowAdmobInterstitial()
{
    if (AdManager* m = manager()) m->ShowInterstitial();  // with none ready it asks for the high tier
}

void AdsManager::Start()
{
    if (BannersOnStart) LoadBannerAll();
}

void AdsManager::OnDestroy()
{
    // The screen's banners go with it.
    if (BannersOnStart) HideBannerAll();
}

// The result is the manager's own answer. Without a manager it is false and onWatched is dropped
// uncalled, so a caller must not wait for the callback after false.
bool AdsManager::ShowRewardedVideo(Component* owner, std::function<void()> onWatched)
{
    if (AdManager* m = manager()) return m->ShowRewardedVideo(owner, std::move(onWatched));
    Log::info("No Video Available!");
    return false;
}

void AdsManager::LoadAdmobInterstial()
{
    if (AdManager* m = manager()) m->RequestInterstitial(AdManager::High);
}

void AdsManager::ShowAdmobRewardedVideo()
{
    // The null test has to come first, as the availability question is put to the manager itself.
    if (AdManager* m = manager(); m && m->IsRewardedVideoAvaialable()) m->ShowRewardedVideo();
}

void AdsManager::ShowAdmobRewardedInterstitial()
{
    if (AdManager* m = manager()) m->ShowRewardedVideo();
}

void AdsManager::LoadRewardeVideo()
{
    if (AdManager* m = manager()) m->RequestRewardedVideo(AdManager::High);
}

void AdsManager::LoadRewardeInterstitial()
{
    if (AdManager* m = manager()) m->RequestRewardedInterstitial(AdManager::High);
}

void AdsManager::LoadBannerAll()
{
    if (AdManager* m = manager()) m->LoadBanner();
}

void AdsManager::ShowBannerAll()
{
    if (AdManager* m = manager()) m->ShowBanner();
}

// Goes to each slot directly instead of through the manager's ShowBanner, because the position has
// to reach every slot. The number is cast unchecked and must be a BannerPlace value: 0 is Top, 1
// is Bottom, 6 is Center. The place stored beside the slot in MyBanner is not consulted, and empty
// references are skipped.
void AdsManager::ShowBannerAllAt(int position)
{
    if (AdManager* m = manager())
        for (MyBanner& b : m->Banners)
            if (AdmobBanner* slot = b.Banner.get()) slot->ShowBanner(static_cast<BannerPlace>(position));
}

void AdsManager::HideBannerAll()
{
    if (AdManager* m = manager()) m->HideBanner();
}

void AdsManager::ShowBannerTop()
{
    // Two things can be missing, the manager or its top banner; either one makes the call do
    // nothing.
    if (AdManager* m = manager())
        if (AdmobBanner* top = m->topBanner()) top->ShowBanner();
}

void AdsManager::HideBannerTop()
{
    if (AdManager* m = manager())
        if (AdmobBanner* top = m->topBanner()) top->HideBanner();
}

void AdsManager::LoadBigBannerAll()
{
    if (AdManager* m = manager()) m->LoadBigBanner();
}

void AdsManager::ShowBigBannnerAll()
{
    // Showing and hiding the big banner both depend on the manager's UseBigBanner switch.
    if (AdManager* m = manager(); m && m->UseBigBanner) m->ShowBigBanner();
}

void AdsManager::HideBigBannnerAll()
{
    if (AdManager* m = manager(); m && m->UseBigBanner) m->HideBigBanner();
}

void AdsManager::ChooseAds()
{
    if (AdManager* m = manager()) m->ChangeConsent();
}

LONGSHOT_COMPONENT(AdsManager)
{
    r.field("AdmobFirst", &AdsManager::AdmobFirst);
    r.field("AdsTimer", &AdsManager::AdsTimer);
    r.field("BannersOnStart", &AdsManager::BannersOnStart);
    // Operations are registered under the methods' exact spelling, so data that names them must
    // use the same odd forms.
    r.op("ShowInterstitial", &AdsManager::ShowInterstitial);
    r.op("ShowAdmobInterstitial", &AdsManager::ShowAdmobInterstitial);
    r.op("ShowMediationInterstitial", &AdsManager::ShowMediationInterstitial);
    r.op("LoadAdmobInterstial", &AdsManager::LoadAdmobInterstial);
    r.op("ShowAdmobRewardedVideo", &AdsManager::ShowAdmobRewardedVideo);
    r.op("ShowAdmobRewardedInterstitial", &AdsManager::ShowAdmobRewardedInterstitial);
    r.op("LoadRewardeVideo", &AdsManager::LoadRewardeVideo);
    r.op("LoadRewardeInterstitial", &AdsManager::LoadRewardeInterstitial);
    r.op("LoadBannerAll", &AdsManager::LoadBannerAll);
    r.op("ShowBannerAll", &AdsManager::ShowBannerAll);
    r.op("ShowBannerAllAt", &AdsManager::ShowBannerAllAt);
    r.op("HideBannerAll", &AdsManager::HideBannerAll);
    r.op("ShowBannerTop", &AdsManager::ShowBannerTop);
    r.op("HideBannerTop", &AdsManager::HideBannerTop);
    r.op("LoadBigBannerAll", &AdsManager::LoadBigBannerAll);
    r.op("ShowBigBannnerAll", &AdsManager::ShowBigBannnerAll);
    r.op("HideBigBannnerAll", &AdsManager::HideBigBannnerAll);
    r.op("ChooseAds", &AdsManager::ChooseAds);
}
