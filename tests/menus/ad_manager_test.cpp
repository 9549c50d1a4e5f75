// The ad manager on the house back-end: nothing is requested or shown without
// the player's consent; interstitials close after their delay; a rewarded
// video pays only when it plays to its end; failures fall to the next tier,
// free the app-open block and report NoVideoAvailble; the result screen's
// Double pays once, only after a watched video.
#include "menus/ad_manager.h"
#include "menus/ads_manager.h"
#include "mission/game_controller.h"
#include "mission/null_gameplay_hud.h"
#include "platform/ads/house_ads.h"
#include "platform/core/game_object.h"
#include "platform/store/player_prefs.h"
#include "platform/system/device_info.h"
#include "platform/system/remote_settings.h"
#include "platform/ui/button.h"
#include "test_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

namespace {

// Drives the ad manager through simulated time against the house ad service, then checks which
// units were requested, what is on screen and which events fired. Most tests go through start(),
// which builds a world, installs the service, loads this scene and hooks the counters; they then
// step the clock and press consent or close buttons by object name. The extra text lands inside
// the AdManager component after its last field, so it must begin with a comma.
std::string managerScene(const std::string& extra = "")
{
    return R"({"objects": [{"name": "Ads", "components": [
  {"type": "AdManager", "UseRewardedVideo": true,
   "InterstitialHighId": "i-high", "InterstitialMediumId": "i-medium", "InterstitialLowId": "i-low",
   "RewardedAdIDHigh": "r-high", "RewardedAdIDMedium": "r-medium", "RewardedAdIDLow": "r-low",
   "Banners": [{"BannerPosition": "Bottom", "Banner": {"ref": "slot"}}],
   "BigBanners": [{"BannerPosition": "Bottom", "Banner": {"ref": "big"}}])" + extra + R"(},
  {"type": "AdsManager"}]},
 {"id": "slot", "name": "Slot", "components": [{"type": "AdmobBanner", "ShowBannerOnLoad": true, "BannerPosition": "Bottom",
   "BannerType": "NormalBanner", "BannerIdHigh": "b-high", "BannerIdMedium": "b-medium", "BannerId": "b-low"}]},
 {"id": "big", "name": "Big", "components": [{"type": "AdmobBanner", "ShowBannerOnLoad": true, "BannerPosition": "Center",
   "BannerType": "MediumRectangle", "BannerIdHigh": "m-high", "BannerIdMedium": "m-medium", "BannerId": "m-low"}]}]})";
}

// A mission controller with a null HUD, loaded over the manager (which stays across loads).
class MissionForAds {
public:
    // Must run after start(), because the scene holds no ad manager of its own and relies on the
    // one already loaded. EXPECT is used since gtest's fatal assertions return from the function
    // and do not compile in a constructor.
    explicit MissionForAds(TestWorld& w)
    {
        EXPECT_TRUE(w.loadSceneJson(R"({"objects": [
          {"id": "hud", "name": "HUD", "components": [{"type": "NullGameplayHud"}]},
          {"name": "GameController", "components": [{"type": "GameController", "ui": {"ref": "hud"}}]}]})"));
        w.step();
    }
    GameController& gc() { return *GameController::Instance.get(); }
    // Looks the HUD up by name on each call and dereferences the result, so it needs the mission
    // scene to be loaded.
    NullGameplayHud& hud() { return *GameObject::find("HUD")->getComponent<NullGameplayHud>(); }
};

// The waits in the tests are worked out from these numbers. For example, 2.5 s plus 0.6 s passes
// the 3 s close delay, and 10.5 s passes the end of a 10 s video. Changing a value here means
// changing those waits too.
HouseAdSettings quickSettings()
{
    HouseAdSettings s;
    s.loadSeconds = 0.5f;
    s.closeAfterSeconds = 3.0f;
    s.videoSeconds = 10.0f;
    s.consentRequired = true;
    return s;
}

