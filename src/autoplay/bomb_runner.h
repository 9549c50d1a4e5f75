// How the player sets bombs on a level that asks for them (the task panel's
// bomb row): he looks for the red markers drawn over the bomb spots and the
// green ones over bombs lying about, walks to the nearest on the walk stick,
// stopping to fight whoever shows, and either holds HOLD TO PLANT until the
// bar is full or, once a picked-up bomb has put PLANT BOMB on the HUD, walks
// to the blue marker of the plant zone and presses the button when it stops
// looking greyed out. Then he backs away along the way he came while the HUD
// counts the bomb down, far enough that the blast cannot reach him, and waits
// there for it before going for the next marker. All he knows is what is
// drawn: a marker is remembered where it was seen, and forgotten when its
// place shows empty.
#pragma once

#include "autoplay/player_skill.h"
#include "autoplay/stick_walker.h"
#include "autoplay/view.h"
#include "platform/core/ref.h"

#include <vector>

class GameObject;
class Graphic;
class Text;

class BombRunner {
public:
    BombRunner(Dice& dice, const PlayerTraits& traits);

    // Once a frame, before deciding: the bomb HUD and the markers on screen.
    void see(const View& view, double now);
    // This frame's walking and planting; `fighting`: a soldier in sight is being dealt with.
    void play(const View& view, bool fighting, Fingers& fingers, double now);
    // Hands off the screen.
    void letGo(Fingers& fingers);

    // A bomb to set, or one ticking: the level is played this way.
    bool active() const { return active_; }
    // Where the view should turn when nobody is being shot at (false: look around).
    bool wantsLook() const { return looking_; }
    Vec2 lookAngles() const { return lookAngles_; }
    // A thumb is on the plant button: the other stays off the trigger.
    bool planting() const { return plantThumb_.down; }
    int planted() const { return planted_; }

    // Metres from a set bomb where its blast no longer reaches (20) with room to spare.
    static constexpr float kSafeDistance = 27.0f;

private:
    // What a marker stands over: a spot to hold to plant on, a bomb to pick
    // up, or the zone a picked-up bomb is set in.
    enum class Kind { Spot, Pickup, Zone };
    struct Mark {
        Ref<GameObject> drawn;
        Kind kind = Kind::Spot;
        Vec3 at{0, 0, 0};
        bool known = false;  // seen at least once
    };
    enum class Step { Looking, Walking, Planting, Pressing, Clearing, Waiting };

    void readHud(double now);
    void gatherMarks(double now);
    void watchMarks(const View& view);
    // The nearest known marker of what there is to do: the plant zone while a
    // bomb is in hand, otherwise a spot or a bomb to pick up.
    const Mark* nearestKnown(const Vec3& from, bool bombInHand) const;
    void forgetNearest(const Vec3& at);
    void bombSet(const View& view, double now);
    void setStep(Step step, double now);
    void walkTo(const View& view, const Vec3& to, Fingers& fingers, double now);

    Dice& dice_;
    const PlayerTraits& traits_;
    StickWalker walker_;
    Finger plantThumb_{4};
    // The HUD's bomb widgets, found once they show.
    Ref<GameObject> hud_, bombRow_, bombProgress_, holdButton_, countdown_, plantButton_;
    Ref<Text> bombCount_;        // the bomb row's "1/2"
    Ref<Graphic> plantLook_;     // how PLANT BOMB is drawn: greyed out until it can be pressed
    bool active_ = false, buttonShown_ = false, barShown_ = false, ticking_ = false;
    bool plantShown_ = false, plantPressable_ = false;
    std::vector<Mark> marks_;
    double gatheredAt_ = -1e9, resolvedAt_ = -1e9;
    Step step_ = Step::Looking;
    double actAt_ = 0.0;  // the step in hand starts after the player's reaction
    bool looking_ = false;
    Vec2 lookAngles_{0, 0};
    bool started_ = false;
    Vec3 cameFrom_{0, 0, 0};  // where the mission started: the way back is the way clear
    Vec3 bombAt_{0, 0, 0};    // where the last bomb was set
    Vec3 clearTo_{0, 0, 0};
    double settleUntil_ = -1e9;
    double pressedAt_ = -1e9;  // PLANT BOMB last pressed
    double fightSince_ = -1.0;  // shooting at whoever shows since (-1: nobody in sight)
    double sidestepUntil_ = -1e9;
    float sidestepSign_ = 1.0f;
    int planted_ = 0;
};
