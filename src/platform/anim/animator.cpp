/*
 * Plays an animator controller on an object: each layer holds a current state, possibly a fading
 * one, and the parameter values drive the transitions between states. adopt takes a controller,
 * binds its clips to the rig and sizes the layers and values to match it; ready does this on first
 * use if it has not happened yet. Each frame update moves the layer clocks, collects the events
 * passed, evaluates transitions, builds the blended pose and only then sends the events. Calls
 * that read or change states go through ensureStates first, so that a pending return to the
 * default states cannot overwrite them.
 */
#include "platform/anim/animator.h"

#include "platform/anim/animation_events.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"

#include <algorithm>
#include <cmath>

namespace {
// Gives GetCurrentStateName something that outlives the call to refer to when there is no state.
const std::string kNoState;

const char* parameterTypeName(AnimatorParameterType t)
{
    switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// ------------------------------------------------------------------ lifecycle

void Animator::Awake()
{
    if (controller.resolved) {
        // ready may have adopted the controller before Awake; adopting again would throw away
        // parameters and states set since then.
        if (layers_.empty()) adopt(controller.resolved);
    } else if (!controller.name.empty()) {
        setController(controller.name);
    }
}

void Animator::OnEnable() { joinAnimationService(); }

void Animator::OnDisable()
{
    leaveAnimationService();
    // Only marks the layers; the default states are entered on the next use. Parameters and layer
    // weights keep their values either way.
    if (!keepStateOnDisable) needsDefaults_ = true;
}

void Animator::OnDestroy() { leaveAnimationService(); }

bool Animator::setController(const std::string& name)
{
    std::string error;
    auto c = AnimationLibrary::controller(name, &error);
    controller.name = name;
    if (!c) {
        Log::error("Animator on \"", gameObject().name, "\": field \"controller\": ", error);
        // The failure has just been logged, so update should not report the missing controller
        // again.
        missingReported_ = true;
        // Drops the previous controller too, so a failed switch does not leave the old one
        // playing.
        adopt(nullptr);
        return false;
    }
    adopt(std::move(c));
    return true;
}

void Animator::adopt(std::shared_ptr<const AnimatorController> c)
{
    controller.resolved = std::move(c);
    rig_.setRoot(nullptr);
    layers_.clear();
    values_.clear();
    needsDefaults_ = true;
    // Everything derived from the old controller is gone by now, so a null one leaves no layers
    // and ready answers false.
    if (!controller.resolved) return;
    const AnimatorController& ctl = *controller.resolved;
    // Bind every clip now, so the rest pose is the pose the object was built with.
    rig_.setRoot(&transform());
    for (const AnimatorLayer& layer : ctl.layers)
        for (const AnimatorState& st : layer.states)
            if (st.clip) rig_.bind(*st.clip);
    // layers_ runs parallel to the controller's layers, and one index serves both. The weight is
    // copied because SetLayerWeight changes it per Animator while the controller is shared and
    // const.
    layers_.resize(ctl.layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].weight = ctl.layers[i].weight;
    resetParameters();
    pendingEvents_.reserve(8);
}

bool Animator::ready() const
{
    // Game code may talk to an Animator whose object has not been brought to
    // life yet (a level still switched off): take the controller on first use.
    if (layers_.empty() && controller.resolved) const_cast<Animator*>(this)->adopt(controller.resolved);
    // A controller without layers counts as not ready, too.
    return controller.resolved != nullptr && !layers_.empty();
}

void Animator::resetParameters()
{
    const AnimatorController& ctl = *controller.resolved;
    // values_ runs parallel to the controller's parameters, which lets conditions address a value
    // by parameter index. All three members are filled whatever the type; the accessors and
    // conditions pick the one that applies.
    values_.assign(ctl.parameters.size(), Value{});
    for (std::size_t i = 0; i < values_.size(); ++i) {
        values_[i].f = ctl.parameters[i].defaultFloat;
        values_[i].i = ctl.parameters[i].defaultInt;
        values_[i].b = ctl.parameters[i].defaultBool;
    }
}

// Does its work only after an adopt or after a disable that did not keep the state, so it can
// precede every state access at little cost.
void Animator::ensureStates()
{
    if (needsDefaults_ && ready()) enterDefaults();
}

void Animator::enterDefaults()
{
    needsDefaults_ = false;
    const AnimatorController& ctl = *controller.resolved;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const float weight = layers_[i].weight;
        // Resetting the whole record also drops a running fade and the clocks. The weight is
        // carried across because it is a setting of the layer and not part of playback.
        layers_[i] = LayerState{};
        layers_[i].weight = weight;
        layers_[i].state = ctl.layers[i].defaultState;
    }
}

void Animator::Rebind()
{
    if (!ready()) return;
    rig_.restorePose();
    resetParameters();
    // enterDefaults preserves the weights it finds, so values changed through SetLayerWeight have
    // to be put back separately.
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].weight = controller.resolved->layers[i].weight;
    enterDefaults();
}

