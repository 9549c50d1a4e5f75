// LoadSceneOnClick: a button target that loads a scene by name, for screens
// that only lead elsewhere (the placeholder menu and its mission list).
#pragma once

#include "platform/core/component.h"

#include <string>

class LoadSceneOnClick : public Component {
public:
    std::string sceneName = "Gameplay";

    void loadScene();
    // Plays one mission of the gameplay scene, if it is open (see LevelLock).
    void playLevel(int level);
};
