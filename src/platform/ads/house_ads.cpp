/*
 * Plays the part of an ad network inside the game: it answers load requests after a delay, draws
 * full-screen ads, banners and a consent form from ordinary UI objects, and reports back through
 * callbacks. A request has its outcome decided when it is made, waits in a queue, and is answered
 * from update, which the engine's frame hook calls. Full-screen ads and the consent form share one
 * overlay pointer, so one of them at most is up at a time. Fill rates, delays and creatives come
 * from a JSON file, and a seeded generator makes the random outcomes repeatable.
 */
#include "platform/ads/house_ads.h"

#include "platform/core/engine.h"
#include "platform/core/engine_service.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text_file.h"
#include "platform/core/time.h"
#include "platform/runtime/runtime.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <nlohmann/json.hpp>

namespace {

// The player's answer to the consent form: absent until asked, then 1 (yes) or 0 (no).
constexpr char kConsentKey[] = "AdConsent";
constexpr int kOverlayOrder = 1000;  // above every game canvas

// A local static is built on first use, so the holder is ready whichever source file asks first.
// get, install and the frame hook all work on this one pointer.
std::unique_ptr<AdService>& installed()
{
    static std::unique_ptr<AdService> service;
    return service;
}

// Where both anchors are the same point, size is the box itself. Where they are apart, as with the
// backdrop's {0, 0} to {1, 1}, size is added to the stretched area, so {0, 0} fills the parent
// exactly.
RectTransform* place(GameObject* o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size)
{
    auto* r = o->addComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

Text* label(GameObject* parent, const char* name, const std::string& value, int size, Vec2 position, Vec2 box)
{
    GameObject* o = Engine::get().createObject(name, &parent->transform());
    place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
    auto* t = o->addComponent<Text>();
    t->text = value;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::white();
    // Captions lie on top of buttons; as a touch target the text could take the press meant for
    // the button below it.
    t->raycastTarget = false;
    return t;
}

Button* button(GameObject* parent, const char* name, const char* caption, Vec2 position, Color color)
{
    GameObject* o = Engine::get().createObject(name, &parent->transform());
    place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {420, 120});
    auto* image = o->addComponent<Image>();
    image->sprite = Sprite::named("rounded");
    image->type = ImageType::Sliced;
    image->color = color;
    auto* b = o->addComponent<Button>();
    label(o, "Label", caption, 52, {0, 0}, {400, 110});
    return b;
}

// A full-screen layer: a canvas above the game's, and a backdrop that takes every touch.
GameObject* fullScreen(const char* name, Color backdrop)
{
    GameObject* root = Engine::get().createObject(name);
    // The overlay must outlive a scene change, because the service keeps a plain pointer to it and
    // clears that pointer only when the form is answered or the ad is closed.
    root->keepAcrossLoads();
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortingOrder = kOverlayOrder;
    canvas->matchWidthOrHeight = 1.0f;
    GameObject* back = Engine::get().createObject("Backdrop", &root->transform());
    place(back, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* image = back->addComponent<Image>();
    image->color = backdrop;
    image->raycastTarget = true;
    return root;
}

}  // namespace

// ---- Consent -------------------------------------------------------------------------------

class HouseAdService::Consent : public AdConsent {
public:
    explicit Consent(HouseAdService& s) : s_(s) {}

    void requestInfoUpdate(bool, Done done) override
    {
        // A configured error leaves the consent state unknown, and canRequestAds then refuses
        // until a later update succeeds. The callback runs before this method returns, and the age
        // flag has no effect here.
        infoKnown_ = s_.settings_.consentInfoError.empty();
        if (done) done(s_.settings_.consentInfoError);
    }

    void loadAndShowFormIfRequired(Done done) override
    {
        if (!s_.settings_.consentFormError.empty()) {
            if (done) done(s_.settings_.consentFormError);
            return;
        }
        // The form is skipped when consent is not needed or an answer is stored, and a stored "no"
        // counts as an answer too. showForm skips this check, which is how the player can change
        // an earlier choice.
        if (!s_.settings_.consentRequired || PlayerPrefs::HasKey(kConsentKey)) {
            if (done) done("");
            return;
        }
        showForm(std::move(done));
    }

