// OffscreenShots: a headless runtime that draws through offscreen GL at a
// given size, stepped at the game's fixed 1/60 s, for tests that save pictures
// of screens for a person to look at. Pictures land in <build>/render_out (or
// $LONGSHOT_RENDER_OUT) as <prefix><screen>_<width>x<height>.png. Without a GL
// context available() is false and the test should skip.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

#include <memory>
#include <string>

class RenderService;

class OffscreenShots {
public:
    OffscreenShots(int width, int height, std::string prefix);
    ~OffscreenShots();
    OffscreenShots(const OffscreenShots&) = delete;
    OffscreenShots& operator=(const OffscreenShots&) = delete;

    bool available() const { return renderer_ != nullptr; }
    Runtime& runtime() { return *runtime_; }
    Engine& engine() { return runtime_->engine(); }
    void step(int frames);
    void seconds(float s);
    bool save(const std::string& screen);
    // Ends the runtime now, for a test that has more to tear down after it.
    void close();

private:
    int width_, height_;
    std::string prefix_;
    LogCapture log_;
    std::unique_ptr<Runtime> runtime_;
    RenderService* renderer_ = nullptr;
};
