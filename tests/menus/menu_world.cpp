/*
 * Starts each menu test from cleared static state and drives the scene frame by frame: a press or
 * key goes down, a frame runs, then it goes up.
 */
#include "menu_world.h"

#include "menus/policy_pop_up.h"
#include "mission/progress_store.h"
#include "platform/data/component_registration.h"

LONGSHOT_COMPONENT(CountingAds) {}

void MenuWorld::reset()
{
    Globals::reset();
    CountingAds::interstitials = 0;
    PolicyPopUp::PopUpEnablingCounter = 0;
}

void MenuWorld::openMenu(bool withAds)
{
    // The facade is created before the menu loads, so it must outlive that load.
    if (withAds) w_.create("Ads")->addComponent<CountingAds>()->gameObject().keepAcrossLoads();
    w_.engine().scenes().loadSceneNow("MainMenu");
    w_.step();
}

bool MenuWorld::press(const std::string& widget)
{
    if (!widgetHooks().press(widget, true)) return false;
    w_.step();
    widgetHooks().press(widget, false);
    w_.step();
    return true;
}

void MenuWorld::key(const char* name)
{
    auto* input = w_.engine().service<InputService>();
    input->queueKey(name, true);
    w_.step();
    input->queueKey(name, false);
    w_.step();
}
