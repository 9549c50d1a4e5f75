// The executable with ads allowed: a player who said yes on the consent form
// meets the app-open ad, the menu's interstitials and its banner, and the
// built-in player still gets through the menus (closing each ad once its
// close button shows) and wins mission 1.
#include "longshot_run.h"
#include "test_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(AdsLaunch, WithAdsAllowedTheAutoplayerClosesTheAdsAndStillWinsMissionOne)
{
    TestWorld w;
    const auto script = w.dataDir() / "allow.json";
    std::ofstream(script) << R"([{"t": 0.4, "press": "Allow Ads"}])";
    const LongshotRun first = runLongshot("--headless --scene Start --seconds 2 --script " + script.string(), w.dataDir());
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.report["store"]["AdConsent"], 1);

    const LongshotRun run = runLongshot("--headless --autoplay --seed 2", w.dataDir());
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.report["scene"], "Gameplay");
    EXPECT_EQ(run.report["result"], "complete") << run.report.dump();
    std::ifstream in(w.dataDir() / "log.txt");
    std::stringstream log;
    log << in.rdbuf();
    const std::string text = log.str();
    EXPECT_NE(text.find("Interstitial opened"), std::string::npos) << "the menu showed its interstitials";
    EXPECT_NE(text.find("Autoplayer: taps Close Ad"), std::string::npos);
    EXPECT_NE(text.find("Banner view loaded"), std::string::npos);
}

}  // namespace