// Shared fixture. Table tests call start() once per row, so each row gets a fresh world, service
// and manager, with its counters back at zero.
class AdsTest : public ::testing::Test {
protected:
    // A fresh world with the house service in the given settings and the manager's scene.
    void start(const HouseAdSettings& settings, int storedConsent = -1, const std::string& extra = "")
    {
        // Assigning make_unique directly would build the new world before the old one was
        // destroyed, so the old one is dropped in a step of its own.
        world.reset();  // one engine at a time
        world = std::make_unique<TestWorld>();
        completed = noVideo = shown = closed = 0;
        // Written before the scene loads, so the manager meets it as an answer from an earlier
        // run. With -1 the key stays absent, which means the player was never asked; 0 is a stored
        // no and 1 a stored yes.
        if (storedConsent >= 0) PlayerPrefs::SetInt("AdConsent", storedConsent);
        auto service = std::make_unique<HouseAdService>(settings);
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        house = service.get();
        AdService::install(std::move(service));
        ASSERT_TRUE(world->loadSceneJson(managerScene(extra)));
        manager = AdManager::Instance();
        ASSERT_TRUE(manager);
        // The counters are hooked up before the first step, so events raised from the first frame
        // onwards are counted.
        manager->OnRewardedVideoCompleted.addListener([this] { ++completed; });
        manager->NoVideoAvailble.addListener([this] { ++noVideo; });
        manager->OnAdShow.addListener([this] { ++shown; });
        manager->OnAdClose.addListener([this] { ++closed; });
        world->step();
    }
    // Returns false when the object is missing or inactive, which lets a test check that a button
    // is not available yet. It calls onClick directly without any pointer input, and expects the
    // named object to carry a Button.
    bool press(const char* name)
    {
        GameObject* o = GameObject::find(name);
        if (!o || !o->activeInHierarchy()) return false;
        o->getComponent<Button>()->onClick.invoke();
        return true;
    }
    // Consent given, the service up, the high interstitial and high rewarded video loaded.
    void startWithAdsReady(HouseAdSettings settings = quickSettings())
    {
        start(settings, 1);
        // Six seconds leaves ample room for the service to start and for the 0.5 s loads that
        // follow.
        world->stepSeconds(6.0f);
    }

    std::unique_ptr<TestWorld> world;
    // Does not own the service, which was handed to AdService. Both this and manager are set again
    // by start(), so copies must not be kept from one start() to the next.
    HouseAdService* house = nullptr;
    AdManager* manager = nullptr;
    int completed = 0, noVideo = 0, shown = 0, closed = 0;
};