// ----------------------------------------------------------------- parameters

void Animator::warnOnce(const std::string& what) const
{
    // The whole message is the key: a wrong name used every frame logs one line, while a different
    // wrong name still gets its own.
    if (warned_.insert(what).second) Log::warning("Animator on \"", gameObject().name, "\": ", what);
}

// Gives the index into values_, or -1 after a warning when the name is unknown or the type does
// not fit. An Animator that is not ready gives -1 without a warning.
int Animator::parameter(std::string_view name, AnimatorParameterType type, const char* use) const
{
    if (!ready()) return -1;
    const AnimatorController& ctl = *controller.resolved;
    const int index = ctl.findParameter(name);
    if (index < 0) {
        warnOnce("unknown parameter \"" + std::string(name) + "\" in controller \"" + ctl.name + "\"");
        return -1;
    }
    const AnimatorParameterType actual = ctl.parameters[static_cast<std::size_t>(index)].type;
    const bool flagLike = (actual == AnimatorParameterType::Bool || actual == AnimatorParameterType::Trigger) &&
                          (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger);
    // Reading is more lenient than writing: GetBool may look at a trigger to see whether it is
    // still pending, but SetBool on a trigger is refused. An int is not readable as a float
    // either.
    if (actual != type && !(flagLike && std::string_view(use) == "get")) {
        warnOnce("parameter \"" + std::string(name) + "\" is a " + parameterTypeName(actual) + ", not a " + parameterTypeName(type));
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value)
{
    const int i = parameter(name, AnimatorParameterType::Float, "set");
    if (i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}

void Animator::SetInteger(std::string_view name, int value)
{
    const int i = parameter(name, AnimatorParameterType::Int, "set");
    if (i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}

void Animator::SetBool(std::string_view name, bool value)
{
    const int i = parameter(name, AnimatorParameterType::Bool, "set");
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}

// A trigger is a bool that stays set until a transition with it among its conditions is taken,
// ResetTrigger is called or the parameters are reset. It can therefore be set well before the
// transition that uses it becomes possible.
void Animator::SetTrigger(std::string_view name)
{
    const int i = parameter(name, AnimatorParameterType::Trigger, "set");
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name)
{
    const int i = parameter(name, AnimatorParameterType::Trigger, "set");
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}

// The getters answer zero or false for a refused name, which looks the same as a real zero;
// HasParameter tells the two apart and logs no unknown name.
float Animator::GetFloat(std::string_view name) const
{
    const int i = parameter(name, AnimatorParameterType::Float, "get");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const
{
    const int i = parameter(name, AnimatorParameterType::Int, "get");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

bool Animator::GetBool(std::string_view name) const
{
    const int i = parameter(name, AnimatorParameterType::Bool, "get");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

bool Animator::HasParameter(std::string_view name) const
{
    return ready() && controller.resolved->findParameter(name) >= 0;
}

// --------------------------------------------------------------------- states

const AnimatorState* Animator::stateOf(int layer, int state) const
{
    // The upper bound of state is left to the caller, which holds as long as the index comes from
    // the same controller.
    if (!ready() || layer < 0 || layer >= layerCount() || state < 0) return nullptr;
    return &controller.resolved->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

int Animator::resolveLayer(std::string_view stateName, int layer, int& state) const
{
    state = -1;
    if (!ready()) return -1;
    const AnimatorController& ctl = *controller.resolved;
    // A negative layer means the layer is looked up by state name; an explicit layer is searched
    // alone, even if another one has the state.
    if (layer < 0) layer = ctl.findLayerWithState(stateName);
    if (layer >= 0 && layer < layerCount()) state = ctl.layers[static_cast<std::size_t>(layer)].findState(stateName);
    if (state < 0) {
        warnOnce("unknown state \"" + std::string(stateName) + "\"" +
                 (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()) + " of controller \"" + ctl.name + "\"");
        return -1;
    }
    return layer;
}

// Expects a layer and state that exist, since the lookup below is dereferenced unchecked. Every
// change of state outside enterDefaults comes through here.
void Animator::enter(int layer, int state, float fade, float normalizedTime)
{
    LayerState& L = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& target = *stateOf(layer, state);
    // Fading needs a state to come from. Only one source is kept: if A is fading into B and C is
    // entered with a fade, B becomes the source and A drops out at once.
    if (fade > 0.0f && L.state >= 0) {
        L.fromState = L.state;
        L.fromTime = L.time;
        L.fadeDuration = fade;
        L.fadeElapsed = 0;
    } else {
        L.fromState = -1;
        L.fadeDuration = L.fadeElapsed = 0;
    }
    L.state = state;
    // Layer time is in seconds, so 0.5 into a state of length 2 starts at 1.0.
    L.time = static_cast<double>(normalizedTime) * target.length();
    // Lets the next update count an event or exit point lying exactly on the start time, which an
    // open interval would miss.
    L.justEntered = true;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    // Must come first: a pending default entry would otherwise replace the state played here at
    // the next update.
    ensureStates();
    int state = -1;
    layer = resolveLayer(stateName, layer, state);
    if (layer >= 0) enter(layer, state, 0.0f, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float normalizedTime)
{
    // Besides keeping the pending defaults from overwriting the request, this gives the fade a
    // state to start from before the first frame has run.
    ensureStates();
    int state = -1;
    layer = resolveLayer(stateName, layer, state);
    if (layer >= 0) enter(layer, state, duration, normalizedTime);
}

const std::string& Animator::GetCurrentStateName(int layer) const
{
    // A query can be the first use of the Animator, so even a const getter may have to enter the
    // default states. During a fade the answer is the state being entered.
    const_cast<Animator*>(this)->ensureStates();
    if (layer < 0 || layer >= layerCount()) return kNoState;
    const AnimatorState* s = stateOf(layer, layers_[static_cast<std::size_t>(layer)].state);
    return s ? s->name : kNoState;
}

bool Animator::IsInState(std::string_view stateName, int layer) const { return GetCurrentStateName(layer) == stateName; }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    const_cast<Animator*>(this)->ensureStates();
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount()) return info;
    const LayerState& L = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState* s = stateOf(layer, L.state);
    if (!s) return info;
    info.name = s->name;
    info.length = s->length();
    info.loop = s->loop;
    // Not wrapped: a looping state of length 2 at time 5 reports 2.5, two full loops and a half.
    info.normalizedTime = static_cast<float>(L.time / s->length());
    return info;
}

float Animator::GetNormalizedTime(int layer) const { return GetCurrentAnimatorStateInfo(layer).normalizedTime; }

bool Animator::IsInTransition(int layer) const
{
    // A source state is the only mark of a running fade; update sets it to -1 when the fade is
    // over.
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].fromState >= 0;
}

float Animator::GetLayerWeight(int layer) const
{
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    if (layer >= 0 && layer < layerCount()) layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- transitions

bool Animator::conditionsHold(const AnimatorTransition& t) const
{
    const AnimatorController& ctl = *controller.resolved;
    // All conditions must hold, and an empty list holds, which leaves the exit time as the only
    // gate. Triggers are merely read here, because the exit time may still refuse the transition.
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        const bool isInt = ctl.parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
        const float x = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::Greater: ok = x > c.threshold; break;
        case ConditionMode::Less: ok = x < c.threshold; break;
        case ConditionMode::Equals: ok = x == c.threshold; break;
        case ConditionMode::NotEqual: ok = x != c.threshold; break;
        case ConditionMode::If: ok = v.b; break;
        case ConditionMode::IfNot: ok = !v.b; break;
        }
        if (!ok) return false;
    }
    return true;
}

namespace {
// Non-looping states reach their exit time once and stay past it; looping
// states pass the exit point once per loop (0.9 fires at 0.9, 1.9, 2.9 ...).
bool exitReached(const AnimatorTransition& t, const AnimatorState& s, double prev, double now, bool includeStart)
{
    if (!t.hasExitTime) return true;
    if (now < t.exitTime) return false;
    if (!s.loop) return true;
    // The latest exit point not after now, which counts only if this frame crossed it. With exit
    // time 0.9, going from 1.85 to 1.95 gives 1.9 and fires; going on to 2.05 gives 1.9 again,
    // already behind, and does not. Conditions that miss that frame wait for the next loop.
    const double point = t.exitTime + std::floor(now - t.exitTime);
    return point > prev || (includeStart && point >= prev);
}
}  // namespace

void Animator::takeTransition(int layer, const AnimatorTransition& t)
{
    // A trigger is used up by the transition it fired.
    const AnimatorController& ctl = *controller.resolved;
    // Triggers outside this transition's conditions stay set. Layers are evaluated in order, so a
    // trigger used up in one layer is no longer seen by later layers in the same frame.
    for (const AnimatorCondition& c : t.conditions)
        if (ctl.parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameter)].b = false;
    enter(layer, t.to, t.duration, t.offset);
}

bool Animator::evaluateTransitions(int layer, double prevNormalized, double normalized, bool includeStart)
{
    const AnimatorLayer& def = controller.resolved->layers[static_cast<std::size_t>(layer)];
    const LayerState& L = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& current = def.states[static_cast<std::size_t>(L.state)];
    // These come before the state's own transitions and are tried even during a fade, so they can
    // interrupt one. In both lists the first match wins, and a layer takes at most one transition
    // per call.
    for (int index : def.anyStateTransitions) {
        const AnimatorTransition& t = def.transitions[static_cast<std::size_t>(index)];
        // Without this, a condition that stays true would restart its own target every frame.
        if (t.to == L.state && !t.canTransitionToSelf) continue;
        if (conditionsHold(t) && exitReached(t, current, prevNormalized, normalized, includeStart)) {
            takeTransition(layer, t);
            // L now describes the new state while current and the clocks passed in belong to the
            // old one, so nothing more may be evaluated.
            return true;
        }
    }
    // A state being faded into takes no transitions of its own until the fade ends.
    if (L.fromState >= 0) return false;
    for (int index : current.transitions) {
        const AnimatorTransition& t = def.transitions[static_cast<std::size_t>(index)];
        if (conditionsHold(t) && exitReached(t, current, prevNormalized, normalized, includeStart)) {
            takeTransition(layer, t);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------- frame

void Animator::advanceAnimation(float scaledDelta, float unscaledDelta) { update(unscaledTime ? unscaledDelta : scaledDelta); }

void Animator::update(float dt)
{
    if (!ready()) {
        if (!missingReported_) {
            // One report is enough; this branch is reached every frame while the controller is
            // missing.
            missingReported_ = true;
            Log::error("Animator on \"", gameObject().name, "\" runs without a controller (field \"controller\")");
        }
        return;
    }
    ensureStates();
    pendingEvents_.clear();
    for (int li = 0; li < layerCount(); ++li) {
        LayerState& L = layers_[static_cast<std::size_t>(li)];
        const AnimatorState& st = *stateOf(li, L.state);
        const double prev = L.time;
        const bool includeStart = L.justEntered;
        // The time keeps growing across loops and is wrapped only when a clip is sampled, which
        // lets the event and exit tests tell one loop from the next. With dt 0.1, speed 2 and
        // state speed 0.5 it advances by 0.1.
        L.time += static_cast<double>(dt) * speed * st.speed;
        // Cleared before transitions are evaluated, since one of them may enter a state and set it
        // again for the next frame.
        L.justEntered = false;
        if (L.fromState >= 0) {
            L.fromTime += static_cast<double>(dt) * speed * stateOf(li, L.fromState)->speed;
            // The absolute value lets a fade finish during reverse playback too. A speed of zero
            // freezes it, and the speeds of the states have no part in it.
            L.fadeElapsed += dt * std::abs(speed);
            // Ending the fade here lets the entered state take its own transitions in this same
            // frame.
            if (L.fadeElapsed >= L.fadeDuration) L.fromState = -1;
        }
        // Events fire only while time moves forward, and only for the current state; the one being
        // faded out sends none.
        if (st.clip && L.time > prev) {
            scratchEvents_.clear();
            animation_events::collect(*st.clip, prev, L.time, includeStart, st.loop, scratchEvents_);
            for (const AnimationEvent* e : scratchEvents_) pendingEvents_.push_back({e, st.clip.get()});
        }
        // Follows the event collection because a transition overwrites the layer's time, and
        // events passed just before the state was left would be lost.
        evaluateTransitions(li, prev / st.length(), L.time / st.length(), includeStart);
    }
    buildPose();
    // The pose is already built, so a state played by an operation shows from the next frame on.
    fireEvents();
}

void Animator::buildPose()
{
    rig_.beginPose();
    for (int li = 0; li < layerCount(); ++li) {
        const LayerState& L = layers_[static_cast<std::size_t>(li)];
        // The first layer is the base and counts in full, whatever weight was set for it.
        const float weight = li == 0 ? 1.0f : L.weight;
        if (weight <= 0.0f) continue;
        PoseRig::Sample to, from;
        const AnimatorState* st = stateOf(li, L.state);
        // A state without a clip leaves its sample empty.
        if (st && st->clip) to = rig_.sample(*st->clip, st->clip->clipTime(L.time, st->loop));
        float fade = 1.0f;
        if (L.fromState >= 0 && L.fadeDuration > 0) {
            const AnimatorState* fs = stateOf(li, L.fromState);
            if (fs->clip) from = rig_.sample(*fs->clip, fs->clip->clipTime(L.fromTime, fs->loop));
            // Runs from 0, all old state, to 1, all new state: 0.1 s into a fade of 0.4 s gives
            // 0.25. In the frame a transition is taken it is still 0.
            fade = std::clamp(L.fadeElapsed / L.fadeDuration, 0.0f, 1.0f);
        }
        rig_.blendLayer(from, to, fade, weight);
    }
    rig_.apply(true);
}

void Animator::fireEvents()
{
    // Operations may play states, set parameters or switch this Animator off;
    // the events were collected first so none of that disturbs the walk.
    for (const PendingEvent& p : pendingEvents_) {
        // Zero means that no component took the event, most likely a misspelled operation in the
        // clip, so it is reported once instead of on each loop.
        if (animation_events::send(gameObject(), p.event->operation, p.event->argument) == 0)
            warnOnce("no component has the operation \"" + p.event->operation + "\" of clip \"" + p.clip->name + "\"");
    }
    pendingEvents_.clear();
}

LONGSHOT_COMPONENT(Animator)
{
    r.field("controller", &Animator::controller);
    r.field("speed", &Animator::speed);
    r.field("unscaledTime", &Animator::unscaledTime);
    r.field("keepStateOnDisable", &Animator::keepStateOnDisable);
    // Being operations, these can be named by clip events, so a clip can set a trigger or play a
    // state on the Animator of its own object.
    r.op("SetTrigger", &Animator::setTriggerNamed);
    r.op("ResetTrigger", &Animator::resetTriggerNamed);
    r.op("Play", &Animator::playNamed);
}
