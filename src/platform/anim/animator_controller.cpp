/*
 * Turns a controller's JSON text into an AnimatorController whose names have become indices. Data
 * flows downwards: parse reads the parameters, then each layer, whose states come before its
 * default state and transitions, and a transition reads its own conditions. That order matters
 * because each reader looks names up in the indices filled so far. The first fault throws out of
 * the whole read, so the caller gets a complete controller or none.
 */
#include "platform/anim/animator_controller.h"

#include "platform/anim/animation_library.h"
#include "platform/data/record_reader.h"

namespace {

const char* const kAnyStateName = "AnyState";

// The type decides which default field is read; the other defaults keep their initial values. A
// trigger with a "default" is rejected instead of having it ignored.
AnimatorParameter readParameter(const Json& j, FieldReader& r)
{
    const RecordReader rec(j, r, "a parameter", {"name", "type", "default"});
    AnimatorParameter p;
    rec.required("name", p.name);
    if (p.name.empty()) r.fail("empty parameter name");
    std::string type;
    rec.required("type", type);
    if (type == "float") {
        p.type = AnimatorParameterType::Float;
        rec.optional("default", p.defaultFloat);
    } else if (type == "int") {
        p.type = AnimatorParameterType::Int;
        rec.optional("default", p.defaultInt);
    } else if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
        rec.optional("default", p.defaultBool);
    } else if (type == "trigger") {
        p.type = AnimatorParameterType::Trigger;
        if (rec.has("default")) rec.fail("default", "a trigger has no default");
    } else {
        rec.fail("type", "unknown parameter type \"" + type + "\" (one of: float, int, bool, trigger)");
    }
    return p;
}

// Needs every parameter already in c, since the condition stores the parameter's index and not its
// name.
AnimatorCondition readCondition(const Json& j, FieldReader& r, const AnimatorController& c)
{
    const RecordReader rec(j, r, "a condition", {"parameter", "mode", "threshold"});
    AnimatorCondition cond;
    std::string param, mode;
    rec.required("parameter", param);
    rec.required("mode", mode);
    rec.optional("threshold", cond.threshold);
    cond.parameter = c.findParameter(param);
    if (cond.parameter < 0) rec.fail("parameter", "unknown parameter \"" + param + "\"");
    // Relies on the failure above throwing: an index of -1 cast to size_t would read far outside
    // the vector.
    const AnimatorParameterType type = c.parameters[static_cast<std::size_t>(cond.parameter)].type;
    const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    if (mode == "greater") cond.mode = ConditionMode::Greater;
    else if (mode == "less") cond.mode = ConditionMode::Less;
    else if (mode == "equals") cond.mode = ConditionMode::Equals;
    else if (mode == "notEqual") cond.mode = ConditionMode::NotEqual;
    else if (mode == "if") cond.mode = ConditionMode::If;
    else if (mode == "ifNot") cond.mode = ConditionMode::IfNot;
    else rec.fail("mode", "unknown mode \"" + mode + "\" (one of: greater, less, equals, notEqual, if, ifNot)");
    const bool flagMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
    // A mode fits when exactly one of the two flags is true. "greater" on an int gives false and
    // true and passes; "if" on a float gives true and true, and "less" on a bool gives false and
    // false, so both fail.
    if (flagMode == numeric) rec.fail("mode", "mode \"" + mode + "\" does not fit parameter \"" + param + "\"");
    return cond;
}

// Resolves a state name held under key to its index in the layer. With allowAny the reserved name
// returns early, because kAnyState is -1, the same value findState uses for "not found".
int stateByName(const AnimatorLayer& layer, const RecordReader& rec, const char* key, bool allowAny)
{
    std::string name;
    rec.required(key, name);
    if (allowAny && name == kAnyStateName) return AnimatorTransition::kAnyState;
    const int index = layer.findState(name);
    if (index < 0) rec.fail(key, "unknown state \"" + name + "\" in layer \"" + layer.name + "\"");
    return index;
}

