// AutoPlayer: the built-in player of `--autoplay`. It plays as a person
// does, from what the screen shows and what can be heard: the HUD's texts
// and buttons, the soldiers drawn on screen (never one hidden behind a wall),
// and the rough direction of a shot. It acts only with fingers, taps on HUD
// buttons and drags on free screen space fed into the input service like any
// other touch. It learns how far a drag turns the view by watching the
// picture turn, answers a new sight after a human reaction time and aims
// with a human error, so it can miss; its skill (0 to 1, an average player
// at 0.5) sets both. Everything it decides comes from its own seeded
// generator, so a seed gives the same run every time.
#pragma once

#include "autoplay/bomb_runner.h"
#include "autoplay/civilian_eye.h"
#include "autoplay/engagement.h"
#include "autoplay/fingers.h"
#include "autoplay/grenade_thrower.h"
#include "autoplay/hearing.h"
#include "autoplay/hud_reader.h"
#include "autoplay/lock_solver.h"
#include "autoplay/look_hand.h"
#include "autoplay/menu_player.h"
#include "autoplay/pipe_finder.h"
#include "autoplay/player_skill.h"
#include "autoplay/search.h"
#include "autoplay/sight.h"
#include "autoplay/view.h"
#include "platform/core/ref.h"
#include "platform/input/input_source.h"

#include <cstdint>

class WeaponSwitcher;

class AutoPlayer : public InputSource {
public:
    explicit AutoPlayer(std::uint64_t seed, float skill = PlayerTraits::kDefaultSkill);

    void feed(InputService& input) override;

    float skill() const { return skill_; }
    const PlayerTraits& traits() const { return traits_; }
    // What it has done so far.
    int taps() const { return fingers_.taps(); }
    int swipes() const { return look_.swipes(); }
    int shots() const { return shots_; }
    const LookHand& look() const { return look_; }
    const Engagement& engagement() const { return engagement_; }
    const GrenadeThrower& grenades() const { return thrower_; }
    const BombRunner& bombs() const { return bombs_; }

private:
    void handsOff();
    void briefing(double now);
    void paused();
    void play(double now);
    void pressButtons(double now, bool wrongGun, bool idle);
    void setScope(double now, bool wanted);
    void shoot(double now, bool wrongGun);
    void shootPipe(double now, const Vec2& aim, float tolerance);
    int standingInSight() const;
    bool loaded(double now) const;
    bool gunInHandIs(const std::string& name);

    float skill_;
    PlayerTraits traits_;
    Dice dice_;
    Fingers fingers_;
    MenuPlayer menus_;  // outside a mission
    Finger fire_{1}, button_{2};
    HudReader hud_;
    Sight sight_;
    CivilianEye civilians_;  // whom not to hit
    PipeFinder pipe_;        // the hostage rescue's hint and its pipe
    Hearing hearing_;
    LookHand look_;
    Engagement engagement_;
    Search search_;
    GrenadeThrower thrower_;
    LockSolver locks_;  // a lock panel on screen takes the hands
    BombRunner bombs_;  // a level with bombs to set: the walk to them and back
    View view_;
    Ref<WeaponSwitcher> guns_;
    float wideView_ = 0.0f;       // the widest field of view seen: the view without the scope
    double screenSeenAt_ = -1.0;  // when the briefing or pause screen came up
    double nextButtonAt_ = 0.0;   // no other button tap before this
    double nextScopeAt_ = 0.0;
    double nextShotAt_ = 0.0;
    double reloadedAt_ = -1e9;    // the last reload tap
    double flashedAt_ = -1e9;     // the last flash-bang thrown
    double shotAt_ = -1e9;        // the last trigger tap
    double lastTargetAt_ = -1e9;
    float pipeTolerance_ = 0.3f;
    bool holding_ = false;        // a civilian is in the line of fire
    int shots_ = 0;
};
