// CameraShake: the eye shakes for a moment when a blast goes off nearby (a
// grenade, a shell, a flash-bang), harder the nearer it was, dying away over
// `seconds`. It tilts only the drawn view (Camera::shake), so the aim and the
// look controller never see it. Game time: a pause holds it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class Camera;
struct BlastEvent;

class CameraShake : public Component {
public:
    float maxDegrees = 2.5f;  // the tilt of a blast at the eye
    float seconds = 0.55f;
    float reach = 45.0f;      // metres beyond a blast's own radius at which it no longer shakes
    float flashShare = 0.5f;  // a flash-bang shakes this much of a grenade
    float hz = 17.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // A blast at this point: the strength it starts the shake with (0 to 1).
    float strengthOf(const BlastEvent& blast) const;
    void shake(float strength);
    // The tilt now, in degrees (pitch, yaw, roll).
    Vec3 tilt() const;

private:
    Camera* camera() const;

    float strength_ = 0.0f;
    float elapsed_ = 0.0f;
};
