// EnemyLocator: the floating health bar over a soldier. It copies the bar
// widget onto the HUD canvas (the object tagged "MainCanvas") at its first
// frame, keeps it over the soldier's head through the camera every frame,
// shows it at each hit and fades it out again.
#pragma once

#include "characters/enemy_health_bar.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>

class Camera;
class CanvasGroup;
class Image;
class RectTransform;

class EnemyLocator : public Component, public EnemyHealthBar {
public:
    // Scene fields.
    std::string healthPanel = "enemy_health_bar";  // the widget template to copy
    float healthPanelOffset = 0.35f;               // above the soldier's origin, world units
    float timeToStay = 2.0f;                       // seconds a bar stays after a change
    Ref<Image> Bar;                                // the filled image; the copy's "Bar" when not set
    bool isStar = true;                            // the first update (the set-up's) stays hidden

    // Run time.
    Ref<GameObject> canvas;
    Ref<Camera> View;
    Ref<GameObject> HP;
    Ref<CanvasGroup> CG;
    bool isUpdate = false;
    float timer = 0.0f;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void updateBarValue(float value) override;
    void DestroyHealthBar() override;
    void changeMainCamera(Camera* cam);

private:
    Ref<RectTransform> rect_;
};
