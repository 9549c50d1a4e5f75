// The built-in player at each lock panel: watching it and tapping its
// buttons with a player's pace and timing, it opens the lock without the
// skips and without spending its mistakes, for a beginner as for the average
// player, over several seeds.
#include "autoplay_scene.h"

#include "autoplay/fingers.h"
#include "autoplay/lock_solver.h"
#include "autoplay/player_skill.h"
#include "controls/code_panel.h"
#include "controls/computer_hack.h"
#include "controls/laser_hack.h"
#include "mission/progress_store.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One lock panel to open. `result` points at the panel class's static event, so the same loop can
// listen to three unrelated classes; `withinSeconds` is game time, counted in frames below.
struct SolveCase {
    const char* panelTemplate;
    Event<bool>* result;
    float withinSeconds;
};

// What one attempt needs, made anew for each panel, skill and seed so that nothing learnt or
// rolled in one run carries over into the next.
struct Player {
    LockSolver solver;
    Fingers fingers;
    Finger finger{2};
    Dice dice;
    PlayerTraits traits;
    int taps = 0;
    Player(std::uint64_t seed, float skill) : dice(seed), traits(PlayerTraits::forSkill(skill)) {}
};

TEST(LockSolverTest, EveryPanelIsOpenedThroughItsButtons)
{
    const SolveCase cases[] = {
        {"lock_keypad", &CodePanel::OnCodeOverCallBack, 20.0f},
        {"lock_computer", &ComputerHack::OnSystemHackCallBack, 60.0f},
        {"lock_laser", &LaserHack::OnLaserHackCallBack, 120.0f},
    };
    for (const SolveCase& c : cases) {
        for (float skill : {0.5f, 0.0f, 1.0f}) {
            for (std::uint64_t seed = 1; seed <= 5; ++seed) {
                SCOPED_TRACE(std::string(c.panelTemplate) + " skill " + std::to_string(skill) + " seed " +
                             std::to_string(seed));
                // The world and the player's dice share the seed, so the combination named in the
                // trace is enough to replay a failing run.
                TestWorld w({.fileStore = false, .seed = seed});
                std::vector<bool> results;
                // The event is static and outlives each world, so listeners left from before are
                // dropped before this run adds its own.
                c.result->clear();
                c.result->subscribe(nullptr, [&](bool ok) { results.push_back(ok); });
                PlayerPrefs::SetInt(keys::Cash, 5000);  // it could pay, but a player keeps his cash
                ASSERT_TRUE(w.loadSceneJson(R"({"objects": [{"name": "Ads", "components": [{"type": "NullAdRequests"}]},
                    {"name": "Lock", "template": ")" + std::string(c.panelTemplate) + "\"}]}"));
                GameObject* panel = GameObject::find("Lock");
                ASSERT_TRUE(panel);

                Player player(seed, skill);
                EachFrame feeder;
                feeder.call = [&](InputService& input) {
                    // The fingers get this frame's input first, because the solver works through
                    // them in the same frame.
                    player.fingers.begin(input);
                    const double now = Time::timeAsDouble();
                    if (player.solver.sees(now)) player.solver.play(now, player.fingers, player.finger, player.dice, player.traits);
                };
                InputService* input = w.engine().service<InputService>();
                input->addSource(&feeder);
                // Sixty frames make a second: the keypad's 20 s are 1200 frames, the laser's 120 s
                // are 7200.
                const int frames = static_cast<int>(c.withinSeconds * 60.0f);
                const bool opened = w.stepUntil([&] { return !results.empty(); }, frames);
                // The world was declared first and so is destroyed last; a feeder left in its
                // input service would by then point at a dead local and a dead player.
                input->removeSource(&feeder);
                // The listener holds `results` by reference, and the static event would keep it
                // after the vector is gone.
                c.result->clear();

                EXPECT_TRUE(opened) << "within " << c.withinSeconds << " s";
                // When opened, the list must be exactly one `true`: a reported failure or a second
                // report breaks it. On a timeout an empty list is expected, so only the check
                // above complains.
                EXPECT_EQ(results, std::vector<bool>(opened ? 1 : 0, true));
                EXPECT_EQ(PlayerPrefs::GetInt(keys::Cash), 5000) << "no skip used";
                // The panel has just one of these components; for the other panels the lookup
                // gives null and the check is skipped.
                if (LaserHack* laser = panel->getComponent<LaserHack>()) {
                    EXPECT_EQ(laser->Chance_int, 2) << "no wrong cut";
                    EXPECT_EQ(laser->WireCount, 5) << "every wire cut";
                }
                if (CodePanel* keypad = panel->getComponent<CodePanel>()) {
                    EXPECT_GE(keypad->N, 2) << "at most one wrong code";
                }
            }
        }
    }
}

}  // namespace
