// A mission of the real Gameplay scene played headless through the engine
// loop: the test stands in for the player's hands. It turns the eye camera,
// and either sets the kit's fire, zoom and weapon inputs itself or presses
// the HUD's buttons as a finger would (press, tapFireAt).
#pragma once

#include "test_world.h"

#include "characters/terrorist_controller.h"
#include "mission/game_controller.h"
#include "mission/level_controller.h"
#include "platform/kit/input_control.h"
#include "platform/kit/player_body.h"
#include "platform/input/script_player.h"

#include <functional>
#include <string>
#include <vector>

class OffscreenShots;

class GameplayScenario {
public:
    explicit GameplayScenario(int level, std::uint64_t seed = 1);
    // beforeLoad runs once the store is open, before the scene loads (stored stock, settings).
    GameplayScenario(int level, const std::function<void()>& beforeLoad, std::uint64_t seed = 1);
    ~GameplayScenario();

    // The number of the level whose place is `place` ("Bridge" for "Level8 Bridge"), read from the
    // shipped Gameplay scene; 0 when no level is there. Tests of one level name its place, not its number.
    static int levelNumberOf(const std::string& place);
    // Loads the Gameplay scene at this level into an offscreen world for pictures, fresh run state
    // and all, and steps it past its first frames; false when the scene does not load.
    static bool loadForShots(OffscreenShots& shots, int level);

    TestWorld& world() { return w_; }
    GameController& gc() { return *GameController::Instance.get(); }
    LevelController& level() { return *gc().currentLevel.get(); }
    InputControl& input();
    Transform& eye();

    void startMission();  // the briefing's start button
    std::vector<TerroristController*> liveSoldiers() const;
    // The world centre of a soldier's hit zone ("Head", "Body" or "Legs").
    static Vec3 zoneCentre(TerroristController& soldier, const std::string& zone);
    // Turns the view at a point and holds it there for this frame.
    void aimAt(const Vec3& point);
    // Aims at each live soldier's zone and fires until it falls or maxSeconds pass (or maxKills
    // fell); kills counted.
    int shootSoldiers(const std::string& zone, float maxSeconds, int maxKills = -1);
    void selectWeapon(int number);  // kit weapon number
    bool ended() const;

    // A finger on a HUD widget, by object name: down next frame, up the frame
    // after (or holdSeconds later), once the last press is up.
    void press(const std::string& widget, float holdSeconds = -1.0f);
    // Holds the aim on aimPoint() and taps FIRE as fast as the button allows
    // until done() or maxSeconds of unscaled time pass; done() at the end.
    bool tapFireAt(const std::function<Vec3()>& aimPoint, const std::function<bool()>& done, float maxSeconds);
    // Taps FIRE at the soldier's zone until it falls or stop() holds.
    bool tapFireAtSoldier(TerroristController& soldier, const std::string& zone, float maxSeconds,
                          const std::function<bool()>& stop = nullptr);
    GameObject& hudRoot();  // the HUD canvas the bullet camera hides

private:
    TestWorld w_;
    ScriptPlayer finger_;
};
