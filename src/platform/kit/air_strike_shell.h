// AirStrikeShell: one falling shell of an air strike. It flies straight to
// its impact point and explodes there (a blast of kind AirStrike). Placed
// without an impact point it falls onto whatever is below it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/kit/blast.h"

class AirStrike;

class AirStrikeShell : public Component {
public:
    // Scene fields.
    BlastSettings blast;
    float speed = 120.0f;  // metres per second

    void Start() override;
    void Update() override;

    // Where it lands; set before its first frame.
    void aimAt(const Vec3& impactPoint, AirStrike* strike);
    bool hasLanded() const { return landed_; }

private:
    void land();

    Ref<AirStrike> strike_;
    Vec3 impact_{0, 0, 0};
    bool aimed_ = false;
    bool landed_ = false;
};
