/*
 * Maps clip tracks onto child transforms and mixes several clips into one pose. Each pair of
 * transform and property has one channel, shared by the clips that animate it, which holds the
 * rest value, the pose being built and some marks. A frame runs beginPose, then blendLayer for
 * each layer from the bottom up, then apply; until apply, nothing touches the transforms. Binding
 * a clip stores a channel index for each track, so paths are searched once per clip and root.
 */
#include "platform/anim/pose_rig.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <set>
#include <string>

namespace {

Vec3 mix(const Vec3& a, const Vec3& b, float t) { return a * (1.0f - t) + b * t; }

// The ends return the input itself, free of rounding from slerp, so write can recognise a rotation
// that hasn't changed.
Quat mix(const Quat& a, const Quat& b, float t)
{
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return glm::normalize(glm::slerp(a, b, t));
}

// A soldier template shared by twenty soldiers should say a path is missing once, not twenty times.
bool firstReport(const std::string& clip, const std::string& path)
{
    // The set is shared by all rigs for the life of the process. The newline between the names
    // keeps pairs such as "ab" with "c" and "a" with "bc" distinct.
    static std::set<std::string> reported;
    return reported.insert(clip + "\n" + path).second;
}

}  // namespace

// Bindings hold indices into channels_, so the two must be cleared together. The new root's rest
// values are captured when clips are bound again.
void PoseRig::setRoot(Transform* root)
{
    if (root_.get() == root) return;
    root_.reset(root);
    channels_.clear();
    bindings_.clear();
}

// The rest value is whatever the transform holds when its channel is first made, so a clip must be
// bound before it moves anything. A second clip on the same property reuses the channel and
// doesn't mistake the first clip's pose for rest.
int PoseRig::channelFor(Transform& target, ClipProperty property)
{
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].target.get() == &target && channels_[i].property == property) return static_cast<int>(i);
    Channel ch;
    ch.target.reset(&target);
    ch.property = property;
    ch.restVec = property == ClipProperty::Position ? target.localPosition() : target.localScale();
    ch.restRot = target.localRotation();
    ch.vec = ch.restVec;
    ch.rot = ch.restRot;
    channels_.push_back(ch);
    return static_cast<int>(channels_.size() - 1);
}

// The root must be set first: without one every track gets -1, silently, and that result is cached
// until the root changes.
const std::vector<int>& PoseRig::bind(const AnimationClip& clip)
{
    for (const Binding& b : bindings_)
        if (b.clip == &clip) return b.channels;
    Binding b{&clip, {}};
    Transform* root = root_.get();
    for (const AnimationTrack& track : clip.tracks) {
        Transform* target = root ? root->find(track.path) : nullptr;
        if (!target) {
            if (root && firstReport(clip.name, track.path))
                Log::warning("Animation clip \"", clip.name, "\": no child \"", track.path, "\" under \"",
                             root->gameObject().name, "\"");
            // The placeholder keeps the list parallel to clip.tracks, because blendLayer uses one
            // index for both.
            b.channels.push_back(-1);
            continue;
        }
        b.channels.push_back(channelFor(*target, track.property));
    }
    bindings_.push_back(std::move(b));
    return bindings_.back().channels;
}

void PoseRig::beginPose()
{
    for (Channel& ch : channels_) {
        ch.vec = ch.restVec;
        ch.rot = ch.restRot;
        ch.touched = false;
    }
}

void PoseRig::blendInto(Channel& ch, const Vec3& v, const Quat& q, float weight)
{
    ch.touched = true;
    if (weight >= 1.0f) {
        ch.vec = v;
        ch.rot = q;
    } else {
        ch.vec = mix(ch.vec, v, weight);
        ch.rot = mix(ch.rot, q, weight);
    }
}

