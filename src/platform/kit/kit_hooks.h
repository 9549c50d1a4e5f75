// KitHooks: where the kit calls the game. The kit never knows the game's
// types: it reports blasts, flash-bangs and recoil here, and the game fills
// the hooks it cares about (an empty hook is skipped). Weapon shots and
// hits have their own hooks on Weapon.
#pragma once

#include "platform/core/math.h"

#include <functional>

class Collider;
class Transform;

enum class BlastKind { Grenade, FlashBang, AirStrike, Other };

// One victim of a damaging blast, reported once however many of its colliders
// are in the radius.
struct ExplosionHit {
    Collider* collider = nullptr;  // the victim's collider nearest the centre
    float damage = 0.0f;           // after the fall-off with distance
    float fullDamage = 0.0f;       // the blast's damage at its centre
    Vec3 center{0, 0, 0};
    float distance = 0.0f;         // from the centre to that collider's surface
    float radius = 0.0f;
    Transform* source = nullptr;   // the grenade or shell (alive during the call); may be null
    BlastKind kind = BlastKind::Other;
};

// Any blast went off (a flash-bang too), for whatever shakes or rattles with it.
struct BlastEvent {
    Vec3 center{0, 0, 0};
    float radius = 0.0f;
    BlastKind kind = BlastKind::Other;
    bool isFlash = false;
};

// A flash-bang went off: no damage, the game blinds whoever it decides.
struct FlashBangEvent {
    Vec3 center{0, 0, 0};
    float radius = 0.0f;
    Transform* source = nullptr;
};

struct KitHooks {
    // Every victim of a damaging blast (grenade, air-strike shell, mine).
    static inline std::function<void(const ExplosionHit&)> onExplosionHit;
    // Which victim a collider in a blast belongs to, so a victim with several
    // colliders is hit once. The key is only compared, never read. Null skips
    // the collider. Empty hook: the collider's rigidbody object, else its own object.
    static inline std::function<const void*(Collider&)> explosionVictim;
    // A blast detonated, after its damage.
    static inline std::function<void(const BlastEvent&)> onBlast;
    // A flash-bang detonated.
    static inline std::function<void(const FlashBangEvent&)> onFlash;
    // Decides as a grenade is thrown whether it goes off as a flash-bang;
    // empty: the grenade's own kind.
    static inline std::function<bool()> thrownIsFlash;
    // A shot's kick in degrees (pitch up, yaw right) for the look controller;
    // empty: the weapon kicks its aim camera itself and lets it settle.
    static inline std::function<void(float pitch, float yaw)> onRecoil;
    // Look speed factor for the look controller: the gun's zoom sensitivity
    // every frame while it looks through the scope, 1 once when it leaves it.
    static inline std::function<void(float factor)> onScopeLook;
    // The ammunition display should be refreshed (a pick-up was taken, a reload finished).
    static inline std::function<void()> updateAmmoInfo;

    static void clear()
    {
        onExplosionHit = nullptr;
        explosionVictim = nullptr;
        onBlast = nullptr;
        onFlash = nullptr;
        thrownIsFlash = nullptr;
        onRecoil = nullptr;
        updateAmmoInfo = nullptr;
        onScopeLook = nullptr;
    }
};
