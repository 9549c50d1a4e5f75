// Must compile: a game source that reaches everything through the engine's headers.
#include "platform/core/math.h"
#include "platform/data/component_registration.h"
#include "platform/physics/physics.h"
#include "platform/render/window.h"
#include "platform/store/player_prefs.h"

Vec3 probeUp() { return {0.0f, 1.0f, 0.0f}; }
