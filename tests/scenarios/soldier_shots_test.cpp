// Alerted soldiers of the real Gameplay scene firing at the player: every
// shot shows the soldier's muzzle flash for a tenth of a second.
#include "gameplay_scenario.h"
#include "hud_probe.h"

#include <gtest/gtest.h>

#include <map>

using namespace hud_probe;

namespace {

TEST(SoldierShots, EveryShotOfAnAlertedGuardFlashesAtHisMuzzleForATenthOfASecond)
{
    GameplayScenario s(1);
    s.startMission();
    s.world().stepSeconds(2.0f);  // the guards take their posts
    struct Guard {
        const TerroristController* soldier;
        const GameObject* flash;
        int burst;
    };
    std::vector<Guard> guards;
    for (const TerroristController* soldier : s.liveSoldiers()) {
        const GameObject* flash = descendant(soldier->gameObject(), "MuzzleFlash");
        ASSERT_TRUE(flash) << soldier->gameObject().name << " has no muzzle flash";
        EXPECT_FALSE(flash->activeSelf());
        guards.push_back({soldier, flash, soldier->FireBurst});
    }
    // One shot into the sky alerts every guard.
    s.aimAt(s.eye().position() + Vec3(0, 50, 10));
    s.input().fireHold = true;
    s.world().stepSeconds(1.0f);
    s.input().fireHold = false;

    int shots = 0;
    std::map<const GameObject*, int> lit;  // frames each flash has been showing
    for (int frame = 0; frame < 60 * 12 && shots < 4; ++frame) {
        s.world().step();
        for (Guard& g : guards) {
            int& run = lit[g.flash];
            run = g.flash->activeSelf() ? run + 1 : 0;
            if (g.soldier->FireBurst < g.burst) {
                ++shots;
                EXPECT_EQ(run, 1) << g.soldier->gameObject().name << " fired without a new flash";
            }
            EXPECT_LE(run, 7) << g.soldier->gameObject().name << "'s flash outlived its tenth of a second";
            g.burst = g.soldier->FireBurst;
        }
    }
    EXPECT_GE(shots, 4) << "the alerted guards hardly fired";
}

}  // namespace
