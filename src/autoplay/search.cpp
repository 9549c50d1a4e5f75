#include "autoplay/search.h"

#include "autoplay/look_hand.h"
#include "autoplay/player_skill.h"

#include <algorithm>
#include <cmath>

namespace {
// One round of stops, yaw off the centre as a share of the round's width.
constexpr float kStops[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, -0.5f, -1.0f, -0.5f};
constexpr int kStopCount = static_cast<int>(sizeof(kStops) / sizeof(kStops[0]));
// Heights of the rounds: a little below the horizon, where people stand.
constexpr float kPitches[] = {-8.0f, -3.0f, -14.0f};
constexpr double kSoundIsNews = 4.0;     // seconds a sound is worth turning to
constexpr double kListenFor = 1.5;       // seconds spent looking that way
constexpr double kGiveUpStop = 3.0;      // a stop the view cannot reach is passed over
}  // namespace

void Search::spotted(const Vec2& angles)
{
    centre_ = {angles.x, 0.0f};
    started_ = true;
    stop_ = 0;
    rounds_ = 0;
    holding_ = false;
}

void Search::nextStop()
{
    holding_ = false;
    if (++stop_ >= kStopCount) {
        stop_ = 0;
        ++rounds_;
    }
}

Vec2 Search::where(const View& view, const Hearing& hearing, const LookHand& hand, double now)
{
    if (!started_) {
        started_ = true;
        centre_ = {view.yaw, 0.0f};
    }
    // A new sound: turn that way and look a while.
    const HeardSound& sound = hearing.latest();
    if (sound.at > soundHandled_ && now - sound.at < kSoundIsNews) {
        soundHandled_ = sound.at;
        listenUntil_ = now + kListenFor;
        goal_ = {sound.yaw, kPitches[rounds_ % 3]};
    }
    if (now < listenUntil_) return goal_;

    // The sweep: 60 degrees either side at first, wider every second round, all round at last.
    const float width = rounds_ < 2 ? 60.0f : rounds_ < 4 ? 120.0f : 180.0f;
    const Vec2 stop{centre_.x + kStops[stop_] * width, kPitches[rounds_ % 3]};
    if (stop != goal_) stopSince_ = now;
    goal_ = stop;
    if (!holding_ && hand.restsOn(view, goal_, kTolerance)) {
        holding_ = true;
        holdUntil_ = now + dice_.uniform(0.35f, 0.8f);
    }
    if ((holding_ && now >= holdUntil_) || now - stopSince_ > kGiveUpStop) nextStop();
    return goal_;
}
