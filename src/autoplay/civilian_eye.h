// Whom not to hit: a shopper, a stall keeper or a hostage wears a light
// shirt and blue jeans (FigureLook::streetClothes). The eye picks out the
// drawn shirts and jeans that show (nothing in front of them) and says
// whether one is in the line of fire near the aimed spot, so the trigger
// waits until the way is clear.
#pragma once

#include "autoplay/view.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

#include <vector>

class GameObject;
class MeshRenderer;

class CivilianEye {
public:
    static constexpr float kClearance = 0.65f;  // metres to either side of a civilian a shot must stay

    CivilianEye();
    // Once a frame, before any shot.
    void look(const View& view, double now);
    // A civilian shows within his clearance of the line to these angles (yaw, pitch).
    bool inLineOfFire(const Vec2& aim, float aimError) const;
    int civiliansInSight() const;

private:
    enum class Shows : unsigned char { Unknown, Yes, No };
    // A drawn piece of clothing this frame. Whether it shows costs a ray, so
    // it is found out only for pieces near a line of fire, and once a frame.
    struct Seen {
        Vec3 at{0, 0, 0};
        Vec2 angles{0, 0};
        float distance = 0.0f;
        const GameObject* wearer = nullptr;
        mutable Shows shows = Shows::Unknown;
    };
    void gather(double now);
    bool showing(const Seen& s) const;

    std::vector<Ref<MeshRenderer>> clothes_;
    std::vector<MeshRenderer*> scratch_;
    std::vector<Seen> seen_;
    View view_;
    double gatheredAt_ = -1e9;
};
