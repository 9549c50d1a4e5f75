/*
 * Moves its object forward by speed times the frame time: 120 units per second over 1/60 s is 2
 * units.
 */
#include "characters/bullet_tracer.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"

void BulletTracer::Update() { transform().translate(math::kForward * (speed * Time::deltaTime())); }

LONGSHOT_COMPONENT(BulletTracer) { r.field("speed", &BulletTracer::speed); }
