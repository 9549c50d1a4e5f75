// The advertising service as the engine offers it: a consent module, loads of
// full-screen ads by unit id, and the ads' own events. Everything is answered
// on the main thread, from the service's frame hook. The back-end is the house
// one (our own creatives, platform/ads/house_ads) unless a test installs another.
#pragma once

#include <functional>
#include <memory>
#include <string>

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// Banner sizes: full width for the orientation, the standard strip, the smart
// strip (full width, height by screen), the medium rectangle.
enum class BannerSize { Adaptive, Standard, Smart, MediumRectangle };
enum class BannerPlace { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdRequestOptions {
    bool nonPersonalised = false;  // the "npa" = "1" extra of family games
};

// One loaded full-screen ad. Its events are set by whoever loaded it.
class FullScreenAd {
public:
    struct Events {
        std::function<void()> opened, closed, impression, clicked, paid;
        std::function<void(const std::string& error)> failedToOpen;
        std::function<void()> earned;  // rewarded: watched to the end
    };
    Events events;

    virtual ~FullScreenAd() = default;
    virtual AdFormat format() const = 0;
    virtual const std::string& unitId() const = 0;
    // Loaded and not shown yet.
    virtual bool canShow() const = 0;
    virtual void show() = 0;
};

// One banner view: created hidden at a place, loaded, then shown or hidden.
class BannerAd {
public:
    struct Events {
        std::function<void()> loaded, opened, closed, clicked, paid;
        std::function<void(const std::string& error)> loadFailed;
    };
    Events events;

    virtual ~BannerAd() = default;
    virtual const std::string& unitId() const = 0;
    virtual BannerSize size() const = 0;
    virtual BannerPlace place() const = 0;
    virtual void load(const AdRequestOptions& options) = 0;
    virtual bool loaded() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool visible() const = 0;
    virtual void setPosition(BannerPlace place) = 0;
    virtual void destroy() = 0;
};

class AdConsent {
public:
    using Done = std::function<void(const std::string& error)>;  // empty: no error
    virtual ~AdConsent() = default;
    virtual void requestInfoUpdate(bool underAgeOfConsent, Done done) = 0;
    virtual void loadAndShowFormIfRequired(Done done) = 0;
    virtual bool canRequestAds() const = 0;
    // The form again, whatever was answered before (the settings' choice).
    virtual void showForm(Done done) = 0;
};

class AdService {
public:
    using Loaded = std::function<void(std::shared_ptr<FullScreenAd> ad, const std::string& error)>;
    virtual ~AdService() = default;
    virtual AdConsent& consent() = 0;
    virtual void initialize(std::function<void()> done) = 0;
    virtual bool initialized() const = 0;
    virtual void load(AdFormat format, const std::string& unitId, const AdRequestOptions& options, Loaded done) = 0;
    virtual std::shared_ptr<BannerAd> createBanner(const std::string& unitId, BannerSize size, BannerPlace place) = 0;
    // Called once a frame by the engine with unscaled seconds: answers due loads, runs ads on screen.
    virtual void update(float unscaledSeconds) = 0;

    static AdService& get();
    static void install(std::unique_ptr<AdService> service);  // null: back to a fresh house service
};
