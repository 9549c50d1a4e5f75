/*
 * Registers the counting ad facade and its ShowInterstitial operation by name.
 */
#include "mission/null_ad_requests.h"

#include "platform/data/component_registration.h"

LONGSHOT_COMPONENT(NullAdRequests)
{
    r.op("ShowInterstitial", &NullAdRequests::ShowInterstitial);
}
