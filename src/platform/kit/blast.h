// Blast: what one explosion does at a point. Colliders in the radius are
// grouped by victim; each victim is hit once, through its collider nearest
// the centre, with the damage falling off linearly to nothing at the radius.
// The player's own body takes its share directly; every other victim goes to
// the game's explosion hook. Rigid bodies are pushed by both kinds; a
// flash-bang deals no damage, shows no fireball and calls the flash hook.
#pragma once

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/math.h"
#include "platform/data/field_reader.h"
#include "platform/kit/kit_hooks.h"
#include "platform/kit/layer_mask.h"

#include <string>

class Collider;
class Transform;

struct BlastSettings {
    float damage = 100.0f;
    float radius = 8.0f;
    float force = 20.0f;             // push (impulse) at the centre, fading to nothing at the radius
    float upwardsModifier = 1.0f;    // the push comes from this far below the centre: bodies lift
    float playerDamageScale = 1.0f;  // share of the damage the player's own body takes
    bool isFlash = false;
    LayerMask layers;                // every layer
    std::string effect = "kit_explosion";  // template shown at the centre; "" for none
    AudioClipRef sound = "explosion";
};

// Scene files: "blast": {"damage": 120, "radius": 6, "isFlash": false, "layers": ["Default"],
// "effect": "kit_explosion", "sound": "explosion", ...}. Keys not given keep their value.
template <> struct FieldCodec<BlastSettings> {
    static void read(const Json& j, BlastSettings& out, FieldReader& r);
};

struct BlastReport {
    int victims = 0;  // hit through the hook or the player's body (damaging blasts only)
    int pushed = 0;   // rigid bodies pushed
};

namespace Blast {
// isFlash overrides settings.isFlash (a thrown grenade's kind is decided as it is thrown).
BlastReport detonate(const BlastSettings& settings, const Vec3& center, BlastKind kind, Transform* source, bool isFlash);
inline BlastReport detonate(const BlastSettings& settings, const Vec3& center, BlastKind kind, Transform* source)
{
    return detonate(settings, center, kind, source, settings.isFlash);
}
// Damage at a distance from the centre: linear to 0 at the radius.
float falloff(float damage, float distance, float radius);
// Distance from a point to the collider's surface (0 inside); meshes use their centre.
float distanceTo(const Collider& collider, const Vec3& point);
}  // namespace Blast
