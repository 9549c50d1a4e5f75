/*
 * Charges the stored cash balance or passes a video request on, telling the caller by a bool
 * whether it went through.
 */
#include "controls/puzzle_skips.h"

#include "mission/ad_requests.h"
#include "mission/progress_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"

namespace puzzle_skips {

bool pay(Text* message)
{
    const int cash = PlayerPrefs::GetInt(keys::Cash, defaults::Cash);
    // Exactly 500 is enough and leaves 0; 499 is refused.
    if (cash < kPrice) {
        if (message) message->text = kNotEnough;
        return false;
    }
    PlayerPrefs::SetInt(keys::Cash, cash - kPrice);
    return true;
}

bool watchVideo(Component& owner, std::function<void()> onWatched)
{
    AdRequests* ads = AdRequests::instance();
    return ads && ads->ShowRewardedVideo(&owner, std::move(onWatched));
}

}  // namespace puzzle_skips
