/*
 * The first press shows the loading panel, if one is set, and then asks the engine for the menu
 * scene; a latch turns away later presses.
 */
#include "menus/intro_scene_controller.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/data/component_registration.h"

void IntroSceneController::startGameOnClick()
{
    if (leaving_) return;  // one load, however often the button is pressed
    leaving_ = true;
    // Without a panel the scene still loads.
    if (GameObject* panel = loadingScreen.get()) panel->setActive(true);
    Engine::get().scenes().loadScene("MainMenu");
}

LONGSHOT_COMPONENT(IntroSceneController)
{
    r.field("loadingScreen", &IntroSceneController::loadingScreen);
    r.op("startGameOnClick", &IntroSceneController::startGameOnClick);
}
