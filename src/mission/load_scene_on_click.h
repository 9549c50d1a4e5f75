// LoadSceneOnClick: a button target that loads a scene by name, for screens
// that only lead elsewhere (the placeholder menu).
#pragma once

#include "platform/core/component.h"

#include <string>

class LoadSceneOnClick : public Component {
public:
    std::string sceneName = "Gameplay";

    void loadScene();
};
