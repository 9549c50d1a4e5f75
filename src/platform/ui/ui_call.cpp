/*
 * Reads a scene's widget bindings and later carries them out. readUiCall checks the names and the
 * argument's kind against the type registry, then registers a callback that fills in the target
 * once it can be bound. invoke looks the component up again on that target and passes the
 * operation either the fixed argument or the event's value. Both stages use
 * findComponentByTypeName, so a binding is resolved at run time by the rule that accepted it at
 * load.
 */
#include "platform/ui/ui_call.h"

#include "platform/core/log.h"

namespace {
// Climbs the bases depth first by name; a base the registry can't find arrives as null and counts
// as no match.
bool derivesFrom(const TypeInfo* info, const TypeInfo* base)
{
    if (!info) return false;
    if (info == base) return true;
    for (const auto& b : info->bases)
        if (derivesFrom(TypeRegistry::find(b), base)) return true;
    return false;
}
}  // namespace

Component* findComponentByTypeName(const GameObject& o, const std::string& typeName)
{
    const TypeInfo* wanted = TypeRegistry::find(typeName);
    if (!wanted) return nullptr;
    // The first match in component order wins, so of two components with a fitting type the
    // earlier one gets the call.
    for (const auto& c : o.components())
        if (derivesFrom(c->typeInfo(), wanted)) return c.get();
    return nullptr;
}

void UiCall::invoke(const OperationArg& value) const
{
    GameObject* o = target.get();
    if (!o) return;  // the target is gone: nothing to call
    Component* c = findComponentByTypeName(*o, component);
    // The load check held when the target was bound; a component removed since then ends in a
    // warning and no call.
    if (!c) {
        Log::warning("Widget call: object \"", o->name, "\" has no ", component, " for ", operation);
        return;
    }
    c->callOperation(operation, passEventValue ? value : argument);
}

#include "platform/ui/ui_event.h"

namespace {
const char* kindName(int kind)
{
    static const char* names[] = {"no argument", "a whole number", "a number", "true or false", "a string"};
    return names[kind >= 0 && kind <= 4 ? kind : 0];
}
}  // namespace

void detail::readUiCall(const Json& j, UiCall& out, FieldReader& r, int valueKind)
{
    if (!j.is_object()) r.fail("expected a call {\"target\": {\"ref\": ...}, \"component\": ..., \"operation\": ...}");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "argument" &&
            it.key() != "comment") {
            FieldReader::Scope s(r, it.key());
            r.fail("unknown key \"" + it.key() + "\" of a call");
        }
    // The code below relies on fail not returning: it indexes these keys, dereferences type and
    // op, and case 0 has no break.
    for (const char* key : {"target", "component", "operation"})
        if (!j.contains(key)) r.fail(std::string("missing \"") + key + "\"");

    {
        FieldReader::Scope s(r, "component");
        readField(j["component"], out.component, r);
    }
    const TypeInfo* type = TypeRegistry::find(out.component);
    if (!type) {
        FieldReader::Scope s(r, "component");
        r.fail("unknown component type \"" + out.component + "\"");
    }
    {
        FieldReader::Scope s(r, "operation");
        readField(j["operation"], out.operation, r);
    }
    const OperationInfo* op = type->operation(out.operation);
    if (!op) {
        FieldReader::Scope s(r, "operation");
        r.fail(out.component + " has no operation \"" + out.operation + "\"");
    }

    out.argument = {};
    out.passEventValue = false;
    if (auto a = j.find("argument"); a != j.end()) {
        FieldReader::Scope s(r, "argument");
        switch (op->argKind) {
        case 0: r.fail(out.operation + " takes no argument");
        case 1: {
            int v = 0;
            readField(*a, v, r);
            out.argument = v;
            break;
        }
        case 2: {
            float v = 0;
            readField(*a, v, r);
            out.argument = v;
            break;
        }
        case 3: {
            bool v = false;
            readField(*a, v, r);
            out.argument = v;
            break;
        }
        default: {
            std::string v;
            readField(*a, v, r);
            out.argument = v;
            break;
        }
        }
    } else if (op->argKind != 0) {
        // Kinds must match exactly, with no conversion: an event passing a float (2) can't feed an
        // operation that takes an int (1), so such a binding needs a fixed argument.
        if (op->argKind != valueKind)
            r.fail(out.operation + " takes " + kindName(op->argKind) + ": give \"argument\"" +
                   (valueKind ? std::string(" (this event passes ") + kindName(valueKind) + ")" : std::string()));
        out.passEventValue = true;
    }

    FieldReader::Scope s(r, "target");
    // The binding and the target's component are checked once every object exists.
    const std::string typeName = out.component;
    std::string id;
    if (!detail::referenceId(j["target"], r, id)) r.fail("expected a reference {\"ref\": \"<object id>\"}");
    Ref<GameObject>* target = &out.target;
    // This runs after readUiCall has returned, so it holds the type name by value and a plain
    // pointer to out.target; out must stay at its address until then.
    r.addReference(id, [target, typeName](GameObject* o, std::string& error) {
        if (!findComponentByTypeName(*o, typeName)) {
            error = "object \"" + o->name + "\" has no " + typeName;
            return false;
        }
        target->reset(o);
        return true;
    });
}