    void showForm(Done done) override
    {
        // The overlay is shared with full-screen ads, so the object's name tells which of the two
        // is in the way. The form that is already up keeps its own callback.
        if (s_.overlay_) {
            if (done) done(s_.overlay_->name == "Ad Consent" ? "the consent form is already up" : "an ad is on screen");
            return;
        }
        // Held until one of the three buttons is pressed; answer is what finally calls it.
        formDone_ = std::move(done);
        GameObject* form = fullScreen("Ad Consent", {0.03f, 0.04f, 0.07f, 0.94f});
        label(form, "Question", "Show ads made for you? You can play either way.", 48, {0, 160}, {1500, 120});
        label(form, "Later Hint", "You can change this at any time in SETTINGS.", 36, {0, 70}, {1500, 80});
        // Each button is 420 wide and their centres are 460 apart, which leaves a gap of 40
        // between neighbours.
        button(form, "Allow Ads", "ALLOW", {-460, -120}, {0.18f, 0.62f, 0.36f, 1})->onClick.addListener([this] { answer(1); });
        button(form, "No Ads", "NO THANKS", {0, -120}, {0.75f, 0.22f, 0.17f, 1})->onClick.addListener([this] { answer(0); });
        button(form, "Ads Later", "LATER", {460, -120}, {0.25f, 0.32f, 0.45f, 1})->onClick.addListener([this] { answer(-1); });
        // From here on open refuses to show an ad, until answer clears the pointer again.
        s_.overlay_ = form;
    }

    bool canRequestAds() const override
    {
        if (!infoKnown_) return false;
        if (!s_.settings_.consentRequired) return true;
        if (laterThisRun_ && !PlayerPrefs::HasKey(kConsentKey)) return false;
        // A missing answer reads as 0, so ads stay off until the player has agreed.
        return PlayerPrefs::GetInt(kConsentKey, 0) == 1;
    }

private:
    // 1 yes, 0 no, -1 later: nothing stored, no ads this run, asked again next launch.
    void answer(int yes)
    {
        if (yes >= 0) {
            PlayerPrefs::SetInt(kConsentKey, yes);
            // Saved at once, so the choice does not depend on a later save.
            PlayerPrefs::Save();
        } else {
            laterThisRun_ = true;
        }
        if (s_.overlay_) Engine::get().destroy(s_.overlay_);
        // Cleared before the callback runs, so the callback can open an ad or another form
        // straight away.
        s_.overlay_ = nullptr;
        // Taken out of the member first: if the callback calls showForm again, the new callback is
        // stored there and must not be wiped afterwards.
        Done done = std::move(formDone_);
        formDone_ = nullptr;
        // The empty string says only that the form ended without an error, even after a refusal.
        // Whether ads are allowed has to be asked through canRequestAds.
        if (done) done("");
    }

