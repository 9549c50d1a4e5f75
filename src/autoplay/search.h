// Looking around when nobody is in sight, as a person does: first toward
// the last sound heard, otherwise sweeping the ground ahead from side to
// side at a few heights, a little wider each time round, pausing at each
// stop to look. The sweep is centred on where soldiers were last seen (at
// first on the way the player faces when the mission starts).
#pragma once

#include "autoplay/hearing.h"
#include "autoplay/view.h"

class Dice;
class LookHand;

class Search {
public:
    explicit Search(Dice& dice) : dice_(dice) {}

    // Where to look this frame.
    Vec2 where(const View& view, const Hearing& hearing, const LookHand& hand, double now);
    // Somebody is in sight there: the next sweep centres on him.
    void spotted(const Vec2& angles);
    static constexpr float kTolerance = 2.0f;  // degrees: a stop is reached this close

private:
    void nextStop();

    Dice& dice_;
    bool started_ = false;
    Vec2 centre_{0, 0};
    Vec2 goal_{0, 0};
    int stop_ = 0;
    int rounds_ = 0;
    bool holding_ = false;
    double holdUntil_ = 0.0;
    double stopSince_ = 0.0;
    double soundHandled_ = -1e9;
    double listenUntil_ = -1e9;
};
