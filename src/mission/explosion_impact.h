// What the weapon kit's blasts do to the game: a grenade or air-strike shell
// hurts every soldier body part in its radius through the part's relay, a
// flash-bang blinds the soldiers through the mission controller, and the
// selected throwable decides at detonation whether a grenade is a flash-bang.
#pragma once

struct ExplosionHit;

namespace ExplosionImpact {
void install();
void onExplosionHit(const ExplosionHit& hit);
}  // namespace ExplosionImpact
