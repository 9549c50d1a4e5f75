// IntroSceneController: the intro scene's start button shows the loading
// panel and goes on to the menu scene.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class IntroSceneController : public Component {
public:
    Ref<GameObject> loadingScreen;

    void startGameOnClick();

private:
    bool leaving_ = false;
};
