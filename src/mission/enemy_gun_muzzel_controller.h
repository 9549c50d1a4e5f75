// EnemyGunMuzzelController: a muzzle flash that hides itself 0.1 s after it
// was shown, so whoever fires only has to switch it on.
#pragma once

#include "platform/core/component.h"

class EnemyGunMuzzelController : public Component {
public:
    void OnEnable() override;
    void disableObj();
};
