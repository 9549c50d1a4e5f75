// What a player's shot does to the game: every shot alerts the soldiers, and
// every ray hit is routed by its collider's tag (to the mission controller, a
// body-part relay, the bullet camera or the hostage pipe) before the kit's
// own impact handling runs. The mission controller installs these into the
// weapon kit's hooks.
#pragma once

struct ShotHit;
class Weapon;

namespace ShotImpact {
void install();
void onShot(Weapon& weapon);
void classify(Weapon& weapon, const ShotHit& hit);
}  // namespace ShotImpact
