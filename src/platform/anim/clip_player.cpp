/*
 * Plays one clip at a time on the object's transforms, with at most one outgoing clip fading away
 * beneath it. Every way of starting goes through start, which looks up and binds the clip and
 * resets the clock; update then advances time, collects events, writes the pose and sends the
 * events last. A clip that ends or is stopped stays as the current one with finished_ set, so its
 * name and time can still be read while update does nothing.
 */
#include "platform/anim/clip_player.h"

#include "platform/anim/animation_events.h"
#include "platform/anim/animation_library.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"

#include <algorithm>
#include <cmath>

namespace {
// currentClip returns a reference, so the "no clip" answer needs a string that outlives the call.
const std::string kNone;
}

// With playAutomatically the clip restarts from 0 on each enable; without it, a clip interrupted
// by a disable carries on from its old time.
void ClipPlayer::OnEnable()
{
    joinAnimationService();
    if (playAutomatically && !clip.empty()) Play();
}

void ClipPlayer::OnDisable() { leaveAnimationService(); }
void ClipPlayer::OnDestroy() { leaveAnimationService(); }

// Unknown names are not cached, so each request asks the library again, but the warning appears
// once per name. seen_ also keeps found clips alive, which the rig needs because it recognises a
// bound clip by its address.
std::shared_ptr<const AnimationClip> ClipPlayer::find(std::string_view clipName)
{
    for (const auto& c : seen_)
        if (c->name == clipName) return c;
    auto c = AnimationLibrary::clip(clipName);
    if (!c) {
        if (warned_.insert(std::string(clipName)).second)
            Log::warning("ClipPlayer on \"", gameObject().name, "\": unknown clip \"", clipName, "\"");
        return nullptr;
    }
    seen_.push_back(c);
    return c;
}

void ClipPlayer::start(std::string_view clipName, float fade)
{
    auto c = find(clipName);
    // An unknown clip changes nothing: whatever was playing goes on.
    if (!c) return;
    if (!rig_.root()) rig_.setRoot(&transform());
    rig_.bind(*c);
    // A fade needs something to fade from, so the first clip starts at full strength even through
    // CrossFade. Starting another fade midway replaces the older outgoing clip.
    if (fade > 0.0f && current_.clip) {
        previous_ = current_;
        fadeDuration_ = fade;
        fadeElapsed_ = 0;
    } else {
        previous_ = {};
        fadeDuration_ = fadeElapsed_ = 0;
    }
    current_.clip = std::move(c);
    current_.time = 0;
    current_.loop = loop || current_.clip->loop;
    finished_ = false;
    justStarted_ = true;
}

void ClipPlayer::Play() { start(clip, 0.0f); }
void ClipPlayer::Play(std::string_view clipName) { start(clipName, 0.0f); }
void ClipPlayer::CrossFade(std::string_view clipName, float duration) { start(clipName, duration); }

void ClipPlayer::Stop()
{
    finished_ = true;
    previous_ = {};
}

bool ClipPlayer::IsPlaying(std::string_view clipName) const { return isPlaying() && current_.clip->name == clipName; }

const std::string& ClipPlayer::currentClip() const { return current_.clip ? current_.clip->name : kNone; }

// Time isn't wrapped for loops: 2.5 s into a 1 s looping clip gives 2.5.
float ClipPlayer::normalizedTime() const
{
    return current_.clip ? static_cast<float>(current_.time / current_.clip->length) : 0.0f;
}

void ClipPlayer::advanceAnimation(float scaledDelta, float unscaledDelta) { update(unscaledTime ? unscaledDelta : scaledDelta); }

void ClipPlayer::update(float dt)
{
    if (!isPlaying()) return;
    const AnimationClip& c = *current_.clip;
    const double prev = current_.time;
    const bool includeStart = justStarted_;
    justStarted_ = false;
    current_.time += static_cast<double>(dt) * speed;
    if (previous_.clip) {
        previous_.time += static_cast<double>(dt) * speed;
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_) previous_ = {};
    }
    events_.clear();
    if (current_.time > prev) animation_events::collect(c, prev, current_.time, includeStart, current_.loop, events_);

    rig_.beginPose();
    PoseRig::Sample from;
    float fade = 1.0f;
    if (previous_.clip) {
        from = rig_.sample(*previous_.clip, previous_.clip->clipTime(previous_.time, previous_.loop));
        // fadeDuration_ is above 0 here, since start sets previous_ only for a positive fade. At
        // 0.1 s of a 0.4 s fade the new clip has a share of 0.25.
        fade = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
    }
    rig_.blendLayer(from, rig_.sample(c, c.clipTime(current_.time, current_.loop)), fade, 1.0f);
    rig_.apply(false);

    // Set after the pose is applied, so the end of the clip is shown, and before the events, so an
    // operation that calls Play isn't marked finished again.
    if (!current_.loop && current_.time >= c.length) finished_ = true;

    // Hold the clip: an operation may play another one.
    const auto playing = current_.clip;
    // The "op:" prefix keeps operation names apart from clip names, which share warned_.
    for (const AnimationEvent* e : events_)
        if (animation_events::send(gameObject(), e->operation, e->argument) == 0 &&
            warned_.insert("op:" + e->operation).second)
            Log::warning("ClipPlayer on \"", gameObject().name, "\": no component has the operation \"", e->operation,
                         "\" of clip \"", playing->name, "\"");
}

LONGSHOT_COMPONENT(ClipPlayer)
{
    r.field("clip", &ClipPlayer::clip);
    r.field("loop", &ClipPlayer::loop);
    r.field("playAutomatically", &ClipPlayer::playAutomatically);
    r.field("speed", &ClipPlayer::speed);
    r.field("unscaledTime", &ClipPlayer::unscaledTime);
    r.op("Play", &ClipPlayer::playDefault);
    r.op("PlayClip", &ClipPlayer::playNamed);
    r.op("Stop", &ClipPlayer::Stop);
}
