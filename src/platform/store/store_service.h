// The store's engine service: when the application leaves the foreground it
// flushes the store to disk, in every scene, before the system may end the
// process.
#pragma once

#include "platform/core/engine_service.h"

class StoreService : public EngineService {
public:
    void applicationPause(bool paused) override;
};