    HouseAdService& s_;
    bool infoKnown_ = false;
    bool laterThisRun_ = false;
    Done formDone_;
};

// ---- A loaded ad ---------------------------------------------------------------------------

class HouseAdService::Ad : public FullScreenAd, public std::enable_shared_from_this<Ad> {
public:
    Ad(HouseAdService& s, AdFormat format, std::string unit, HouseCreative creative)
        : s_(&s), format_(format), unit_(std::move(unit)), creative_(std::move(creative))
    {
    }
    AdFormat format() const override { return format_; }
    const std::string& unitId() const override { return unit_; }
    bool canShow() const override { return s_ && !used_; }
    void show() override
    {
        if (!canShow()) {
            if (events.failedToOpen) events.failedToOpen("the ad was already shown");
            return;
        }
        // Marked before opening, so an ad that then fails to open is spent as well and the caller
        // has to load a new one.
        used_ = true;
        s_->open(shared_from_this());
    }
    const HouseCreative& creative() const { return creative_; }
    void detach() { s_ = nullptr; }

private:
    HouseAdService* s_;
    AdFormat format_;
    std::string unit_;
    HouseCreative creative_;
    bool used_ = false;
};


// ---- A banner view -------------------------------------------------------------------------

class HouseAdService::Banner : public BannerAd, public std::enable_shared_from_this<Banner> {
public:
    Banner(HouseAdService& s, std::string unit, BannerSize size, BannerPlace place)
        : s_(&s), unit_(std::move(unit)), size_(size), place_(place)
    {
    }
    const std::string& unitId() const override { return unit_; }
    BannerSize size() const override { return size_; }
    BannerPlace place() const override { return place_; }
    void load(const AdRequestOptions& options) override
    {
        if (!s_) return;
        // The outcome is drawn now but delivered later: a load asked at 10 seconds with a delay of
        // 0.5 is answered in the first update at or after 10.5. The queue holds a weak pointer, so
        // a waiting load does not keep a dropped banner alive.
        s_->pendingBanners_.push_back({s_->now_ + s_->settings_.loadSeconds, weak_from_this(), s_->drawLoad(unit_, options)});
        creative_ = s_->nextCreative();
    }
    bool loaded() const override { return loaded_; }
    void show() override
    {
        // A show before the load has been answered is not remembered; the caller has to show the
        // banner again once the loaded event arrives.
        if (!loaded_) return;
        // The objects are built on the first show, so a banner that is loaded but never shown
        // costs no canvas.
        if (!view_) build();
        if (GameObject* v = view_.get()) v->setActive(true);
    }
    void hide() override
    {
        // Only switched off, so the next show reuses the same objects.
        if (GameObject* v = view_.get()) v->setActive(false);
    }
    bool visible() const override
    {
        const GameObject* v = view_.get();
        return v && v->activeSelf();
    }
    void setPosition(BannerPlace place) override
    {
        // Remembered even without a view, because build ends by calling placeView with the current
        // place.
        place_ = place;
        if (view_) placeView();
    }
    void destroy() override
    {
        if (GameObject* v = view_.get()) Engine::get().destroy(v);
        view_.reset();
        loaded_ = false;
    }
    void answer(const std::string& error)
    {
        // An empty error means success, the same convention that drawLoad uses.
        loaded_ = error.empty();
        if (loaded_) {
            if (events.loaded) events.loaded();
        } else if (events.loadFailed) {
            events.loadFailed(error);
        }
    }
    void detach() { s_ = nullptr; }

private:
    // The banner's box in the 1920x1080 reference of the overlay canvas.
    Vec2 boxSize() const
    {
        switch (size_) {
        // The zero width works because placeView stretches the anchors across the screen for this
        // size and for Smart, so the width comes from the parent.
        case BannerSize::Adaptive: return {0, 110};  // width: the screen's
        case BannerSize::Smart: return {0, 100};
        case BannerSize::MediumRectangle: return {600, 500};
        case BannerSize::Standard: break;
        }
        return {640, 100};
    }
    void placeView()
    {
        GameObject* v = view_.get();
        if (!v) return;
        // The view is the canvas root, and its first child is the strip that gets moved. build
        // must therefore create the strip before any other child of the root.
        auto* r = v->transform().child(0)->gameObject().getComponent<RectTransform>();
        const bool fullWidth = size_ == BannerSize::Adaptive || size_ == BannerSize::Smart;
        Vec2 anchor{0.5f, 0.5f};
        switch (place_) {
        case BannerPlace::Top: anchor = {0.5f, 1}; break;
        case BannerPlace::Bottom: anchor = {0.5f, 0}; break;
        case BannerPlace::TopLeft: anchor = {0, 1}; break;
        case BannerPlace::TopRight: anchor = {1, 1}; break;
        case BannerPlace::BottomLeft: anchor = {0, 0}; break;
        case BannerPlace::BottomRight: anchor = {1, 0}; break;
        case BannerPlace::Center: break;
        }
        // With the pivot on the anchor, a zero offset puts the box flush inside its edge or
        // corner. For TopRight both are {1, 1}, so the strip's own top right corner sits in the
        // screen's.
        r->pivot = anchor;
        // Full-width banners keep only the vertical part of the place: TopLeft and TopRight both
        // span x from 0 to 1 at y 1.
        r->anchorMin = fullWidth ? Vec2{0, anchor.y} : anchor;
        r->anchorMax = fullWidth ? Vec2{1, anchor.y} : anchor;
        r->anchoredPosition = {0, 0};
        r->sizeDelta = boxSize();
    }
    void build()
    {
        // Its own canvas under the full-screen ads; only the strip takes touches.
        GameObject* root = Engine::get().createObject("House Banner");
        root->keepAcrossLoads();
        auto* canvas = root->addComponent<Canvas>();
        canvas->sortingOrder = kOverlayOrder - 1;
        canvas->matchWidthOrHeight = 1.0f;
        // The helper is called with a leading :: below because the member function place() hides
        // it inside this class.
        GameObject* strip = Engine::get().createObject("Banner " + unit_, &root->transform());
        ::place(strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, boxSize());
        auto* image = strip->addComponent<Image>();
        image->color = {creative_.color[0], creative_.color[1], creative_.color[2], 0.96f};
        image->raycastTarget = true;
        const bool tall = size_ == BannerSize::MediumRectangle;
        GameObject* t = Engine::get().createObject("Banner Text", &strip->transform());
        ::place(t, {0, 0}, {1, 1}, {0, 0}, {-20, -10});
        auto* text = t->addComponent<Text>();
        text->text = tall ? creative_.headline + "\n" + creative_.body : creative_.headline + "  " + creative_.body;
        text->fontSize = tall ? 48 : 36;
        text->bestFit = true;
        text->alignment = TextAnchor::MiddleCenter;
        text->color = Color::white();
        text->raycastTarget = false;
        // Has to come before placeView, which finds the strip through view_ and does nothing while
        // it is empty.
        view_.reset(root);
        placeView();
    }

