/*
 * Builds an AnimatorController from JSON text in one pass, turning the names in the file into
 * vector indices so that running it needs no string lookups for transitions or conditions. Order
 * carries the parse: parameters come before layers because conditions refer to them, and a layer's
 * states come before its default state and transitions. Faults go through the FieldReader, whose
 * nested scopes spell out the JSON path; fail throws, so later lines count on the value it checked
 * and no half-read controller is returned.
 */
#include "platform/anim/animator_controller.h"

#include "platform/anim/anim_json.h"
#include "platform/anim/animation_library.h"

namespace {

// Reserved name: readLayer refuses a state called this, and stateByName accepts it only where the
// caller allows it, which is a transition's source.
const char* const kAnyStateName = "AnyState";

// The type is read before the default because it decides which of the three default fields the
// JSON value goes into. Without a "default" key the parameter keeps 0 or false.
AnimatorParameter readParameter(const Json& j, FieldReader& r)
{
    anim_json::checkKeys(j, r, {"name", "type", "default"});
    AnimatorParameter p;
    anim_json::read(j, "name", p.name, r, true);
    if (p.name.empty()) r.fail("empty parameter name");
    std::string type;
    anim_json::read(j, "type", type, r, true);
    FieldReader::Scope s(r, "default");
    const auto def = j.find("default");
    if (type == "float") {
        p.type = AnimatorParameterType::Float;
        if (def != j.end()) readField(*def, p.defaultFloat, r);
    } else if (type == "int") {
        p.type = AnimatorParameterType::Int;
        if (def != j.end()) readField(*def, p.defaultInt, r);
    } else if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
        if (def != j.end()) readField(*def, p.defaultBool, r);
    } else if (type == "trigger") {
        p.type = AnimatorParameterType::Trigger;
        if (def != j.end()) r.fail("a trigger has no default");
    } else {
        r.fail("unknown parameter type \"" + type + "\" (one of: float, int, bool, trigger)");
    }
    return p;
}

// Stores the parameter as an index into c.parameters, so c must already hold all its parameters
// when this runs.
AnimatorCondition readCondition(const Json& j, FieldReader& r, const AnimatorController& c)
{
    anim_json::checkKeys(j, r, {"parameter", "mode", "threshold"});
    AnimatorCondition cond;
    std::string param, mode;
    anim_json::read(j, "parameter", param, r, true);
    anim_json::read(j, "mode", mode, r, true);
    anim_json::read(j, "threshold", cond.threshold, r);
    cond.parameter = c.findParameter(param);
    // The throw in fail keeps a -1 from reaching the cast and index below.
    if (cond.parameter < 0) {
        FieldReader::Scope s(r, "parameter");
        r.fail("unknown parameter \"" + param + "\"");
    }
    const AnimatorParameterType type = c.parameters[static_cast<std::size_t>(cond.parameter)].type;
    const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    FieldReader::Scope s(r, "mode");
    if (mode == "greater") cond.mode = ConditionMode::Greater;
    else if (mode == "less") cond.mode = ConditionMode::Less;
    else if (mode == "equals") cond.mode = ConditionMode::Equals;
    else if (mode == "notEqual") cond.mode = ConditionMode::NotEqual;
    else if (mode == "if") cond.mode = ConditionMode::If;
    else if (mode == "ifNot") cond.mode = ConditionMode::IfNot;
    else r.fail("unknown mode \"" + mode + "\" (one of: greater, less, equals, notEqual, if, ifNot)");
    // A mode fits when exactly one of the two flags is true. "if" on a float gives true and true,
    // "greater" on a bool gives false and false, and both are refused; "if" on a trigger gives
    // true and false and passes.
    const bool flagMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
    if (flagMode == numeric) r.fail("mode \"" + mode + "\" does not fit parameter \"" + param + "\"");
    return cond;
}

