// AutoPlayer: the built-in player of `--autoplay`. Like a person it looks at
// the screen and the scene (where the soldiers stand, which widgets show and
// where) and acts only with fingers: taps on HUD widgets and drags on free
// screen space, fed into the input service like any other touch. It starts
// the mission from the briefing, turns the scope on, swipes the view onto a
// soldier it can see, fires when the crosshair rests on him (the head when
// the level asks for head shots), reloads an empty gun and throws a grenade
// when the level wants grenade kills. Everything it decides comes from its
// own seeded generator, so a seed gives the same run every time.
#pragma once

#include "autoplay/menu_player.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/input/input_source.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class Collider;
class GameController;
class InputControl;
class InputService;
class MobleInputController;
class MouseLookSmooth;
class TerroristController;
class Throwables;
class Transform;
class Weapon;

class AutoPlayer : public InputSource {
public:
    explicit AutoPlayer(std::uint64_t seed);

    void feed(InputService& input) override;

    // What it has done so far.
    int taps() const { return taps_; }
    int swipes() const { return swipes_; }

private:
    struct Finger {
        int id = 0;
        bool down = false;
        Vec2 position{0, 0};    // pixels from the bottom-left
        std::int64_t upFrame = -1;  // a tap lets go in this frame
    };
    struct Aim {
        Vec3 point{0, 0, 0};
        bool visible = false;
        bool head = false;
    };

    void play(InputService& input, GameController& gc);
    void handsOff(InputService& input);
    void releaseDueTaps(InputService& input);
    bool tap(InputService& input, Finger& finger, const char* widget, int holdFrames = -1);
    void press(InputService& input, Finger& finger, const Vec2& pixels);
    void lift(InputService& input, Finger& finger);

    bool findParts();
    void refreshSoldiers();
    bool chooseTarget(bool wantHead);
    Aim aimPoint(TerroristController& soldier, bool wantHead) const;
    bool canSee(const Vec3& point, const TerroristController& soldier) const;
    // The soldier the centre of the view rests on, and the zone it hits.
    TerroristController* onCrosshair(std::string& zone) const;
    void swipeToward(InputService& input, const Vec3& point);
    void steerView(InputService& input, const Vec3& wanted);
    // Grenades: the middle of the biggest group, the view that lobs onto it, the throw.
    bool groupCentre(Vec3& centre) const;
    bool lobDirection(const Throwables& throwables, const Vec3& target, Vec3& view) const;
    bool lobGrenade(InputService& input, InputControl& kit);
    Vec2 freeScreenPoint();

    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

    std::mt19937_64 rng_;
    MenuPlayer menus_;  // outside a mission
    Finger look_{0}, fire_{1}, button_{2};
    Ref<MouseLookSmooth> lookController_;
    Ref<MobleInputController> touch_;
    Ref<Transform> eye_;
    std::vector<Ref<TerroristController>> soldiers_;
    mutable std::vector<Collider*> colliders_;  // scratch for a soldier's hit zones
    Ref<TerroristController> target_;
    double soldiersRefreshedAt_ = -1e9;
    double targetChosenAt_ = 0.0;
    double lastSeenAt_ = 0.0;
    double startSeenAt_ = -1.0;
    double nextButtonAt_ = 0.0;   // no other button tap before this
    double nextShotAt_ = 0.0;
    double nextThrowAt_ = 0.0;
    float swipeSpeed_ = 40.0f;    // pixels a frame at most, drawn per target
    float reaction_ = 0.4f;       // seconds before it answers a new sight
    bool jitterSign_ = false;
    int taps_ = 0;
    int swipes_ = 0;
};
