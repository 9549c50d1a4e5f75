// Animator: runs an animator controller (data/animators/<name>.json) on its
// object. Game code sets parameters; each frame, after the per-frame calls,
// every layer advances its state's clip, passes the clip's events, takes the
// first transition whose conditions (and exit time) hold, cross-fades, and
// the layers' poses are blended onto the child transforms.
//
// Parameters keep their values while the Animator is disabled and act once
// it runs again. Unknown state and parameter names are logged once per
// Animator and ignored.
//
// The current state of a layer is the one it is in or fading into: right
// after a transition starts it already names the target state.
#pragma once

#include "platform/anim/animation_service.h"
#include "platform/anim/animator_controller_ref.h"
#include "platform/anim/pose_rig.h"
#include "platform/core/component.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0;  // grows past 1 while a state keeps playing (loops counted)
    float length = 0;          // seconds of one loop at speed 1
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component, public AnimatedComponent {
public:
    // Scene fields.
    AnimatorControllerRef controller;
    float speed = 1.0f;
    bool unscaledTime = false;        // runs through pauses (menus)
    bool keepStateOnDisable = false;  // else re-enabling starts from the default states

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Loads a controller by name now; false (and an error naming the file) when it cannot.
    bool setController(const std::string& name);
    const AnimatorController* runtimeController() const { return controller.resolved.get(); }

    // Parameters.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // triggers too: set and not yet used
    bool HasParameter(std::string_view name) const;

    // States. layer -1: the first layer that has the state.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // duration in seconds.
    void CrossFade(std::string_view stateName, float duration, int layer = -1, float normalizedTime = 0.0f);
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;
    float GetNormalizedTime(int layer = 0) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    int layerCount() const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Back to the rest pose, default parameter values and default states.
    void Rebind();

    // The registered operations "SetTrigger", "ResetTrigger" and "Play" (buttons, delayed calls).
    void setTriggerNamed(std::string name) { SetTrigger(name); }
    void resetTriggerNamed(std::string name) { ResetTrigger(name); }
    void playNamed(std::string name) { Play(name); }

    // One step of dt seconds (the service calls this each frame).
    void update(float dt);
    void advanceAnimation(float scaledDelta, float unscaledDelta) override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = -1;
        double time = 0;  // seconds into the state (speed applied)
        int fromState = -1;
        double fromTime = 0;
        float fadeDuration = 0, fadeElapsed = 0;
        float weight = 1;
        bool justEntered = true;  // the next stretch includes its start (events at 0)
    };
    struct PendingEvent {
        const AnimationEvent* event;
        const AnimationClip* clip;
    };

    bool ready() const;
    void adopt(std::shared_ptr<const AnimatorController> c);
    void resetParameters();
    void ensureStates();
    void enterDefaults();
    int parameter(std::string_view name, AnimatorParameterType type, const char* use) const;
    int resolveLayer(std::string_view stateName, int layer, int& state) const;
    void enter(int layer, int state, float fade, float normalizedTime);
    bool conditionsHold(const AnimatorTransition& t) const;
    void takeTransition(int layer, const AnimatorTransition& t);
    bool evaluateTransitions(int layer, double prevNormalized, double normalized, bool includeStart);
    void buildPose();
    void fireEvents();
    void warnOnce(const std::string& what) const;
    const AnimatorState* stateOf(int layer, int state) const;

    std::vector<Value> values_;
    std::vector<LayerState> layers_;
    bool needsDefaults_ = true;
    bool missingReported_ = false;
    PoseRig rig_;
    std::vector<PendingEvent> pendingEvents_;
    std::vector<const AnimationEvent*> scratchEvents_;
    mutable std::unordered_set<std::string> warned_;
};
