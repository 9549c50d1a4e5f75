// NoCahPanel: the not-enough-cash panel. Back closes it; watching a video for
// cash is not offered, so that button does nothing.
#pragma once

#include "platform/core/component.h"

class Button;

class NoCahPanel : public Component {
public:
    Ref<Button> backBtn;
    Ref<Button> watchVideoBtn;
    Ref<GameObject> noCashEffect;

    void OnEnable() override;
    void OnDisable() override;

    void BackButtonPress();
    void WatchVideoPress() {}
    void DisableEffect();
};
