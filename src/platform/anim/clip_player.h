// ClipPlayer: plays keyframe clips by name on its object without a state
// machine (props, UI pieces, the dog's named clips), with cross-fades
// between clips. Clip events call operations on the object like an
// Animator's do.
#pragma once

#include "platform/anim/animation_clip.h"
#include "platform/anim/animation_service.h"
#include "platform/anim/pose_rig.h"
#include "platform/core/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class ClipPlayer : public Component, public AnimatedComponent {
public:
    // Scene fields.
    std::string clip;               // played by Play() and, when playAutomatically, on enable
    bool loop = false;              // loops every clip; otherwise the clip's own "loop" decides
    bool playAutomatically = true;
    float speed = 1.0f;
    bool unscaledTime = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();
    void Play(std::string_view clipName);
    void CrossFade(std::string_view clipName, float duration = 0.3f);
    void Stop();  // the pose stays where it is

    bool isPlaying() const { return current_.clip != nullptr && !finished_; }
    bool IsPlaying(std::string_view clipName) const;
    const std::string& currentClip() const;
    float time() const { return static_cast<float>(current_.time); }
    float normalizedTime() const;

    void update(float dt);
    void advanceAnimation(float scaledDelta, float unscaledDelta) override;

    // The registered operations "Play", "PlayClip" and "Stop".
    void playDefault() { Play(); }
    void playNamed(std::string clipName) { Play(clipName); }

private:
    struct Track {
        std::shared_ptr<const AnimationClip> clip;
        double time = 0;
        bool loop = false;
    };

    std::shared_ptr<const AnimationClip> find(std::string_view clipName);
    void start(std::string_view clipName, float fade);

    PoseRig rig_;
    Track current_, previous_;
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    bool finished_ = false;
    bool justStarted_ = false;
    std::vector<const AnimationEvent*> events_;
    std::vector<std::shared_ptr<const AnimationClip>> seen_;  // clips found before, by name
    std::unordered_set<std::string> warned_;
};
