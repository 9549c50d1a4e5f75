/*
 * Registers StoreService with the engine; a pause saves PlayerPrefs, while the call with paused
 * false does nothing.
 */
#include "platform/store/store_service.h"

#include "platform/runtime/runtime.h"
#include "platform/store/player_prefs.h"

void StoreService::applicationPause(bool paused)
{
    if (paused) PlayerPrefs::Save();
}

LONGSHOT_SERVICE(StoreService, 5, [](const RuntimeOptions&, Engine&) -> std::unique_ptr<EngineService> {
    return std::make_unique<StoreService>();
});
