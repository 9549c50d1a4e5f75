/*
 * Turns props about their axes every frame, two by a fixed angle and one scaled by frame time.
 */
#include "characters/spinners.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/data/component_registration.h"

void RotateFan::Update() { transform().rotate(Vec3(0, 0, speed)); }

// At 60 degrees a frame, six frames make a full turn.
void RotationScript::Update() { transform().rotate(Vec3(0, 0, kDegreesPerFrame)); }

void RotateBehaviour::Update() { transform().rotate(RotationAmount * Time::deltaTime()); }

LONGSHOT_COMPONENT(RotateFan) { r.field("speed", &RotateFan::speed); }
LONGSHOT_COMPONENT(RotationScript) {}
LONGSHOT_COMPONENT(RotateBehaviour) { r.field("RotationAmount", &RotateBehaviour::RotationAmount); }
