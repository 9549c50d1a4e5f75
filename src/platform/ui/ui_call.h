// One scene binding of a widget event: call a registered operation of a
// component on a target object, with a fixed argument or the event's own
// value (a slider's value, a toggle's state, a field's text):
//
//   "onClick": [{"target": {"ref": "gc"}, "component": "GameController",
//                "operation": "ShootingMode", "argument": 2}]
//
// The component type and operation are checked when the scene loads, and the
// target when references are bound; a wrong one stops the load.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <string>

struct UiCall {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    OperationArg argument;       // fixed argument, or none
    bool passEventValue = false; // no "argument" and the operation takes the event's value

    // Calls the operation; value is the event's value (none for clicks).
    void invoke(const OperationArg& value) const;
};

// Finds the component of a registered type (or a type derived from it) on o.
Component* findComponentByTypeName(const GameObject& o, const std::string& typeName);
