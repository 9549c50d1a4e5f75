/*
 * Creates the singletons' shared host on first request and again if it has gone.
 */
#include "menus/singleton.h"

#include "platform/core/engine.h"

GameObject* SingletonManager::hostObject()
{
    if (GameObject* host = _hostObject.get()) return host;
    GameObject* host = Engine::get().createObject("-SingletonManager");
    host->keepAcrossLoads();
    _hostObject.reset(host);
    return host;
}
