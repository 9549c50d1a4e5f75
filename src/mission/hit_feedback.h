// HitFeedback: what the HUD shows of hits. A player's hit on a soldier flashes
// a marker on the crosshair (a bigger red one for a head shot); a shot at the
// player reddens the screen's edges and lights the arc on the side it came
// from, relative to the view.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_instance.h"

class Image;

class HitFeedback : public Component, public SceneInstance<HitFeedback> {
public:
    enum class Side { None, Left, Right, Front, Back };

    Ref<Image> marker;
    Ref<Image> headMarker;
    Ref<Image> vignette;
    Ref<Image> arcLeft;
    Ref<Image> arcRight;
    Ref<Image> arcFront;
    Ref<Image> arcBack;
    float markerSeconds = 0.2f;
    float headMarkerSeconds = 0.4f;
    float hurtSeconds = 0.7f;
    float vignetteAlpha = 0.75f;

    // Safe to call with no HUD in the scene.
    static void enemyHit(bool head);
    static void playerHitFrom(const Vec3& attacker);

    void OnEnable() override;
    void LateUpdate() override;

    bool markerVisible() const;
    bool headMarkerVisible() const;
    Side hurtSide() const;  // None once the arc has faded
    static Side sideOf(const Vec3& attacker);

private:
    void showEnemyHit(bool head);
    void showPlayerHit(const Vec3& attacker);

    // Unscaled, so the marker fades at its pace in the bullet camera's slow time too.
    double markerUntil_ = -1.0;
    bool head_ = false;
    double hurtUntil_ = -1.0;
    Side side_ = Side::None;
};
