// AdmobBanner: one banner slot with three unit ids (high, medium, low); a
// failed load falls to the next tier. It asks the persistent AdManager's gate
// (consent, the service up, the device check) and review mode before every
// request and show, and reports through the manager's banner events.
// MyBanner pairs a slot with its place in the manager's lists.
#pragma once

#include "platform/ads/ad_service.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/field_reader.h"

#include <memory>
#include <string>

enum class BannerType { AdaptiveBanner, NormalBanner, SmartBanner, MediumRectangle };
enum class BannerPos { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class AdmobBanner : public Component {
public:
    // Scene fields.
    bool ShowBannerOnLoad = false;
    bool Use3Ids = true;
    BannerPlace BannerPosition = BannerPlace::Bottom;
    BannerType bannerType = BannerType::AdaptiveBanner;
    std::string BannerIdHigh, BannerIdMedium, BannerId;

    // State.
    std::shared_ptr<BannerAd> bannerViewHigh, bannerViewMedium, bannerView;
    bool HighBannerLoaded = false, MediumBannerLoaded = false, LowBannerLoaded = false;

    void RequestHighBanner();
    void RequestBannerMedium();
    void RequestLowBanner();
    void ShowBanner();
    void ShowBanner(BannerPlace position);
    void HideBanner();
    void DestoryBanner();

private:
    enum Tier { High, Medium, Low };
    void request(Tier tier);
    void onLoaded(Tier tier);
    void onFailed(Tier tier, const std::string& error);
    std::shared_ptr<BannerAd>& view(Tier tier);
    bool& loadedFlag(Tier tier);
    static bool allowed();
    static bool review();
    void show(BannerPlace* moveTo);
};

struct MyBanner {
    BannerPos BannerPosition = BannerPos::Bottom;
    Ref<AdmobBanner> Banner;
};

template <> struct FieldCodec<MyBanner> {
    static void read(const Json& j, MyBanner& out, FieldReader& r);
};
