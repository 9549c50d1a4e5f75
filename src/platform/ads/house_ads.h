// The house ad back-end: our own creatives (data/ads/house_ads.json) shown as
// full-screen overlays above every canvas. An interstitial gets its close
// button after closeAfterSeconds; a rewarded video runs videoSeconds and pays
// only when it reaches its end (closing it earlier pays nothing). Fill rate,
// load latency and failures to open are settings, drawn from the back-end's
// own seeded source so they never disturb the game's random numbers.
#pragma once

#include "platform/ads/ad_service.h"
#include "platform/core/ref.h"

#include <map>
#include <random>
#include <string>
#include <vector>

class GameObject;

struct HouseCreative {
    std::string headline, body;
    float color[4] = {0.1f, 0.14f, 0.24f, 1.0f};
};

struct HouseAdSettings {
    float fillRate = 1.0f;          // share of loads that get an ad
    float loadSeconds = 0.5f;       // latency of a load's answer
    float openFailureRate = 0.0f;   // share of shows that fail to open
    float closeAfterSeconds = 3.0f; // interstitial: the close button's delay
    float videoSeconds = 15.0f;     // rewarded: the video's length
    bool consentRequired = true;    // ask before any ad is requested
    std::string consentInfoError;   // non-empty: the consent information request fails with it
    std::string consentFormError;   // non-empty: the consent form fails with it
    std::map<std::string, float> unitFillRate;  // per unit id, over fillRate
    std::vector<HouseCreative> creatives;
    unsigned seed = 7;

    // Reads data/ads/house_ads.json (defaults where it is missing or wrong).
    static HouseAdSettings load(const std::string& path);
};

class HouseAdService : public AdService {
public:
    explicit HouseAdService(HouseAdSettings settings);
    ~HouseAdService() override;

    AdConsent& consent() override;
    void initialize(std::function<void()> done) override;
    bool initialized() const override { return initialized_; }
    void load(AdFormat format, const std::string& unitId, const AdRequestOptions& options, Loaded done) override;
    std::shared_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size, BannerPlace place) override;
    void update(float unscaledSeconds) override;

    const HouseAdSettings& settings() const { return settings_; }
    int loadsRequested() const { return loads_; }
    const AdRequestOptions& lastRequest() const { return lastRequest_; }
    const std::vector<std::string>& requestedUnits() const { return requested_; }  // in order
    // The overlay on screen (an ad or the consent form), null when none.
    GameObject* overlay() const;

    class Ad;
    class Banner;
    class Consent;

private:
    friend class Ad;
    friend class Banner;
    friend class Consent;
    struct PendingBanner {
        float due;
        std::weak_ptr<Banner> banner;
        std::string error;
    };
    // A load's outcome by the fill settings; empty when it fills.
    std::string drawLoad(const std::string& unitId, const AdRequestOptions& options);
    const HouseCreative& nextCreative();
    struct Pending {
        float due;
        std::shared_ptr<Ad> ad;
        std::string error;
        Loaded done;
    };
    bool draw(float chance);
    void open(const std::shared_ptr<Ad>& ad);
    void closeAd();  // the close button: a rewarded video closed before its end pays nothing

    HouseAdSettings settings_;
    std::mt19937 random_;
    std::unique_ptr<Consent> consent_;
    std::vector<Pending> pending_;
    std::vector<PendingBanner> pendingBanners_;
    std::vector<std::weak_ptr<Banner>> banners_;  // detached when the service goes
    float now_ = 0.0f;
    bool initialized_ = false;
    std::function<void()> initDone_;
    int loads_ = 0;
    int creativeTurn_ = 0;
    AdRequestOptions lastRequest_;
    std::vector<std::string> requested_;
    // The ad on screen.
    std::shared_ptr<Ad> showing_;
    float shownAt_ = 0.0f;
    bool earned_ = false;
    GameObject* overlay_ = nullptr;
};
