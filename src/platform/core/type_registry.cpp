/*
 * Holds one record per component type, reachable by C++ type or by registered name. Registration
 * creates or renames a record and returns it to be filled with fields, operations and routines.
 * Lookups on a record try its own entries first and then go through its bases by way of the
 * registry, so a derived entry hides a base entry of the same name.
 */
#include "platform/core/type_registry.h"

#include <map>

namespace {

struct Registry {
    // Entries never move: lookups hand out references.
    std::vector<std::unique_ptr<TypeInfo>> entries;
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

Registry& registry()
{
    // Built on first use, so registrations that run during static initialisation in other source
    // files find it ready.
    static Registry r;
    return r;
}

}  // namespace

// Searches depth first, in the order the bases were added. A base that is not registered is passed
// over, and null means nothing in the chain has the name.
const OperationInfo* TypeInfo::operation(const std::string& opName) const
{
    if (auto it = operations.find(opName); it != operations.end()) return &it->second;
    for (const auto& b : bases)
        if (const TypeInfo* base = TypeRegistry::find(b))
            if (const OperationInfo* op = base->operation(opName)) return op;
    return nullptr;
}

const FieldBinding* TypeInfo::field(const std::string& fieldName) const
{
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    for (const auto& b : bases)
        if (const TypeInfo* base = TypeRegistry::find(b))
            if (const FieldBinding* f = base->field(fieldName)) return f;
    return nullptr;
}

const std::function<Routine(Component&)>* TypeInfo::routine(const std::string& routineName) const
{
    if (auto it = routines.find(routineName); it != routines.end()) return &it->second;
    for (const auto& b : bases)
        if (const TypeInfo* base = TypeRegistry::find(b))
            if (const auto* r = base->routine(routineName)) return r;
    return nullptr;
}

TypeInfo& TypeRegistry::add(const std::string& name, std::type_index type, std::function<std::unique_ptr<Component>()> create)
{
    Registry& r = registry();
    auto existing = r.byType.find(type);
    TypeInfo* info = nullptr;
    if (existing != r.byType.end()) {
        // Known from code already (added before its registration ran): give it its real name.
        info = existing->second;
        // Removes the names that pointed at this record, so only the new one finds it. The record
        // itself stays, and pointers to it remain valid.
        for (auto it = r.byName.begin(); it != r.byName.end();)
            it = (it->second == info) ? r.byName.erase(it) : std::next(it);
    } else {
        r.entries.push_back(std::make_unique<TypeInfo>());
        info = r.entries.back().get();
        info->type = type;
        r.byType[type] = info;
    }
    info->name = name;
    // An empty factory leaves an earlier one in place.
    if (create) info->create = std::move(create);
    r.byName[name] = info;
    return *info;
}

const TypeInfo* TypeRegistry::find(const std::string& name)
{
    auto& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type)
{
    auto& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

// Lists the types in the order they were first added; renaming does not move them.
std::vector<const TypeInfo*> TypeRegistry::all()
{
    std::vector<const TypeInfo*> out;
    for (auto& e : registry().entries) out.push_back(e.get());
    return out;
}
