// BulletTracer: the visible streak of a soldier's shot, flying along its
// forward axis. The damage it stands for was dealt when it was fired; its
// object removes itself (RemoveAfter).
#pragma once

#include "platform/core/component.h"

class BulletTracer : public Component {
public:
    float speed = 120.0f;  // world units per second

    void Update() override;
};
