#include "menus/ads_manager.h"

#include "menus/ad_manager.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"

void AdsManager::ShowInterstitial()
{
    if (AdManager* m = AdManager::Instance()) m->ShowInterstitial();
}

bool AdsManager::ShowRewardedVideo(Component* owner, std::function<void()> onWatched)
{
    if (AdManager* m = AdManager::Instance()) return m->ShowRewardedVideo(owner, std::move(onWatched));
    Log::info("No Video Available!");
    return false;
}

LONGSHOT_COMPONENT(AdsManager)
{
    r.op("ShowInterstitial", &AdsManager::ShowInterstitial);
}
