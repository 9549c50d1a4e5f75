// Settings for a whole subtree of widgets: its opacity, whether its widgets
// react to pointers, and whether it catches pointers at all (false lets them
// through to whatever is below). Nested groups multiply their alpha and
// combine their flags, unless a group ignores its parents.
#pragma once

#include "platform/core/component.h"

class GameObject;

class CanvasGroup : public Component {
public:
    // Scene fields.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined settings of every enabled group on o and above it.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect effectOn(const GameObject& o);
};