// Returns the state's index in the layer, or kAnyState when that is allowed. kAnyState is -1, the
// same value findState uses for a miss, so the reserved name has to be handled before the lookup.
int stateByName(const AnimatorLayer& layer, const Json& j, const char* key, FieldReader& r, bool allowAny)
{
    std::string name;
    anim_json::read(j, key, name, r, true);
    if (allowAny && name == kAnyStateName) return AnimatorTransition::kAnyState;
    const int index = layer.findState(name);
    if (index < 0) {
        FieldReader::Scope s(r, key);
        r.fail("unknown state \"" + name + "\" in layer \"" + layer.name + "\"");
    }
    return index;
}

// Keys left out keep the defaults of AnimatorTransition, such as a 0.25 s fade and an exit time of
// 1. The layer must already have its full state list, since both ends are resolved to indices
// here.
AnimatorTransition readTransition(const Json& j, FieldReader& r, const AnimatorController& c, const AnimatorLayer& layer)
{
    anim_json::checkKeys(j, r, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset",
                                "canTransitionToSelf"});
    AnimatorTransition t;
    t.from = stateByName(layer, j, "from", r, true);
    // AnyState is refused as a target, so a transition that gets through has a real state index in
    // "to".
    t.to = stateByName(layer, j, "to", r, false);
    anim_json::read(j, "hasExitTime", t.hasExitTime, r);
    anim_json::read(j, "exitTime", t.exitTime, r);
    anim_json::read(j, "duration", t.duration, r);
    anim_json::read(j, "offset", t.offset, r);
    anim_json::read(j, "canTransitionToSelf", t.canTransitionToSelf, r);
    if (auto conds = j.find("conditions"); conds != j.end()) {
        FieldReader::Scope s(r, "conditions");
        if (!conds->is_array()) r.fail("expected an array of conditions");
        for (std::size_t i = 0; i < conds->size(); ++i) {
            FieldReader::Scope si(r, std::to_string(i));
            t.conditions.push_back(readCondition((*conds)[i], r, c));
        }
    }
    // Zero is allowed for both: a duration of 0 is a cut without a fade.
    if (t.duration < 0) r.fail("duration below 0");
    if (t.exitTime < 0) r.fail("exitTime below 0");
    // Without either, the transition would fire every frame.
    if (!t.hasExitTime && t.conditions.empty()) r.fail("a transition needs conditions or an exit time");
    return t;
}

// Reads the states in a first loop and the transitions in a second, so a transition may name a
// state that appears later in the file.
AnimatorLayer readLayer(const Json& j, FieldReader& r, const AnimatorController& c)
{
    anim_json::checkKeys(j, r, {"name", "weight", "defaultState", "states", "transitions"});
    AnimatorLayer layer;
    anim_json::read(j, "name", layer.name, r);
    anim_json::read(j, "weight", layer.weight, r);
    const auto states = j.find("states");
    {
        FieldReader::Scope s(r, "states");
        if (states == j.end() || !states->is_array() || states->empty()) r.fail("expected a non-empty array of states");
        for (std::size_t i = 0; i < states->size(); ++i) {
            FieldReader::Scope si(r, std::to_string(i));
            const Json& sj = (*states)[i];
            anim_json::checkKeys(sj, r, {"name", "clip", "speed", "loop"});
            AnimatorState st;
            anim_json::read(sj, "name", st.name, r, true);
            if (st.name.empty() || st.name == kAnyStateName) r.fail("a state needs a name other than \"AnyState\"");
            if (layer.stateIndex.count(st.name)) r.fail("duplicate state \"" + st.name + "\"");
            anim_json::read(sj, "clip", st.clipName, r);
            anim_json::read(sj, "speed", st.speed, r);
            // The clip's own loop flag is the starting value and an explicit "loop" key overrides
            // it: a looping clip with "loop": false gives a state that plays once. Without a clip
            // the state starts as not looping.
            st.clip = AnimationLibrary::clip(st.clipName);
            st.loop = st.clip ? st.clip->loop : false;
            anim_json::read(sj, "loop", st.loop, r);
            // The size before the push is the index the new state will get, 0 for the first. The
            // name must be copied into the index before st is moved from.
            layer.stateIndex.emplace(st.name, static_cast<int>(layer.states.size()));
            layer.states.push_back(std::move(st));
        }
    }
    // Without the key the default stays 0, the first state, which exists because an empty list was
    // refused above.
    if (j.contains("defaultState")) layer.defaultState = stateByName(layer, j, "defaultState", r, false);
    if (auto trs = j.find("transitions"); trs != j.end()) {
        FieldReader::Scope s(r, "transitions");
        if (!trs->is_array()) r.fail("expected an array of transitions");
        for (std::size_t i = 0; i < trs->size(); ++i) {
            FieldReader::Scope si(r, std::to_string(i));
            AnimatorTransition t = readTransition((*trs)[i], r, c, layer);
            // Each transition is stored once in the layer, and its index is filed under its
            // source. If the third one starts at state 0, then 2 is added to that state's list.
            // Indices are appended in file order, which sets the priority when several transitions
            // could fire. The kAnyState test must come first, as -1 can't index the states.
            const int index = static_cast<int>(layer.transitions.size());
            if (t.from == AnimatorTransition::kAnyState) layer.anyStateTransitions.push_back(index);
            else layer.states[static_cast<std::size_t>(t.from)].transitions.push_back(index);
            layer.transitions.push_back(std::move(t));
        }
    }
    return layer;
}

}  // namespace

