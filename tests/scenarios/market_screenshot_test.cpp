// A picture of the Market for a person to look at: the square as the player
// first sees it from the balcony, soldiers walking among the shoppers and
// the crowd extras standing by. Through offscreen GL, into
// <build>/render_out (or $LONGSHOT_RENDER_OUT); skipped without GL.
#include "gameplay_scenario.h"

#include "mission/game_controller.h"
#include "mission/progress_store.h"
#include "platform/runtime/run_report.h"

#include "offscreen_shots.h"

#include <gtest/gtest.h>

namespace {

TEST(MarketScreenshot, TheSquareWithItsCrowd)
{
    const int number = GameplayScenario::levelNumberOf("Market");
    ASSERT_GT(number, 0);
    OffscreenShots shots(1280, 720, "");
    if (!shots.available()) GTEST_SKIP() << "no offscreen GL context";
    ASSERT_TRUE(GameplayScenario::loadForShots(shots, number));
    GameController::Instance.get()->startMissionOnClick();
    // The shoppers a few paces into their rounds.
    shots.seconds(2.0f);
    EXPECT_TRUE(shots.save("level_market"));
    RunReport::reset();
    Globals::reset();
}

}  // namespace
