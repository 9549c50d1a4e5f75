// A Gameplay mission played through scripted input: touches, widget presses
// and keys go in through the input service as `--script` plays them, so the
// touch controls, the HUD and the kit see what a player's hands would do.
#pragma once

#include "gameplay_scenario.h"

#include "platform/input/script_player.h"

#include <initializer_list>
#include <string>
#include <utility>

class InputService;
class MobleInputController;
class MouseLookSmooth;

// A script event that plays in the given frame (counted from the script's start).
std::string at(int frame);
// Finger down at (x, y), then a move of dx (normalised) every frame for `frames` frames,
// then endAction ("up", "cancel") in the next frame, or nothing (the finger stays down).
std::string dragScript(float x, float y, float dx, int frames, const char* endAction);

class TouchMission : public GameplayScenario {
public:
    // stored: store values written before the scene loads ("Sensitivity" as a float, the rest as ints).
    explicit TouchMission(int level, std::initializer_list<std::pair<const char*, float>> stored = {});

    void play(const std::string& json);
    InputService& inputService();
    MouseLookSmooth& look();
    MobleInputController& touch();
    // Turns the view so that the kit's grenade, thrown now, is closest to target when its fuse runs out.
    void lobAt(const Vec3& target);

private:
    ScriptPlayer script_;
};
