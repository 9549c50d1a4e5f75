// The two ways the game runs frames: headless (fixed 1/60 s, as fast as the
// CPU allows) and in the window (real frame times, events from SDL).
#pragma once

#include "app/app_options.h"

class Runtime;
class ScriptPlayer;

struct LoopResult {
    int status = 0;
    long long frames = 0;
};

LoopResult runHeadless(Runtime& runtime, const AppOptions& options);
LoopResult runWindowed(Runtime& runtime, const AppOptions& options);