// Makes the same set of requests under every consent outcome in the table. One flag, adsFlow,
// decides the expectation: either the named units are requested and a video shows, or the service
// sees no load at all.
TEST_F(AdsTest, NothingIsRequestedOrShownWithoutConsent)
{
    struct Case {
        const char* what;
        bool required;
        int stored;           // -1: never asked
        const char* press;    // the consent form's button, or null
        const char* infoError;
        const char* formError;
        bool adsFlow;
    };
    // A stored yes is not enough by itself: the row where the consent information fails has stored
    // 1 and still expects no ads.
    const Case cases[] = {
        {"form not answered yet", true, -1, nullptr, "", "", false},
        {"player said no", true, -1, "No Ads", "", "", false},
        {"player will choose later", true, -1, "Ads Later", "", "", false},
        {"player said yes", true, -1, "Allow Ads", "", "", true},
        {"said no before", true, 0, nullptr, "", "", false},
        {"said yes before", true, 1, nullptr, "", "", true},
        {"no consent needed", false, -1, nullptr, "", "", true},
        {"consent information fails", true, 1, nullptr, "offline", "", false},
        {"consent form fails", true, -1, nullptr, "", "form broke", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseAdSettings s = quickSettings();
        s.consentRequired = c.required;
        s.consentInfoError = c.infoError;
        s.consentFormError = c.formError;
        // Gives the manager a rewarded interstitial unit, which managerScene() leaves out; without
        // it the request below would have no unit to ask for.
        start(s, c.stored, R"(, "Rewarded_Interstitial_Default": "ri-default")");
        if (c.press) {
            ASSERT_TRUE(press(c.press));
        }
        world->stepSeconds(6.0f);
        manager->ShowInterstitial();
        manager->RequestRewardedVideo(AdManager::Low);
        const bool showed = manager->ShowRewardedVideo();
        world->stepSeconds(1.0f);
        manager->RequestRewardedInterstitial(AdManager::Low);
        manager->ShowRewardedInterstitialAd();
        manager->LoadBanner();
        manager->ShowBanner();
        world->stepSeconds(1.0f);
        EXPECT_EQ(house->loadsRequested() > 0, c.adsFlow);
        const auto& units = house->requestedUnits();
        // These two units belong to the rewarded interstitial and banner calls above. They are
        // checked by name because the load count could be positive from interstitials alone.
        for (const char* unit : {"ri-default", "b-high"})
            EXPECT_EQ(std::find(units.begin(), units.end(), unit) != units.end(), c.adsFlow) << unit;
        EXPECT_EQ(showed, c.adsFlow);
        if (!c.adsFlow) {
            EXPECT_EQ(house->loadsRequested(), 0);
            EXPECT_EQ(shown, 0);
            // Two rewarded shows were tried, but just one of them reports the missing video.
            EXPECT_EQ(noVideo, 1);
            EXPECT_FALSE(manager->blockAppOpen);
        }
        // Pressing any of the three buttons takes the form down, and a stored answer or a consent
        // failure keeps it from appearing. The row is recognised by its text, so rewording it in
        // the table alone breaks this check.
        const bool formUp = GameObject::find("Ad Consent") != nullptr;
        EXPECT_EQ(formUp, std::string(c.what) == "form not answered yet");
        // Yes and no are both saved. "Ads Later" saves nothing, so the player still counts as
        // never asked.
        EXPECT_EQ(PlayerPrefs::HasKey("AdConsent"), c.stored >= 0 || (c.press && std::string(c.press) != "Ads Later"));
    }
}

TEST_F(AdsTest, AnInterstitialShowsItsCloseButtonAfterItsDelayAndFreesTheAppOpenBlockASecondAfterClosing)
{
    startWithAdsReady();
    ASSERT_TRUE(manager->interstitial[AdManager::High]);
    manager->ShowInterstitial();
    world->step();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(manager->blockAppOpen);
    ASSERT_TRUE(GameObject::find("House Ad"));
    // Stops short of the 3 s delay, where the press must fail; the next 0.6 s brings the total to
    // about 3.1 s, where it must work.
    world->stepSeconds(2.5f);
    EXPECT_FALSE(press("Close Ad"));  // not yet
    world->stepSeconds(0.6f);
    ASSERT_TRUE(press("Close Ad"));
    world->step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(GameObject::find("House Ad"));
    // Closing alone does not lift the block. It is still set one step after the close and gone 1.1
    // s later, just past the one second it lasts.
    EXPECT_TRUE(manager->blockAppOpen);
    world->stepSeconds(1.1f);
    EXPECT_FALSE(manager->blockAppOpen);
    EXPECT_EQ(house->requestedUnits().back(), "i-high");  // the next one is on its way
}

TEST_F(AdsTest, ARewardedVideoPaysOnlyWhenItPlaysToItsEnd)
{
    struct Case {
        const char* what;
        float closeAt;  // seconds after the show; the video is 10 s
        int paid;
    };
    // The times sit on both sides of the 10 s length: 10.5 s pays, while 9.5 s does not, even
    // though the video is nearly over.
    for (const Case c : {Case{"watched to the end", 10.5f, 1}, Case{"closed at 4 s", 4.0f, 0}, Case{"closed at 9.5 s", 9.5f, 0}}) {
        SCOPED_TRACE(c.what);
        startWithAdsReady();
        int rewards = 0;
        ASSERT_TRUE(manager->ShowRewardedVideo(nullptr, [&] { ++rewards; }));
        ASSERT_TRUE(GameObject::find("House Video"));
        world->stepSeconds(c.closeAt);
        ASSERT_TRUE(press("Close Ad"));
        // Longer than a whole video, so a reward still pending from one that was closed early
        // would show up in the counts.
        world->stepSeconds(12.0f);
        EXPECT_EQ(rewards, c.paid);
        EXPECT_EQ(completed, c.paid);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(AdsTest, AFailureToOpenFallsToTheNextTierFreesTheBlockAndReportsNoVideo)
{
    HouseAdSettings s = quickSettings();
    // Loads still succeed, but every attempt to open an ad fails, so this exercises the path after
    // a show has begun rather than an empty slot.
    s.openFailureRate = 1.0f;
    startWithAdsReady(s);
    manager->ShowInterstitial();
    world->step();
    EXPECT_FALSE(manager->blockAppOpen);
    // The fall to the medium tier comes within the single step after the show, so it is still the
    // latest request.
    EXPECT_EQ(house->requestedUnits().back(), "i-medium");
    int rewards = 0;
    manager->ShowRewardedVideo(nullptr, [&] { ++rewards; });
    world->stepSeconds(12.0f);
    EXPECT_EQ(noVideo, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(manager->blockAppOpen);
    const auto& units = house->requestedUnits();
    // Searched for anywhere in the list, because other requests may have followed during the 12 s.
    EXPECT_NE(std::find(units.begin(), units.end(), "r-medium"), units.end());
}

TEST_F(AdsTest, WithNothingReadyARewardedShowSaysNoVideoAvailableAndAsksForOne)
{
    HouseAdSettings s = quickSettings();
    s.fillRate = 0.0f;
    startWithAdsReady(s);
    // Requests are appended to this list, so the old size is the index of the first request made
    // by the show. The size assertion further down guards that index.
    const std::size_t before = house->requestedUnits().size();
    EXPECT_FALSE(manager->ShowRewardedVideo());
    EXPECT_EQ(noVideo, 1);
    EXPECT_FALSE(manager->blockAppOpen);
    EXPECT_TRUE(world->log().contains("No Video Available!"));
    ASSERT_GT(house->requestedUnits().size(), before);
    EXPECT_EQ(house->requestedUnits()[before], "r-high");
}

// Changes one suppressing condition per row and checks separately whether the service started,
// which units were asked for and what was shown.
TEST_F(AdsTest, ReviewModeTheWeakestDevicesAndVideosOffSuppressTheirAds)
{
    struct Case {
        const char* what;
        std::string extra;  // manager fields
        bool review;
        const char* os;
        int memoryMB;
        bool initialised, interstitials, videos;
    };
    // The memory limit is tested at its edge: with the device check on, 1023 MB stops the service
    // from starting and 1024 MB does not. The videos-off row repeats a key already in the scene,
    // so it depends on the later value winning.
    const Case cases[] = {
        {"plain", "", false, "Linux 6.1", 512, true, true, true},
        {"review mode", R"(, "ReviewBool": "reviewMode")", true, "Linux 6.1", 4096, true, false, false},
        {"review key named but false", R"(, "ReviewBool": "reviewMode")", false, "Linux 6.1", 4096, true, true, true},
        {"weak device", R"(, "UseDeviceCheck": true)", false, "Android OS 8.1.0 / API-27", 1023, false, false, false},
        {"same system, enough memory", R"(, "UseDeviceCheck": true)", false, "Android OS 8.1.0 / API-27", 1024, true, true, true},
        {"weak device, check off", "", false, "Android OS 8.1.0 / API-27", 1023, true, true, true},
        {"videos off", R"(, "UseRewardedVideo": false)", false, "Linux 6.1", 4096, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both overrides are set before start(), so they are already in force when the manager
        // loads and first decides what to request.
        RemoteSettings::setBool("reviewMode", c.review);
        DeviceInfo::pretend(c.os, c.memoryMB);
        start(quickSettings(), 1, c.extra);
        world->stepSeconds(6.0f);
        manager->ShowInterstitial();
        const bool showed = manager->ShowRewardedVideo();
        world->step();
        EXPECT_EQ(house->initialized(), c.initialised);
        const auto& units = house->requestedUnits();
        const bool interstitials = std::find(units.begin(), units.end(), "i-high") != units.end();
        const bool videos = std::find(units.begin(), units.end(), "r-high") != units.end();
        EXPECT_EQ(interstitials, c.interstitials);
        EXPECT_EQ(videos, c.videos);
        EXPECT_EQ(showed, c.videos);
        // In the plain row ShowRewardedVideo returns true right after the interstitial was shown,
        // yet only one OnAdShow has fired one step later.
        EXPECT_EQ(shown, c.interstitials || c.videos ? 1 : 0);  // one ad on screen at a time
    }
    // The pretended device and the remote value are static state that outlives the world, so they
    // are undone here to keep them from reaching later tests.
    DeviceInfo::stopPretending();
    RemoteSettings::reload();
}

TEST_F(AdsTest, AppOpenAdsShowOnTheFirstLoadAndOnReturnsButNeverOverAnotherAdOrWhenOld)
{
    const std::string appOpen = R"(, "UseAppOpen": true, "AppOpenId": "a-open")";
    start(quickSettings(), 1, appOpen);
    world->stepSeconds(1.5f);
    ASSERT_TRUE(GameObject::find("House App Open")) << "the first one shows as soon as it loads";
    EXPECT_TRUE(manager->isShowingAd);
    world->stepSeconds(3.1f);
    ASSERT_TRUE(press("Close Ad"));
    world->stepSeconds(1.0f);  // the next one loads
    ASSERT_TRUE(manager->ad);

    struct Case {
        const char* what;
        std::function<void()> before;
        bool shows;
    };
    // The rows share one world and build on each other, so their order matters. The second closes
    // the interstitial opened by the first and waits 0.5 s, inside the one-second block; the third
    // adds 1 s, making 1.5 s, and the ad may show.
    const Case cases[] = {
        {"while an interstitial is on screen", [&] { manager->ShowInterstitial(); }, false},
        {"within a second after it closed", [&] { world->stepSeconds(3.1f); press("Close Ad"); world->stepSeconds(0.5f); }, false},
        {"later", [&] { world->stepSeconds(1.0f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        // Pausing and resuming stands for the player leaving the app and coming back.
        world->engine().applicationPause(true);
        world->engine().applicationPause(false);
        world->step();
        EXPECT_EQ(GameObject::find("House App Open") != nullptr, c.shows);
    }
    // Closes the ad the last row showed and waits for a new one to load, so that age is the only
    // thing left to keep it off the screen.
    world->stepSeconds(3.1f);
    ASSERT_TRUE(press("Close Ad"));
    world->stepSeconds(1.5f);
    ASSERT_TRUE(manager->ad);
    // One step as long as the lifetime itself ages the ad to its limit without simulating four
    // hours of small frames.
    world->step(1, static_cast<float>(AdManager::kAppOpenLifetime));  // four hours in the background
    world->engine().applicationPause(true);
    world->engine().applicationPause(false);
    world->step();
    EXPECT_FALSE(GameObject::find("House App Open")) << "an app-open ad four hours old is not shown";
}

TEST_F(AdsTest, FamilyGamesAskForNonPersonalisedAds)
{
    for (const bool family : {false, true}) {
        startWithAdsReady();
        // Set after the manager is already running, so the test shows that the flag is read for
        // each request and not just once at start-up.
        manager->FamilyGame = family;
        manager->RequestRewardedVideo(AdManager::Low);
        EXPECT_EQ(house->lastRequest().nonPersonalised, family);
    }
}

TEST_F(AdsTest, TheDoubleButtonPaysOnceAndOnlyAfterAWatchedVideo)
{
    struct Case {
        const char* what;
        bool adsReady;
        float closeAt;  // -1: never closed by the player before pressing again
        int presses;
        int doublings;
    };
    const Case cases[] = {
        {"no video ready", false, 11.0f, 1, 0},
        {"watched", true, 11.0f, 1, 1},
        {"watched, then pressed again", true, 11.0f, 2, 1},
        {"closed early", true, 4.0f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseAdSettings s = quickSettings();
        if (!c.adsReady) s.fillRate = 0.0f;
        startWithAdsReady(s);
        // Loaded after the ads are ready; the manager and its loaded videos must survive this
        // scene change for the button to have anything to play.
        MissionForAds mission(*world);
        for (int i = 0; i < c.presses; ++i) {
            mission.gc().doubleRewardOnClick();
            world->stepSeconds(c.closeAt);
            // The result is ignored, because in the row with no video there is no button to press.
            press("Close Ad");
            world->stepSeconds(6.0f);  // another video is ready by now
        }
        // In the pressed-again row the second video is also watched to its end, so a count of 1
        // shows that the payment is limited, not the supply of videos.
        EXPECT_EQ(mission.hud().rewardDoublings, c.doublings);
    }
}

TEST_F(AdsTest, ARewardedShowTakesVideosThenRewardedInterstitialsInTierOrderAndReportsWhichPaid)
{
    const std::string ri = R"(, "Rewarded_Interstitial_High": "ri-high", "Rewarded_Interstitial_Medium": "ri-medium",
                               "Rewarded_Interstitial_Default": "ri-default")";
    struct Case {
        const char* what;
        std::vector<std::string> filled;  // units that get an ad
        const char* shows;                // the unit on screen, null: none
        bool video;                       // paid through OnRewardedVideoCompleted, else the interstitial's event
    };
    // The rows fix the order of choice: high video, then medium video, then rewarded
    // interstitials. The low video is not tried with the other videos: with r-low and ri-high both
    // filled, ri-high is shown, and r-low appears when it is the only one.
    const Case cases[] = {
        {"everything", {"r-high", "r-medium", "r-low", "ri-high", "ri-medium", "ri-default"}, "r-high", true},
        {"no high video", {"r-medium", "r-low", "ri-high", "ri-default"}, "r-medium", true},
        {"only low video and interstitials", {"r-low", "ri-high", "ri-default"}, "ri-high", false},
        {"only the default interstitial", {"ri-default"}, "ri-default", false},
        {"only the low video", {"r-low"}, "r-low", true},
        {"nothing", {}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseAdSettings s = quickSettings();
        // A unit's own rate overrides the general one, so with 0 here only the units listed in the
        // row receive an ad.
        s.fillRate = 0.0f;
        for (const std::string& unit : c.filled) s.unitFillRate[unit] = 1.0f;
        start(s, 1, ri);
        int interstitialPaid = 0, rewards = 0;
        manager->OnRewardedInterstitialCompleted.addListener([&] { ++interstitialPaid; });
        world->stepSeconds(6.5f);
        // The lower tiers only come through fall-backs or their own requests.
        manager->RequestRewardedVideo(AdManager::Medium);
        manager->RequestRewardedVideo(AdManager::Low);
        world->stepSeconds(1.0f);
        EXPECT_EQ(manager->ShowRewardedVideo(nullptr, [&] { ++rewards; }), c.shows != nullptr);
        if (!c.shows) {
            EXPECT_EQ(noVideo, 1);
            // Nothing is on screen in this row, so there is no video to find, watch or close.
            continue;
        }
        world->step();
        ASSERT_TRUE(GameObject::find("House Video"));
        world->stepSeconds(10.5f);
        ASSERT_TRUE(press("Close Ad"));
        world->step();
        EXPECT_EQ(rewards, 1) << "the caller is paid once either way";
        // Exactly one of the two completion events fires, depending on which kind of ad was shown,
        // while the caller's callback runs in both cases.
        EXPECT_EQ(completed, c.video ? 1 : 0);
        EXPECT_EQ(interstitialPaid, c.video ? 0 : 1);
        const std::string first = c.video ? std::string(c.shows) : "";
        if (c.video) {
            // Turns the unit into its tier's index in the array: r-high is 0, r-medium is 1 and
            // r-low is 2.
            ASSERT_TRUE(manager->rewarded[c.shows == std::string("r-high") ? 0 : c.shows == std::string("r-medium") ? 1 : 2]);
        } else {
            EXPECT_FALSE(manager->HasRewardedInterstitialAd() && std::string(c.shows) == "ri-default");
        }
    }
}

// Review mode keeps the rewarded videos from being requested, but ShowRewardedVideo still succeeds
// because it falls through to the rewarded interstitial.
TEST_F(AdsTest, ReviewModeStillRequestsAndShowsRewardedInterstitials)
{
    RemoteSettings::setBool("reviewMode", true);
    start(quickSettings(), 1, R"(, "ReviewBool": "reviewMode", "Rewarded_Interstitial_High": "ri-high")");
    int interstitialPaid = 0;
    manager->OnRewardedInterstitialCompleted.addListener([&] { ++interstitialPaid; });
    world->stepSeconds(6.5f);
    const auto& units = house->requestedUnits();
    EXPECT_EQ(std::find(units.begin(), units.end(), "r-high"), units.end());
    EXPECT_NE(std::find(units.begin(), units.end(), "ri-high"), units.end());
    EXPECT_TRUE(manager->ShowRewardedVideo());
    world->stepSeconds(10.5f);
    // Already paid at 10.5 s with the ad still open: the reward comes from reaching the end, not
    // from pressing the close button.
    EXPECT_EQ(interstitialPaid, 1);
    RemoteSettings::reload();
}

TEST_F(AdsTest, BannerSlotsFallThroughTheirTiersShowWhereAskedAndTheRectangleStaysQuiet)
{
    struct Case {
        const char* what;
        std::vector<std::string> empty;  // units with no fill
        const char* showing;             // the slot's unit on screen
    };
    const Case cases[] = {
        {"high fills", {}, "b-high"},
        {"high empty", {"b-high"}, "b-medium"},
        {"high and medium empty", {"b-high", "b-medium"}, "b-low"},
        {"nothing fills", {"b-high", "b-medium", "b-low"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseAdSettings s = quickSettings();
        for (const std::string& unit : c.empty) s.unitFillRate[unit] = 0.0f;
        start(s, 1);
        std::vector<int> placed;
        int hidden = 0;
        manager->OnBannerLoaded.addListener([&](int place) { placed.push_back(place); });
        manager->OnBannerHide.addListener([&] { ++hidden; });
        world->stepSeconds(1.0f);
        AdsManager* facade = GameObject::find("Ads")->getComponent<AdsManager>();
        facade->LoadBannerAll();
        // Falling through all three tiers means up to three 0.5 s loads in a row, 1.5 s in total,
        // which fits in this wait.
        world->stepSeconds(2.0f);
        for (const char* unit : {"b-high", "b-medium", "b-low"}) {
            GameObject* view = GameObject::find(std::string("Banner ") + unit);
            // At most one tier's view may be visible. The null test comes first because a
            // std::string must not be built from a null pointer.
            EXPECT_EQ(view != nullptr && view->activeInHierarchy(), c.showing && std::string(c.showing) == unit) << unit;
        }
        if (!c.showing) {
            EXPECT_TRUE(placed.empty());
            continue;
        }
        ASSERT_FALSE(placed.empty());
        EXPECT_EQ(placed.back(), static_cast<int>(BannerPlace::Bottom));
        facade->ShowBannerAllAt(static_cast<int>(BannerPlace::Top));
        // No step lies between the call and this check, so the new place has to be reported during
        // the call itself.
        EXPECT_EQ(placed.back(), static_cast<int>(BannerPlace::Top));
        GameObject* shownView = GameObject::find(std::string("Banner ") + c.showing);
        ASSERT_TRUE(shownView);
        facade->HideBannerAll();
        EXPECT_FALSE(shownView->activeInHierarchy());
        EXPECT_GE(hidden, 1);

        // The medium rectangle: loaded, shown only when asked, and never reported.
        const std::size_t placedBefore = placed.size();
        const int hiddenBefore = hidden;
        manager->LoadBigBanner();
        world->stepSeconds(1.0f);
        GameObject* big = GameObject::find("Banner m-high");
        // The scene sets ShowBannerOnLoad for this slot as well, yet the rectangle must wait for
        // ShowBigBanner. A view that does not exist yet and one that is inactive are equally
        // acceptable here.
        EXPECT_TRUE(!big || !big->activeInHierarchy()) << "not shown on load";
        manager->ShowBigBanner();
        big = GameObject::find("Banner m-high");
        ASSERT_TRUE(big);
        EXPECT_TRUE(big->activeInHierarchy());
        manager->HideBigBanner();
        EXPECT_FALSE(big->activeInHierarchy());
        // Unchanged counts after a load, a show and a hide prove that the rectangle raises neither
        // banner event.
        EXPECT_EQ(placed.size(), placedBefore);
        EXPECT_EQ(hidden, hiddenBefore);
    }
}

TEST_F(AdsTest, TheSettingsChoiceAsksAgainAndStartsOrStopsTheAds)
{
    start(quickSettings(), 0);  // said no before
    world->stepSeconds(6.0f);
    EXPECT_FALSE(house->initialized());
    AdsManager* facade = GameObject::find("Ads")->getComponent<AdsManager>();
    // Brings the form back although an answer is already stored; the new answer replaces the old
    // one and takes effect without a restart.
    facade->ChooseAds();
    ASSERT_TRUE(press("Allow Ads"));
    world->stepSeconds(6.0f);
    EXPECT_TRUE(house->initialized());
    EXPECT_EQ(PlayerPrefs::GetInt("AdConsent", -1), 1);
    EXPECT_TRUE(manager->ShowRewardedVideo());
    world->stepSeconds(10.5f);
    ASSERT_TRUE(press("Close Ad"));
    world->step();
    facade->ChooseAds();
    ASSERT_TRUE(press("No Ads"));
    world->stepSeconds(6.0f);
    // Counted after the refusal has had 6 s to settle, so any load requested from here on must
    // come from the two shows below.
    const int loads = house->loadsRequested();
    EXPECT_FALSE(manager->ShowRewardedVideo());
    manager->ShowInterstitial();
    world->stepSeconds(1.0f);
    EXPECT_EQ(house->loadsRequested(), loads) << "nothing is asked for once the player says no";
}

// Checks that no consent outcome can hold the player on the start scene: refusal, failure and
// silence all hand over on the same schedule as a yes.
TEST_F(AdsTest, TheStartSceneHandsOverAboutFiveSecondsAfterTheNextSceneIsReadyWhateverTheConsent)
{
    struct Case {
        const char* what;
        int stored;
        const char* infoError;
        const char* press;
    };
    const Case cases[] = {
        {"accepted", 1, "", nullptr},
        {"declined on the form", -1, "", "No Ads"},
        {"consent information fails", -1, "offline", nullptr},
        {"form left unanswered", -1, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseAdSettings s = quickSettings();
        s.consentInfoError = c.infoError;
        start(s, c.stored, R"(, "sceneName": "Intro")");
        if (c.press) {
            ASSERT_TRUE(press(c.press));
        }
        // Already true before any more time is stepped, so the hand-over does not wait for the
        // consent to be settled.
        EXPECT_TRUE(manager->handOverStarted());
        // The switch is pinned between two points: not yet after 4 s, done by 6 s.
        world->stepSeconds(4.0f);
        EXPECT_NE(world->engine().scenes().activeSceneName(), "Intro") << "held while the next scene waits";
        world->stepSeconds(2.0f);
        EXPECT_EQ(world->engine().scenes().activeSceneName(), "Intro");
        EXPECT_EQ(AdManager::Instance(), manager) << "the manager stays across the load";
        EXPECT_EQ(GameObject::find("Ad Consent") != nullptr, std::string(c.what) == "form left unanswered")
            << "an unanswered form stays over the next screen";
    }
}

}  // namespace

namespace {

TEST(HouseAdSettings, TheShippedCreativesAndRatesAreReadAndABrokenFileGivesTheDefaults)
{
    const HouseAdSettings shipped = HouseAdSettings::load(TestWorld::dataPath("ads/house_ads.json"));
    EXPECT_EQ(shipped.creatives.size(), 3u);
    EXPECT_TRUE(shipped.consentRequired);
    EXPECT_FLOAT_EQ(shipped.videoSeconds, 15.0f);
    TestWorld w;
    const std::string broken = (w.dataDir() / "broken.json").string();
    // The temporary stream closes at the end of this statement, so the cut-off text is on disk
    // before load() reads it.
    std::ofstream(broken) << "{\"fillRate\": ";
    const HouseAdSettings fallback = HouseAdSettings::load(broken);
    EXPECT_FLOAT_EQ(fallback.fillRate, 1.0f);
    // The shipped file has three creatives, so an empty list here shows that nothing is carried
    // over from the earlier load.
    EXPECT_TRUE(fallback.creatives.empty());
}

}  // namespace
