#include "mission/load_scene_on_click.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"

void LoadSceneOnClick::loadScene()
{
    // A game-over screen leaves time frozen; the next scene starts at normal speed.
    Time::setTimeScale(1.0f);
    Engine::get().scenes().loadScene(sceneName);
}

LONGSHOT_COMPONENT(LoadSceneOnClick)
{
    r.field("sceneName", &LoadSceneOnClick::sceneName);
    r.op("loadScene", &LoadSceneOnClick::loadScene);
}
