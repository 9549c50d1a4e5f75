// ActionCamSettings: one step of the bullet camera's table (slow motion,
// camera offset, field of view, bullet speed and size while the bullet flies
// through this stretch of its path).
#pragma once

#include "platform/core/math.h"
#include "platform/data/field_reader.h"

struct ActionCamSettings {
    float Stepdistance = 0.0f;   // percent of the shot distance that ends this step
    float SteptimeScale = 0.0f;  // game time scale during the step
    Vec3 StepCamDistance{0, 0, 0};  // camera offset from the bullet, world axes
    Vec3 StepBulletScale{0, 0, 0};
    float TimeforThisStep = 0.0f;
    int FieldOfView = 60;
    float BulletSpeed = 10.0f;   // units a second of game time
    float CamMoveSpeed = 10.0f;
    float CamFOVSpeed = 10.0f;
    bool isLookAt = true;
};

template <> struct FieldCodec<ActionCamSettings> {
    static void read(const Json& j, ActionCamSettings& out, FieldReader& r);
};
