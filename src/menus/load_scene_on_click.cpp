/*
 * Both button targets end in loadScene, which restores the time scale and loads the scene named in
 * sceneName. playLevel first checks the mission against the stored progress; a locked one changes
 * nothing, an open one becomes the current level before the load begins.
 */
#include "menus/load_scene_on_click.h"

#include "menus/level_lock.h"
#include "mission/progress_store.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/data/component_registration.h"

void LoadSceneOnClick::loadScene()
{
    // A game-over screen leaves time frozen; the next scene starts at normal speed.
    Time::setTimeScale(1.0f);
    Engine::get().scenes().loadScene(sceneName);
}

void LoadSceneOnClick::playLevel(int level)
{
    if (!LevelLock::isOpen(level)) {
        Log::warning("Mission ", level, " is locked: clear mission ", level - 1, " first");
        return;
    }
    Globals::currentLevelNumber = level;
    loadScene();
}

LONGSHOT_COMPONENT(LoadSceneOnClick)
{
    r.field("sceneName", &LoadSceneOnClick::sceneName);
    r.op("loadScene", &LoadSceneOnClick::loadScene);
    r.op("playLevel", &LoadSceneOnClick::playLevel);
}
