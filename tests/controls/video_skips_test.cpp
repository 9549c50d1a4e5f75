// The keypad, computer and laser-wire "watch video" skips go through the real
// ad manager when it is there: the lock opens only once the house video has
// played to its end, never when it was closed early or none was ready.
#include "lock_panel_world.h"

#include "controls/code_panel.h"
#include "controls/computer_hack.h"
#include "controls/laser_hack.h"
#include "menus/ad_manager.h"
#include "menus/ads_manager.h"
#include "platform/ads/house_ads.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Skip {
    const char* templateName;
    Event<bool>* result;
    const char* overrides;
    const char* videoButton;
};

const Skip kSkips[] = {
    {"lock_keypad", &CodePanel::OnCodeOverCallBack, R"("CodePanel": {"mainCode": "4071"})", "Keypad Video"},
    {"lock_computer", &ComputerHack::OnSystemHackCallBack, "", "Computer Video"},
    {"lock_laser", &LaserHack::OnLaserHackCallBack, "", "Laser Video"},
};

// The panel's scene with the persistent manager (consent given) and the facade in it.
void addManager(LockPanelWorld& lock, float fillRate)
{
    HouseAdSettings s;
    s.loadSeconds = 0.5f;
    s.closeAfterSeconds = 3.0f;
    s.videoSeconds = 10.0f;
    s.fillRate = fillRate;
    AdService::install(std::make_unique<HouseAdService>(s));
    PlayerPrefs::SetInt("AdConsent", 1);
    GameObject* o = lock.world().create("Ad Manager");
    auto* manager = o->addComponent<AdManager>();
    manager->UseRewardedVideo = true;
    manager->RewardedAdIDHigh = "r-high";
    manager->RewardedAdIDMedium = "r-medium";
    manager->RewardedAdIDLow = "r-low";
    o->addComponent<AdsManager>();
    lock.world().stepSeconds(6.0f);  // the service is up and a video is ready
}

TEST(VideoSkips, EachLockOpensOnlyAfterTheRealManagersVideoPlayedToItsEnd)
{
    struct Case {
        const char* what;
        float fill;
        float closeAt;  // after the show; the video runs 10 s
        bool opens;
    };
    const Case cases[] = {
        {"watched to the end", 1.0f, 10.5f, true},
        {"closed early", 1.0f, 4.0f, false},
        {"no video ready", 0.0f, 10.5f, false},
    };
    for (const Skip& skip : kSkips)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(skip.templateName) + ": " + c.what);
            std::optional<LockPanelWorld> lock;
            lock.emplace(skip.templateName, *skip.result, skip.overrides, TestWorld::Options{}, false);
            addManager(*lock, c.fill);
            ASSERT_TRUE(AdManager::Instance());
            ASSERT_TRUE(lock->tap(skip.videoButton));
            EXPECT_EQ(GameObject::find("House Video") != nullptr, c.fill > 0);
            lock->world().stepSeconds(c.closeAt);
            if (GameObject::find("Close Ad")) {
                ASSERT_TRUE(lock->tap("Close Ad"));
            }
            lock->world().stepSeconds(7.0f);  // the lock's own ending plays out
            EXPECT_EQ(lock->results(), c.opens ? std::vector<bool>{true} : std::vector<bool>{});
            if (!c.opens) {
                EXPECT_TRUE(lock->panel().activeSelf());
            }
        }
    AdService::install(nullptr);
}

}  // namespace