// Both ends are resolved against the layer's states, so the states must all be read first. Only
// "from" may be the any-state; a transition has to lead to a real state.
AnimatorTransition readTransition(const Json& j, FieldReader& r, const AnimatorController& c, const AnimatorLayer& layer)
{
    const RecordReader rec(j, r, "a transition", {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset",
                                                  "canTransitionToSelf"});
    AnimatorTransition t;
    t.from = stateByName(layer, rec, "from", true);
    t.to = stateByName(layer, rec, "to", false);
    rec.optional("hasExitTime", t.hasExitTime);
    rec.optional("exitTime", t.exitTime);
    rec.optional("duration", t.duration);
    rec.optional("offset", t.offset);
    rec.optional("canTransitionToSelf", t.canTransitionToSelf);
    rec.each("conditions", [&](const Json& cj) { t.conditions.push_back(readCondition(cj, r, c)); });
    if (t.duration < 0) r.fail("duration below 0");
    if (t.exitTime < 0) r.fail("exitTime below 0");
    // Without either, the transition would fire every frame.
    if (!t.hasExitTime && t.conditions.empty()) r.fail("a transition needs conditions or an exit time");
    return t;
}

AnimatorState readState(const Json& j, FieldReader& r, const AnimatorLayer& layer)
{
    const RecordReader rec(j, r, "a state", {"name", "clip", "speed", "loop"});
    AnimatorState st;
    rec.required("name", st.name);
    // The any-state name is reserved: a state called that could never be the source of its own
    // transitions, as stateByName would take the name for the wildcard.
    if (st.name.empty() || st.name == kAnyStateName) r.fail("a state needs a name other than \"AnyState\"");
    // Tested before the caller adds the state, since emplace would silently keep the first index
    // for a repeated name.
    if (layer.stateIndex.count(st.name)) r.fail("duplicate state \"" + st.name + "\"");
    rec.optional("clip", st.clipName);
    rec.optional("speed", st.speed);
    st.clip = AnimationLibrary::clip(st.clipName);
    // The clip's own loop flag is the default, and a "loop" in the state then overrides it.
    // Without a clip the default is false.
    st.loop = st.clip ? st.clip->loop : false;
    rec.optional("loop", st.loop);
    return st;
}

AnimatorLayer readLayer(const Json& j, FieldReader& r, const AnimatorController& c)
{
    const RecordReader rec(j, r, "a layer", {"name", "weight", "defaultState", "states", "transitions"});
    AnimatorLayer layer;
    rec.optional("name", layer.name);
    rec.optional("weight", layer.weight);
    rec.each("states", [&](const Json& sj) {
        AnimatorState st = readState(sj, r, layer);
        // The index is the size before the push, so the name maps to the slot the state is about
        // to take.
        layer.stateIndex.emplace(st.name, static_cast<int>(layer.states.size()));
        layer.states.push_back(std::move(st));
    }, RecordReader::Required);
    if (rec.has("defaultState")) layer.defaultState = stateByName(layer, rec, "defaultState", false);
    rec.each("transitions", [&](const Json& tj) {
        AnimatorTransition t = readTransition(tj, r, c, layer);
        const int index = static_cast<int>(layer.transitions.size());
        // Each transition is stored once in the layer and listed by index, either under its source
        // state or in the any-state list. Both lists therefore keep file order.
        if (t.from == AnimatorTransition::kAnyState) layer.anyStateTransitions.push_back(index);
        else layer.states[static_cast<std::size_t>(t.from)].transitions.push_back(index);
        layer.transitions.push_back(std::move(t));
    });
    return layer;
}

}  // namespace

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

// Layers are searched in order, so a state name used in several layers gives the lowest layer
// index.
int AnimatorController::findLayerWithState(std::string_view stateName) const
{
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].findState(stateName) >= 0) return static_cast<int>(i);
    return -1;
}

AnimatorController AnimatorController::parse(const std::string& name, const std::string& jsonText, const std::string& fileName)
{
    FieldReader r(fileName);
    const Json doc = parseJsonText(jsonText, r);
    const RecordReader rec(doc, r, "a controller", {"parameters", "layers"});

    AnimatorController c;
    c.name = name;
    // Parameters are read before layers, whatever their order in the text, because conditions look
    // them up in c.
    rec.each("parameters", [&](const Json& pj) {
        AnimatorParameter p = readParameter(pj, r);
        if (c.parameterIndex.count(p.name)) r.fail("duplicate parameter \"" + p.name + "\"");
        c.parameterIndex.emplace(p.name, static_cast<int>(c.parameters.size()));
        c.parameters.push_back(std::move(p));
    });
    rec.each("layers", [&](const Json& lj) { c.layers.push_back(readLayer(lj, r, c)); }, RecordReader::Required);
    return c;
}