    HouseAdService* s_;
    std::string unit_;
    BannerSize size_;
    BannerPlace place_;
    HouseCreative creative_;
    bool loaded_ = false;
    Ref<GameObject> view_;
};

// ---- The service ---------------------------------------------------------------------------

HouseAdService::HouseAdService(HouseAdSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed), consent_(std::make_unique<Consent>(*this))
{
    // nextCreative takes a remainder by the number of creatives, so the list must never be empty.
    if (settings_.creatives.empty()) settings_.creatives.push_back({"LONGSHOT", "New missions every season.", {0.1f, 0.14f, 0.24f, 1}});
}

HouseAdService::~HouseAdService()
{
    for (Pending& p : pending_) p.ad->detach();
    for (const std::weak_ptr<Banner>& view : banners_)
        if (std::shared_ptr<Banner> b = view.lock()) b->detach();
}

AdConsent& HouseAdService::consent() { return *consent_; }

void HouseAdService::initialize(std::function<void()> done)
{
    // A short start-up like a real service: the answer comes from the next frame.
    initDone_ = std::move(done);
}

bool HouseAdService::draw(float chance)
{
    // Certain outcomes return without using the generator, so a rate of 0 or 1 does not shift the
    // random sequence that later draws see.
    if (chance >= 1.0f) return true;
    if (chance <= 0.0f) return false;
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < chance;
}

std::string HouseAdService::drawLoad(const std::string& unitId, const AdRequestOptions& options)
{
    // The count, the options and the unit id are recorded before the checks, so refused requests
    // are included.
    ++loads_;
    lastRequest_ = options;
    requested_.push_back(unitId);
    // Checked when the request is made: a load asked before start-up has finished fails, even if
    // the service is ready by the time the answer is due.
    if (!initialized_) return "the ad service is not initialised";
    if (unitId.empty()) return "no unit id";
    const auto rate = settings_.unitFillRate.find(unitId);
    // A unit's own rate replaces the general one. With a rate of 0.25, about one request in four
    // is filled.
    if (!draw(rate != settings_.unitFillRate.end() ? rate->second : settings_.fillRate)) return "no fill";
    return "";
}

const HouseCreative& HouseAdService::nextCreative()
{
    // Takes turns through the list: with three creatives the picks are 0, 1, 2, then 0 again.
    // Banners and full-screen ads share the same turn.
    return settings_.creatives[static_cast<std::size_t>(creativeTurn_++) % settings_.creatives.size()];
}

void HouseAdService::load(AdFormat format, const std::string& unitId, const AdRequestOptions& options, Loaded done)
{
    std::string error = drawLoad(unitId, options);
    // The ad is made even when the request has already failed, so a failed load also uses up a
    // creative's turn; update then hands over a null ad with the error.
    auto ad = std::make_shared<Ad>(*this, format, unitId, nextCreative());
    pending_.push_back({now_ + settings_.loadSeconds, std::move(ad), std::move(error), std::move(done)});
}

std::shared_ptr<BannerAd> HouseAdService::createBanner(const std::string& unitId, BannerSize size, BannerPlace place)
{
    auto banner = std::make_shared<Banner>(*this, unitId, size, place);
    banners_.push_back(banner);
    return banner;
}

GameObject* HouseAdService::overlay() const { return overlay_; }

void HouseAdService::open(const std::shared_ptr<Ad>& ad)
{
    // The failure chance is drawn last, so an attempt blocked by something on screen uses no
    // random number.
    if (showing_ || overlay_ || draw(settings_.openFailureRate)) {
        if (ad->events.failedToOpen) ad->events.failedToOpen(showing_ || overlay_ ? "another ad is on screen" : "the ad failed to open");
        return;
    }
    showing_ = ad;
    // The countdown and the delay of the close button are both measured from this moment on the
    // service's own clock.
    shownAt_ = now_;
    earned_ = false;
    const HouseCreative& c = ad->creative();
    const bool video = ad->format() == AdFormat::Rewarded || ad->format() == AdFormat::RewardedInterstitial;
    const char* name = video                               ? "House Video"
                       : ad->format() == AdFormat::AppOpen ? "House App Open"
                                                           : "House Ad";
    GameObject* root = fullScreen(name,
                                  {c.color[0], c.color[1], c.color[2], c.color[3]});
    label(root, "Headline", c.headline, 110, {0, 180}, {1700, 180});
    label(root, "Body", c.body, 52, {0, 20}, {1600, 140});
    if (video) {
        label(root, "Countdown", "", 44, {0, -200}, {900, 80});
        GameObject* bar = Engine::get().createObject("Progress", &root->transform());
        place(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -280}, {1100, 30});
        auto* fill = bar->addComponent<Image>();
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = 0;
        fill->raycastTarget = false;
    }
    Button* closeButton = button(root, "Close Ad", "CLOSE", {0, -420}, {0.05f, 0.05f, 0.05f, 0.9f});
    closeButton->onClick.addListener([this] { closeAd(); });
    // Hidden at first; update reveals it once closeAfterSeconds have passed.
    closeButton->gameObject().setActive(false);
    // Set before the events fire, so a listener that tries to show another ad at once is refused.
    overlay_ = root;
    if (ad->events.opened) ad->events.opened();
    if (ad->events.impression) ad->events.impression();
}