void PoseRig::blendLayer(const Sample& from, const Sample& to, float fade, float weight)
{
    if (weight <= 0.0f) return;
    const bool fading = from && fade < 1.0f;
    // A new stamp for each call makes the marks of earlier layers and frames stale without a pass
    // to clear them.
    const unsigned id = ++stamp_;

    auto value = [](const AnimationTrack& track, float time, const Channel& ch, Vec3& v, Quat& q) {
        const Vec3 s = track.sample(time);
        switch (track.property) {
        // Relative tracks build on rest: rotations and scales multiply, positions add. A rest
        // scale of 2 with a sample of 1.5 gives 3.
        case ClipProperty::Rotation: q = track.relative ? ch.restRot * math::fromEuler(s) : math::fromEuler(s); break;
        case ClipProperty::Position: v = track.relative ? ch.restVec + s : s; break;
        case ClipProperty::Scale: v = track.relative ? ch.restVec * s : s; break;
        }
    };

    // Outgoing values are only stored here, because a channel that both clips animate must be
    // mixed between them before the layer weight is applied.
    if (fading) {
        for (std::size_t i = 0; i < from.binding->size(); ++i) {
            const int c = (*from.binding)[i];
            if (c < 0) continue;
            Channel& ch = channels_[static_cast<std::size_t>(c)];
            ch.fromVec = ch.restVec;
            ch.fromRot = ch.restRot;
            value(from.clip->tracks[i], from.time, ch, ch.fromVec, ch.fromRot);
            ch.fromMark = id;
        }
    }
    if (to) {
        for (std::size_t i = 0; i < to.binding->size(); ++i) {
            const int c = (*to.binding)[i];
            if (c < 0) continue;
            Channel& ch = channels_[static_cast<std::size_t>(c)];
            Vec3 v = ch.restVec;
            Quat q = ch.restRot;
            value(to.clip->tracks[i], to.time, ch, v, q);
            if (fading) {
                // A channel the outgoing clip doesn't animate fades in from rest.
                const Vec3 fv = ch.fromMark == id ? ch.fromVec : ch.restVec;
                const Quat fq = ch.fromMark == id ? ch.fromRot : ch.restRot;
                v = mix(fv, v, fade);
                q = mix(fq, q, fade);
            }
            ch.doneMark = id;
            blendInto(ch, v, q, weight);
        }
    }
    if (fading) {
        // Channels only the outgoing clip animates fade back to rest.
        for (int c : *from.binding) {
            if (c < 0) continue;
            Channel& ch = channels_[static_cast<std::size_t>(c)];
            // Channels the incoming clip has already blended are skipped, or the weight would be
            // applied twice. With no incoming clip, all the outgoing channels fade to rest here.
            if (ch.doneMark == id) continue;
            ch.doneMark = id;
            blendInto(ch, mix(ch.fromVec, ch.restVec, fade), mix(ch.fromRot, ch.restRot, fade), weight);
        }
    }
}

void PoseRig::write(Channel& ch, const Vec3& v, const Quat& q)
{
    Transform* t = ch.target.get();
    if (!t) return;
    // Only real changes: an unchanged transform keeps its version, so the
    // renderer and physics skip it.
    switch (ch.property) {
    case ClipProperty::Position:
        if (t->localPosition() != v) t->setLocalPosition(v);
        break;
    case ClipProperty::Scale:
        if (t->localScale() != v) t->setLocalScale(v);
        break;
    case ClipProperty::Rotation:
        if (t->localRotation() != q) t->setLocalRotation(q);
        break;
    }
}

// With false, channels no layer touched are left alone, so other code can move those transforms.
// With true they are written as well, which after beginPose puts them back at rest.
void PoseRig::apply(bool writeUntouched)
{
    for (Channel& ch : channels_)
        if (ch.touched || writeUntouched) write(ch, ch.vec, ch.rot);
}

// Writes rest straight to the transforms; the pose held in the channels stays as it was until the
// next beginPose.
void PoseRig::restorePose()
{
    for (Channel& ch : channels_) write(ch, ch.restVec, ch.restRot);
}
