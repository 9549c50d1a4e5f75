// A tiny scene for the built-in player's senses and hands, written in code:
// flat ground, the player's eye (camera and look controller) on a rig with
// its input state, the touch controls that turn drags into look, and
// whatever walls and soldiers (from the soldier template) a test puts in.
#pragma once

#include "test_world.h"

#include "autoplay/view.h"
#include "platform/input/input_source.h"

#include <functional>
#include <string>
#include <vector>

class TerroristController;

struct WallBox {
    std::string name = "Wall";
    Vec3 centre{0, 1.5f, 10};
    Vec3 size{8, 3, 0.4f};
};

struct SoldierSpot {
    std::string name = "S1";
    Vec3 feet{0, 0, 20};
    Vec3 rotation{0, 180, 0};
};

struct TinyScene {
    std::vector<WallBox> walls;
    std::vector<SoldierSpot> soldiers;
    float lookSensitivity = 4.0f;  // the look controller's own speed
    float storedSensitivity = 0.5f;  // the touch controls' setting in the store
};

// Runs a callback at the start of every frame, where the player's fingers act.
class EachFrame : public InputSource {
public:
    std::function<void(InputService&)> call;
    void feed(InputService& input) override
    {
        if (call) call(input);
    }
};

class AutoplayScene {
public:
    explicit AutoplayScene(const TinyScene& scene, std::uint64_t seed = 1);
    ~AutoplayScene();

    TestWorld& world() { return world_; }
    bool loaded() const { return loaded_; }
    TerroristController* soldier(const std::string& name) const;
    GameObject* object(const std::string& name) const;
    // Degrees the view turns for one pixel of drag, from the settings (what the player must find out).
    float trueDegreesPerPixel() const;
    View view() const { return View::current(); }
    // Runs `perFrame` as the frame's input, for up to maxFrames or until it returns true.
    bool play(const std::function<bool(InputService&)>& perFrame, int maxFrames);

private:
    TestWorld world_;
    EachFrame feeder_;
    TinyScene scene_;
    bool loaded_ = false;
};