void HouseAdService::closeAd()
{
    if (!showing_) return;
    // The local pointer keeps the ad alive through its closed event, while showing_ is already
    // empty, so a listener may show the next ad from there.
    const std::shared_ptr<Ad> ad = std::move(showing_);
    showing_ = nullptr;
    if (overlay_) Engine::get().destroy(overlay_);
    overlay_ = nullptr;
    if (ad->events.closed) ad->events.closed();
}

void HouseAdService::update(float unscaledSeconds)
{
    now_ += unscaledSeconds;
    if (initDone_ && !initialized_) {
        // Set before the callback, so loads asked from inside it pass the start-up check in
        // drawLoad.
        initialized_ = true;
        std::function<void()> done = std::move(initDone_);
        initDone_ = nullptr;
        done();
    }
    // Answers that are due, in the order they were asked; a callback may ask again.
    for (std::size_t i = 0; i < pending_.size();) {
        if (pending_[i].due > now_) {
            ++i;
            continue;
        }
        // Taken out of the queue before the callback runs, since a new load from there can move
        // the queue's storage. The index stays put, because the next entry slides into this place.
        Pending p = std::move(pending_[i]);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!p.done) continue;
        if (p.error.empty()) p.done(p.ad, "");
        else p.done(nullptr, p.error);
    }
    for (std::size_t i = 0; i < pendingBanners_.size();) {
        if (pendingBanners_[i].due > now_) {
            ++i;
            continue;
        }
        PendingBanner p = std::move(pendingBanners_[i]);
        pendingBanners_.erase(pendingBanners_.begin() + static_cast<std::ptrdiff_t>(i));
        // A banner that its owner has dropped gets no answer.
        if (std::shared_ptr<Banner> b = p.banner.lock()) b->answer(p.error);
    }
    if (!showing_ || !overlay_) return;
    const float shown = now_ - shownAt_;
    if (showing_->format() == AdFormat::Rewarded || showing_->format() == AdFormat::RewardedInterstitial) {
        const float left = settings_.videoSeconds - shown;
        if (Transform* t = overlay_->transform().findDescendant("Countdown"))
            if (auto* text = t->gameObject().getComponent<Text>())
                text->text = left > 0 ? "Reward in " + std::to_string(static_cast<int>(left + 0.999f)) + " s" : "Reward earned";
        if (Transform* t = overlay_->transform().findDescendant("Progress"))
            if (auto* fill = t->gameObject().getComponent<Image>())
                fill->fillAmount = settings_.videoSeconds > 0 ? std::min(1.0f, shown / settings_.videoSeconds) : 1.0f;
        if (!earned_ && shown >= settings_.videoSeconds) {
            // Set before the event so the reward is reported once per showing, though this branch
            // is reached every frame. An ad closed before this point reports none.
            earned_ = true;
            if (showing_->events.earned) showing_->events.earned();
        }
    }
    if (!showing_ || !overlay_) return;  // a listener may have closed it
    if (shown >= settings_.closeAfterSeconds)
        if (Transform* t = overlay_->transform().findDescendant("Close Ad"); t && !t->gameObject().activeSelf())
            t->gameObject().setActive(true);
}

