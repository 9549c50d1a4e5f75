// An animator controller: the parameters, layers, states and transitions an
// Animator runs, read once from data/animators/<name>.json and shared by
// every Animator that names it.
//
//   {"parameters": [{"name": "Speed", "type": "float", "default": 0},
//                   {"name": "Hit", "type": "trigger"}],
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "soldier_idle", "loop": true},
//                           {"name": "Hit", "clip": "soldier_hit", "speed": 1.5}],
//                "transitions": [
//                  {"from": "AnyState", "to": "Hit", "conditions": [{"parameter": "Hit", "mode": "if"}], "duration": 0.1},
//                  {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 0.9, "duration": 0.2}]}]}
//
// Condition modes: greater / less (float, int), equals / notEqual (int,
// float), if / ifNot (bool, trigger). Durations are seconds; exit time and
// offset are normalised state time.
#pragma once

#include "platform/anim/animation_clip.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.25f;  // cross-fade, seconds
    float offset = 0.0f;     // normalised start time in the target state
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::string clipName;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state (1 s long)
    float speed = 1.0f;
    bool loop = false;
    std::vector<int> transitions;  // indices into the layer's transitions, in file order

    float length() const { return clip ? clip->length : 1.0f; }
};

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameIndex = std::unordered_map<std::string, int, StringHash, std::equal_to<>>;

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;
    NameIndex stateIndex;

    int findState(std::string_view stateName) const;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    NameIndex parameterIndex;
    std::vector<AnimatorLayer> layers;

    int findParameter(std::string_view parameterName) const;
    // The first layer with this state, or -1.
    int findLayerWithState(std::string_view stateName) const;

    // Throws SceneError naming the file and JSON path of the first fault.
    // Clips are looked up in the animation library (unknown ones logged).
    static AnimatorController parse(const std::string& name, const std::string& jsonText, const std::string& fileName);
};
