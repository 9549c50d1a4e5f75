/*
 * Drives up to three ad views for one slot, each created on the first request for its tier and
 * reused until DestoryBanner drops it. Requests end in request(), whose ad callbacks come back to
 * onLoaded or onFailed; onLoaded sets the tier's flag, and both ShowBanner overloads later read
 * those flags through show(). HideBanner keeps views and flags, so a banner can be shown again
 * without a new load. Medium rectangles raise none of the manager's banner events.
 */
#include "menus/admob_banner.h"

#include "menus/ad_manager.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"
#include "platform/data/record_reader.h"

namespace {
// AdaptiveBanner leaves the switch for the final return, which also catches a value outside the
// enum.
BannerSize sizeOf(BannerType t)
{
    switch (t) {
    case BannerType::NormalBanner: return BannerSize::Standard;
    case BannerType::SmartBanner: return BannerSize::Smart;
    case BannerType::MediumRectangle: return BannerSize::MediumRectangle;
    case BannerType::AdaptiveBanner: break;
    }
    return BannerSize::Adaptive;
}
}  // namespace

bool AdmobBanner::allowed()
{
    const AdManager* m = AdManager::Instance();
    return m && m->adsAllowed() && AdManager::IsValidSDK();
}

// False when there is no manager, so this result alone does not permit an ad; request() and show()
// also ask allowed(), which fails in that case.
bool AdmobBanner::review()
{
    const AdManager* m = AdManager::Instance();
    return m && m->Reviewbool;
}

// Returns a reference to the member itself, so request() can fill the slot and DestoryBanner can
// empty it through the result.
std::shared_ptr<BannerAd>& AdmobBanner::view(Tier tier) { return tier == High ? bannerViewHigh : tier == Medium ? bannerViewMedium : bannerView; }

bool& AdmobBanner::loadedFlag(Tier tier) { return tier == High ? HighBannerLoaded : tier == Medium ? MediumBannerLoaded : LowBannerLoaded; }

void AdmobBanner::RequestHighBanner()
{
    // With a single id the chain is skipped: BannerId belongs to the low tier, which has no
    // fallback after it.
    if (!Use3Ids) RequestLowBanner();
    else request(High);
}

void AdmobBanner::RequestBannerMedium() { request(Medium); }

void AdmobBanner::RequestLowBanner() { request(Low); }

void AdmobBanner::request(Tier tier)
{
    if (review() || !allowed()) return;
    std::shared_ptr<BannerAd>& v = view(tier);
    // Unit id, size and starting place are passed only at creation; a later request for the tier
    // just loads again, so a changed bannerType needs DestoryBanner first.
    if (!v) {
        const std::string& id = tier == High ? BannerIdHigh : tier == Medium ? BannerIdMedium : BannerId;
        v = AdService::get().createBanner(id, sizeOf(bannerType), BannerPosition);
        // The callbacks may come long after this call, so loaded and loadFailed test self before
        // they use the raw this.
        Ref<Component> self(this);
        v->events.loaded = [this, self, tier] {
            if (self) onLoaded(tier);
        };
        v->events.loadFailed = [this, self, tier](const std::string& error) {
            if (self) onFailed(tier, error);
        };
        v->events.opened = [] { Log::info("Banner view full screen content opened"); };
        v->events.closed = [] { Log::info("Banner view full screen content closed"); };
        v->events.paid = [] { Log::info("Banner view paid"); };
        v->events.clicked = [] { Log::info("Banner view was clicked"); };
    }
    AdRequestOptions options;
    // allowed() has already established that the manager exists, so it is used here without a null
    // check.
    options.nonPersonalised = AdManager::Instance()->FamilyGame;
    v->load(options);
}

void AdmobBanner::onLoaded(Tier tier)
{
    Log::info("Banner view loaded an ad with response : ", view(tier)->unitId());
    loadedFlag(tier) = true;
    // Hides every tier first, so an older banner does not stay up beside the new one; listeners
    // therefore get OnBannerHide before OnBannerLoaded.
    HideBanner();
    if (bannerType == BannerType::MediumRectangle) return;  // shown only when asked
    if (review() || !ShowBannerOnLoad) return;
    view(tier)->show();
    if (AdManager* m = AdManager::Instance()) m->OnBannerLoaded.invoke(static_cast<int>(BannerPosition));
}