HouseAdSettings HouseAdSettings::load(const std::string& path)
{
    HouseAdSettings s;
    const TextFile file = readTextFile(path);
    if (!file.ok) return s;
    // The last argument turns exceptions off, so broken JSON gives a value that is not an object
    // and ends in the warning below.
    const nlohmann::json j = nlohmann::json::parse(file.text, nullptr, false);
    if (!j.is_object()) {
        Log::warning(path, ": not a JSON object; house ads use their defaults");
        return s;
    }
    // A missing key or a value of another type leaves the default standing, so the file may set
    // only what it wants to change.
    auto number = [&](const char* key, float& out) {
        if (j.contains(key) && j[key].is_number()) out = j[key].get<float>();
    };
    number("fillRate", s.fillRate);
    number("loadSeconds", s.loadSeconds);
    number("openFailureRate", s.openFailureRate);
    number("closeAfterSeconds", s.closeAfterSeconds);
    number("videoSeconds", s.videoSeconds);
    if (j.contains("consentRequired") && j["consentRequired"].is_boolean()) s.consentRequired = j["consentRequired"].get<bool>();
    // A negative or fractional seed is ignored and the default stays.
    if (j.contains("seed") && j["seed"].is_number_unsigned()) s.seed = j["seed"].get<unsigned>();
    if (j.contains("unitFillRate") && j["unitFillRate"].is_object())
        for (const auto& [unit, rate] : j["unitFillRate"].items())
            if (rate.is_number()) s.unitFillRate[unit] = rate.get<float>();
    if (j.contains("creatives") && j["creatives"].is_array())
        for (const nlohmann::json& c : j["creatives"]) {
            if (!c.is_object()) continue;
            HouseCreative creative;
            creative.headline = c.value("headline", "");
            creative.body = c.value("body", "");
            // The colour needs exactly four entries, or the default is kept whole; with four, an
            // entry that is not a number leaves just that channel at its default.
            if (c.contains("color") && c["color"].is_array() && c["color"].size() == 4)
                for (int i = 0; i < 4; ++i)
                    if (c["color"][static_cast<std::size_t>(i)].is_number()) creative.color[i] = c["color"][static_cast<std::size_t>(i)].get<float>();
            s.creatives.push_back(std::move(creative));
        }
    return s;
}

// ---- The installed service and its frame hook ----------------------------------------------

AdService& AdService::get()
{
    std::unique_ptr<AdService>& s = installed();
    // Built on first use, and again on the next call after install was given null; the settings
    // file is read each time this happens.
    if (!s) s = std::make_unique<HouseAdService>(HouseAdSettings::load(std::string(LONGSHOT_DATA_DIR) + "/ads/house_ads.json"));
    return *s;
}

// The previous service is destroyed here, so a reference taken from an earlier get must not be
// used afterwards.
void AdService::install(std::unique_ptr<AdService> service) { installed() = std::move(service); }

namespace {

class AdFrameHook : public EngineService {
public:
    void afterUpdate(float) override
    {
        // Reads the holder directly, so a frame does not create a service nobody has asked for.
        // Unscaled time keeps loads and countdowns going while the game's time scale is zero.
        if (AdService* s = installed().get()) s->update(Time::unscaledDeltaTime());
    }
    // The service's overlays belong to this engine: a new run starts with a fresh service.
    ~AdFrameHook() override { installed().reset(); }
};

}  // namespace

// Only the frame hook is registered with the engine; the ad service itself appears with the first
// call to get.
LONGSHOT_SERVICE(AdService, 65, [](const RuntimeOptions&, Engine&) -> std::unique_ptr<EngineService> {
    return std::make_unique<AdFrameHook>();
});
