// What the engine knows about each component type: its name, how to make one,
// its callable operations (delayed calls and button bindings use these), its
// sequences that can be started by name, and its scene fields.
#pragma once

#include "platform/core/routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

class Component;
class FieldReader;

// The one argument a button binding may pass to an operation.
using OperationArg = std::variant<std::monostate, int, float, bool, std::string>;

struct OperationInfo {
    std::function<void(Component&, const OperationArg&)> call;
    int argKind = 0;  // index into OperationArg's alternatives; 0 = no argument
};

struct FieldBinding {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::unordered_map<std::string, OperationInfo> operations;
    std::unordered_map<std::string, std::function<Routine(Component&)>> routines;
    std::vector<FieldBinding> fields;
    std::vector<std::type_index> bases;  // registered base classes
    // What the UI layout takes this type for, worked out by it on first sight
    // (0: not yet); kept here so its per-frame pass needs no lookup.
    mutable std::uint16_t uiKind = 0;

    // These look in the base classes too.
    const OperationInfo* operation(const std::string& opName) const;
    const FieldBinding* field(const std::string& fieldName) const;
    const std::function<Routine(Component&)>* routine(const std::string& routineName) const;
};

class TypeRegistry {
public:
    static TypeInfo& add(const std::string& name, std::type_index type, std::function<std::unique_ptr<Component>()> create);
    static const TypeInfo* find(const std::string& name);
    static const TypeInfo* find(std::type_index type);
    static std::vector<const TypeInfo*> all();
};
