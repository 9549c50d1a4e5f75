// How the mission asks for ads: the ad facade registers itself here when it
// is created (the first live one wins). With none registered, requests are
// skipped, like a scene without an ad manager.
#pragma once

#include "platform/core/component.h"

class AdRequests : public Component {
public:
    static AdRequests* instance() { return instance_.get(); }
    static void registerInstance(AdRequests& ads)
    {
        if (!instance_) instance_.reset(&ads);
    }

    virtual void ShowInterstitial() = 0;

private:
    static inline Ref<AdRequests> instance_;
};
