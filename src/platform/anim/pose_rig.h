// The transforms one player animates: each (child transform, property) pair
// is a channel with the rest pose it had when first bound. Clips bind their
// tracks to channels once; a frame's pose is built by blending layers of
// clip samples over the rest pose and then written to the transforms.
// Nothing here allocates per frame.
#pragma once

#include "platform/anim/animation_clip.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

#include <deque>
#include <vector>

class PoseRig {
public:
    // One clip at one clip time, through its binding.
    struct Sample {
        const AnimationClip* clip = nullptr;
        const std::vector<int>* binding = nullptr;
        float time = 0;
        explicit operator bool() const { return clip && binding; }
    };

    void setRoot(Transform* root);
    Transform* root() const { return root_.get(); }

    // Channel index of each of the clip's tracks (-1 when its path is missing,
    // logged once per clip and path). Cached per clip.
    const std::vector<int>& bind(const AnimationClip& clip);
    Sample sample(const AnimationClip& clip, float time) { return {&clip, &bind(clip), time}; }

    // Every channel back to its rest pose.
    void beginPose();
    // One layer: a cross-fade from `from` to `to` (fade 0..1; 1 or no `from`:
    // just `to`), blended over the pose so far by weight. Channels one side
    // does not animate fade to or from the rest pose.
    void blendLayer(const Sample& from, const Sample& to, float fade, float weight);
    // Writes the pose. Untouched channels (not animated by any layer since
    // beginPose) are written back to rest only when asked.
    void apply(bool writeUntouched);
    // Puts every channel back to rest on the transforms.
    void restorePose();

    std::size_t channelCount() const { return channels_.size(); }

private:
    struct Channel {
        Ref<Transform> target;
        ClipProperty property = ClipProperty::Position;
        Vec3 restVec{0, 0, 0};
        Quat restRot{1, 0, 0, 0};
        Vec3 vec{0, 0, 0};
        Quat rot{1, 0, 0, 0};
        Vec3 fromVec{0, 0, 0};
        Quat fromRot{1, 0, 0, 0};
        unsigned fromMark = 0, doneMark = 0;
        bool touched = false;
    };
    struct Binding {
        const AnimationClip* clip;
        std::vector<int> channels;
    };

    int channelFor(Transform& target, ClipProperty property);
    void blendInto(Channel& ch, const Vec3& v, const Quat& q, float weight);
    static void write(Channel& ch, const Vec3& v, const Quat& q);

    Ref<Transform> root_;
    std::vector<Channel> channels_;
    std::deque<Binding> bindings_;  // a deque: samples keep pointers into it while more are bound
    unsigned stamp_ = 0;
};