// The index has a transparent hash, so a string_view is looked up without building a std::string.
int AnimatorLayer::findState(std::string_view stateName) const
{
    auto it = stateIndex.find(stateName);
    return it == stateIndex.end() ? -1 : it->second;
}

int AnimatorController::findParameter(std::string_view parameterName) const
{
    auto it = parameterIndex.find(parameterName);
    return it == parameterIndex.end() ? -1 : it->second;
}

// Layers are searched from the first, so a state name used in several layers resolves to the
// lowest one.
int AnimatorController::findLayerWithState(std::string_view stateName) const
{
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].findState(stateName) >= 0) return static_cast<int>(i);
    return -1;
}

AnimatorController AnimatorController::parse(const std::string& name, const std::string& jsonText, const std::string& fileName)
{
    FieldReader r(fileName);
    // With exceptions turned off, bad JSON gives a discarded value instead of a parse exception,
    // and the error can then be reported with the file name like the others.
    Json doc = Json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) r.fail("not valid JSON");
    anim_json::checkKeys(doc, r, {"parameters", "layers"});

    AnimatorController c;
    c.name = name;
    if (auto params = doc.find("parameters"); params != doc.end()) {
        FieldReader::Scope s(r, "parameters");
        if (!params->is_array()) r.fail("expected an array of parameters");
        for (std::size_t i = 0; i < params->size(); ++i) {
            FieldReader::Scope si(r, std::to_string(i));
            AnimatorParameter p = readParameter((*params)[i], r);
            // Checked before the emplace, which would silently keep the first entry and leave the
            // second parameter unreachable by name.
            if (c.parameterIndex.count(p.name)) r.fail("duplicate parameter \"" + p.name + "\"");
            c.parameterIndex.emplace(p.name, static_cast<int>(c.parameters.size()));
            c.parameters.push_back(std::move(p));
        }
    }
    const auto layers = doc.find("layers");
    FieldReader::Scope s(r, "layers");
    if (layers == doc.end() || !layers->is_array() || layers->empty()) r.fail("expected a non-empty array of layers");
    // readLayer gets c while its layers are still being added; it uses only the parameters, which
    // are complete by now.
    for (std::size_t i = 0; i < layers->size(); ++i) {
        FieldReader::Scope si(r, std::to_string(i));
        c.layers.push_back(readLayer((*layers)[i], r, c));
    }
    return c;
}