void AdmobBanner::onFailed(Tier tier, const std::string& error)
{
    Log::error("Banner view failed to load an ad with error : ", error);
    loadedFlag(tier) = false;
    // High falls to Medium and Medium to Low; a failed Low ends the chain until another request is
    // made.
    if (tier == High) RequestBannerMedium();
    else if (tier == Medium) RequestLowBanner();
}

void AdmobBanner::show(BannerPlace* moveTo)
{
    if (!AdManager::IsValidSDK() || review() || !allowed()) return;
    auto showTier = [&](Tier t) {
        if (!loadedFlag(t) || !view(t)) return;
        // A null moveTo leaves the view where it is.
        if (moveTo) view(t)->setPosition(*moveTo);
        view(t)->show();
    };
    if (Use3Ids) {
        if (HighBannerLoaded) showTier(High);
        else if (MediumBannerLoaded) showTier(Medium);
    }
    showTier(Low);
}

void AdmobBanner::ShowBanner() { show(nullptr); }

void AdmobBanner::ShowBanner(BannerPlace position)
{
    // Repeats the check inside show(), which reports nothing back: without it a refused call would
    // still store the position and announce a banner.
    if (!AdManager::IsValidSDK() || review() || !allowed()) return;
    show(&position);
    // Remembered for views created later, since show() moves only tiers that are loaded.
    BannerPosition = position;
    if (bannerType != BannerType::MediumRectangle)
        if (AdManager* m = AdManager::Instance()) m->OnBannerLoaded.invoke(static_cast<int>(position));
}

void AdmobBanner::HideBanner()
{
    if (review()) return;
    for (Tier t : {Low, Medium, High})
        if (view(t)) view(t)->hide();
    if (bannerType != BannerType::MediumRectangle)
        if (AdManager* m = AdManager::Instance()) m->OnBannerHide.invoke();
}

// Runs in review mode too, unlike HideBanner. Emptying the slots makes the next request build new
// views from the current settings.
void AdmobBanner::DestoryBanner()
{
    for (Tier t : {High, Medium, Low})
        if (std::shared_ptr<BannerAd>& v = view(t)) {
            v->destroy();
            v = nullptr;
            loadedFlag(t) = false;
        }
    if (bannerType != BannerType::MediumRectangle)
        if (AdManager* m = AdManager::Instance()) m->OnBannerHide.invoke();
}

void FieldCodec<MyBanner>::read(const Json& j, MyBanner& out, FieldReader& r)
{
    const RecordReader banner(j, r, "a banner slot", {"BannerPosition", "Banner"});
    banner.optional("BannerPosition", out.BannerPosition);
    banner.required("Banner", out.Banner);
}

// The numbers must follow the order of the enumerators in the header; inserting one there shifts
// those after it.
LONGSHOT_ENUM_NAMES(BannerType, {{"AdaptiveBanner", 0}, {"NormalBanner", 1}, {"SmartBanner", 2}, {"MediumRectangle", 3}});
LONGSHOT_ENUM_NAMES(BannerPos, {{"Top", 0}, {"Bottom", 1}, {"TopLeft", 2}, {"TopRight", 3}, {"BottomLeft", 4}, {"BottomRight", 5}});
LONGSHOT_ENUM_NAMES(BannerPlace, {{"Top", 0}, {"Bottom", 1}, {"TopLeft", 2}, {"TopRight", 3}, {"BottomLeft", 4}, {"BottomRight", 5},
                                  {"Center", 6}});

LONGSHOT_COMPONENT(AdmobBanner)
{
    r.field("ShowBannerOnLoad", &AdmobBanner::ShowBannerOnLoad);
    r.field("Use3Ids", &AdmobBanner::Use3Ids);
    r.field("BannerPosition", &AdmobBanner::BannerPosition);
    r.field("BannerType", &AdmobBanner::bannerType);
    r.field("BannerIdHigh", &AdmobBanner::BannerIdHigh);
    r.field("BannerIdMedium", &AdmobBanner::BannerIdMedium);
    r.field("BannerId", &AdmobBanner::BannerId);
    r.op("RequestHighBanner", &AdmobBanner::RequestHighBanner);
    // ShowBanner is overloaded, so the cast picks the version without a position.
    r.op("ShowBanner", static_cast<void (AdmobBanner::*)()>(&AdmobBanner::ShowBanner));
    r.op("HideBanner", &AdmobBanner::HideBanner);
    r.op("DestoryBanner", &AdmobBanner::DestoryBanner);
}
