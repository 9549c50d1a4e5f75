// Pictures of the levels with a lock, for a person to look at: the place as
// the player first sees it from the firing point, and the lock's panel over
// it once the first wave is down. Through offscreen GL, into
// <build>/render_out (or $LONGSHOT_RENDER_OUT); skipped without GL.
#include "gameplay_scenario.h"

#include "characters/terrorist_controller.h"
#include "controls/computer_hack.h"
#include "controls/lock_panel_trigger.h"
#include "mission/game_controller.h"
#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/runtime/run_report.h"

#include "offscreen_shots.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

std::string fileName(const std::string& place)
{
    std::string name;
    for (char c : place) name += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

class LockLevelScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(LockLevelScreenshot, ThePlaceAndItsLockPanel)
{
    const std::string place = GetParam();
    const int number = GameplayScenario::levelNumberOf(place);
    ASSERT_GT(number, 0);
    OffscreenShots shots(1280, 720, "");
    if (!shots.available()) GTEST_SKIP() << "no offscreen GL context";
    ASSERT_TRUE(GameplayScenario::loadForShots(shots, number));
    GameController& gc = *GameController::Instance.get();
    gc.startMissionOnClick();
    shots.seconds(1.5f);
    EXPECT_TRUE(shots.save("level_" + fileName(place)));

    // The first wave falls where it stands; the lock comes up on the player.
    for (TerroristController* s : findObjectsOfType<TerroristController>()) {
        if (!s->gameObject().activeInHierarchy() || s->dead) continue;
        DamageArgs hit;
        hit.damage = 500.0f;
        hit.isPlayer = true;
        hit.gunNumber = 3;
        s->damageHit(hit);
    }
    shots.seconds(2.5f);
    const Transform* lock = gc.currentLevel->transform().find("Door Lock");
    ASSERT_TRUE(lock);
    const LockPanelTrigger* trigger = lock->gameObject().getComponent<LockPanelTrigger>();
    ASSERT_TRUE(trigger && trigger->panel.get());
    EXPECT_TRUE(trigger->panel->activeInHierarchy());
    // The computer's first-time tip read and put away: the columns themselves.
    if (ComputerHack* computer = trigger->panel->getComponent<ComputerHack>()) {
        computer->CloseTip();
        shots.step(2);
    }
    EXPECT_TRUE(shots.save("level_" + fileName(place) + "_lock"));
    RunReport::reset();
    Globals::reset();
}

INSTANTIATE_TEST_SUITE_P(LockLevels, LockLevelScreenshot, ::testing::Values("Bunker door", "Server room", "Vault"),
                         [](const auto& p) {
                             std::string name;
                             for (const char* c = p.param; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
