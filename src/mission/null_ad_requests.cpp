/*
 * Counts every rewarded-video request, ready or not; with a video ready, the callback runs before
 * the call returns true, and an empty one is skipped.
 */
#include "mission/null_ad_requests.h"

#include "platform/core/log.h"
#include "platform/data/component_registration.h"

bool NullAdRequests::ShowRewardedVideo(Component*, std::function<void()> onWatched)
{
    ++rewardedRequests;
    if (videoReady) {
        if (onWatched) onWatched();
        return true;
    }
    Log::info("No Video Available!");
    return false;
}

LONGSHOT_COMPONENT(NullAdRequests)
{
    r.op("ShowInterstitial", &NullAdRequests::ShowInterstitial);
}
