// The flash-bang from the HUD in the real Gameplay scene: its button is there
// while there is one to throw (the convoy stop keeps one for every try after
// a first failure), a tap or the desktop's F key throws it, and its bang
// whitens the screen and blinds the escorts without hurting them.
#include "gameplay_scenario.h"
#include "hud_probe.h"

#include "mission/progress_store.h"
#include "mission/ui_controller.h"
#include "platform/input/input_service.h"
#include "platform/input/script_player.h"
#include "platform/kit/explosive.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

using namespace hud_probe;

namespace {

struct Stock {
    int stored;      // "Flashbang" in the store
    int failedOnce;  // "isLevel5FailedOnce"
    int onButton;    // what the button shows; 0: no button
    bool byKey;      // thrown with F instead of a tap
};

void PrintTo(const Stock& c, std::ostream* os)
{
    *os << "stored " << c.stored << (c.failedOnce ? ", failed once" : "") << (c.byKey ? ", key F" : "");
}

class FlashBangButton : public ::testing::TestWithParam<Stock> {};

TEST_P(FlashBangButton, ShowsWhileThereIsOneAndThrowingItFlashesTheScreenAndTheEscorts)
{
    const Stock c = GetParam();
    GameplayScenario s(5, [&] {
        PlayerPrefs::SetInt(keys::Flashbang, c.stored);
        PlayerPrefs::SetInt(keys::isLevel5FailedOnce, c.failedOnce);
    });
    s.startMission();
    s.world().stepSeconds(1.5f);  // the escorts are at their posts
    UIController& hud = *UIController::Instance.get();
    if (c.onButton == 0) {
        EXPECT_FALSE(hud.flashbangBtn->activeInHierarchy()) << "nothing to throw, no button";
        return;
    }
    ASSERT_TRUE(hud.flashbangBtn->activeInHierarchy()) << "the flash-bang button never came up";
    EXPECT_EQ(hud.flashbangCountText->text, std::to_string(c.onButton));

    const auto escorts = s.liveSoldiers();
    ASSERT_FALSE(escorts.empty());
    s.aimAt(escorts.front()->transform().position() + Vec3(0, 6, 0));
    ScriptPlayer script;
    const std::string hand = c.byKey ? "\"key\": \"F\", \"down\": true}, {" + at(3) + ", \"key\": \"F\", \"down\": false"
                                     : std::string("\"press\": \"FlashBang\"");
    ASSERT_TRUE(script.loadJson("[{" + at(1) + ", " + hand + "}]")) << script.error();
    script.start(*s.world().engine().service<InputService>());
    s.world().step(4);
    EXPECT_EQ(s.gc().flashCount, c.onButton - 1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Flashbang), c.onButton - 1);
    EXPECT_TRUE(Globals::isFlashSelected);
    EXPECT_EQ(findObjectsOfType<Explosive>().size(), 1u) << "one flash-bang in the air";

    GameObject& flashScreen = *s.gc().falseEffectObj;
    ASSERT_TRUE(s.world().stepUntil([&] { return flashScreen.activeSelf(); }, 60 * 3)) << "no white-out";
    for (const TerroristController* escort : s.liveSoldiers()) {
        EXPECT_TRUE(escort->isFlashed) << escort->gameObject().name;
        EXPECT_EQ(escort->Health, escort->totalhealth) << escort->gameObject().name;
    }
    s.world().stepSeconds(1.0f);  // the throw is over
    EXPECT_EQ(hud.flashbangBtn->activeInHierarchy(), c.onButton > 1) << "the button stays only while one is left";
}

INSTANTIATE_TEST_SUITE_P(Level5, FlashBangButton,
                         ::testing::Values(Stock{2, 0, 2, false}, Stock{2, 0, 2, true}, Stock{0, 1, 1, false},
                                           Stock{0, 0, 0, false}),
                         [](const auto& p) {
                             const Stock& c = p.param;
                             return "Stored" + std::to_string(c.stored) + (c.failedOnce ? "_FailedOnce" : "") +
                                    (c.byKey ? "_KeyF" : "");
                         });

}  // namespace
