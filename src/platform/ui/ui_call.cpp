/*
 * Reads a widget's call from scene data and later carries it out by name. readUiCall() checks
 * component, operation and argument against the type registry at once, but leaves the target to a
 * callback that runs when references are resolved. invoke() looks the component up afresh each
 * time, with the same base-aware search that the callback used to check the target.
 */
#include "platform/ui/ui_call.h"

#include "platform/core/log.h"

namespace {
// Walks the bases recursively, comparing TypeInfo pointers. A base name the registry doesn't know
// yields null and counts as no match.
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
    // The first match in component order wins, so an object with two matching components has only
    // the earlier one called.
    for (const auto& c : o.components())
        if (derivesFrom(c->typeInfo(), wanted)) return c.get();
    return nullptr;
}

void UiCall::invoke(const OperationArg& value) const
{
    GameObject* o = target.get();
    if (!o) return;  // the target is gone: nothing to call
    Component* c = findComponentByTypeName(*o, component);
    if (!c) {
        Log::warning("Widget call: object \"", o->name, "\" has no ", component, " for ", operation);
        return;
    }
    c->callOperation(operation, passEventValue ? value : argument);
}

#include "platform/data/record_reader.h"
#include "platform/ui/ui_event.h"

namespace {
const char* kindName(int kind)
{
    // Indexed by argument kind, in the numbering that the switch in readUiCall() uses.
    static const char* names[] = {"no argument", "a whole number", "a number", "true or false", "a string"};
    return names[kind >= 0 && kind <= 4 ? kind : 0];
}
}  // namespace

void detail::readUiCall(const Json& j, UiCall& out, FieldReader& r, int valueKind)
{
    const RecordReader call(j, r, "a call", {"target", "component", "operation", "argument"});
    call.required("component", out.component);
    const TypeInfo* type = TypeRegistry::find(out.component);
    // Relies on fail() not returning, since type is dereferenced just below; the switch's case 0
    // would likewise run on into case 1.
    if (!type) call.fail("component", "unknown component type \"" + out.component + "\"");
    call.required("operation", out.operation);
    const OperationInfo* op = type->operation(out.operation);
    if (!op) call.fail("operation", out.component + " has no operation \"" + out.operation + "\"");

    // Clears what an earlier read may have left in out, so passEventValue is true only when set
    // below.
    out.argument = {};
    out.passEventValue = false;
    const bool given = call.at("argument", [&](const Json& a) {
        switch (op->argKind) {
        case 0: r.fail(out.operation + " takes no argument");
        case 1: {
            int v = 0;
            readField(a, v, r);
            out.argument = v;
            break;
        }
        case 2: {
            float v = 0;
            readField(a, v, r);
            out.argument = v;
            break;
        }
        case 3: {
            bool v = false;
            readField(a, v, r);
            out.argument = v;
            break;
        }
        default: {
            std::string v;
            readField(a, v, r);
            out.argument = v;
            break;
        }
        }
    });
    if (!given && op->argKind != 0) {
        // Without a written argument the event's value must be of exactly the operation's kind: a
        // whole number event (1) does not feed an operation that takes a number (2).
        if (op->argKind != valueKind)
            r.fail(out.operation + " takes " + kindName(op->argKind) + ": give \"argument\"" +
                   (valueKind ? std::string(" (this event passes ") + kindName(valueKind) + ")" : std::string()));
        out.passEventValue = true;
    }

    // The binding and the target's component are checked once every object exists.
    call.at("target", [&](const Json& t) {
        const std::string typeName = out.component;
        std::string id;
        if (!detail::referenceId(t, r, id)) r.fail("expected a reference {\"ref\": \"<object id>\"}");
        Ref<GameObject>* target = &out.target;
        // The callback runs after this function has returned, so it holds its own copy of the type
        // name. It keeps only a pointer to out.target, so out must stay at its address until then.
        r.addReference(id, [target, typeName](GameObject* o, std::string& error) {
            if (!findComponentByTypeName(*o, typeName)) {
                error = "object \"" + o->name + "\" has no " + typeName;
                return false;
            }
            target->reset(o);
            return true;
        });
    }, RecordReader::Required);
}
