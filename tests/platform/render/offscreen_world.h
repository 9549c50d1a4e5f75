// A runtime drawing through offscreen GL at a small size, for render tests.
// available() is false (and reason() says why) when no GL context can be had;
// tests then skip.
#pragma once

#include "platform/core/log.h"
#include "platform/render/image_file.h"
#include "platform/render/render_service.h"
#include "platform/runtime/runtime.h"

#include <memory>
#include <string>

class OffscreenWorld {
public:
    struct Options {
        int width = 160, height = 90;
        bool gles = false;
    };
    explicit OffscreenWorld(Options options);
    ~OffscreenWorld();

    bool available() const { return renderer_ != nullptr; }
    const std::string& reason() const { return reason_; }
    Engine& engine() { return runtime_->engine(); }
    RenderService& renderer() { return *renderer_; }

    bool loadSceneJson(const std::string& json);
    void step(int frames = 1);
    PixelImage capture();

    // A file under tests/ (reference images live beside the tests).
    static std::string testsPath(const std::string& relative);
    // Where tests leave pictures to look at: $LONGSHOT_RENDER_OUT, else <build>/render_out.
    static std::string outputPath(const std::string& fileName);

private:
    LogCapture log_;
    std::unique_ptr<Runtime> runtime_;
    RenderService* renderer_ = nullptr;
    std::string reason_;
};

// Loads the GL library for the rest of the process (see offscreen_world.cpp).
void keepGlLibraryLoaded();

// Pixels differing by more than tolerance in any channel, and the mean absolute difference.
struct ImageDifference {
    bool sameSize = false;
    int differingPixels = 0;
    double meanDifference = 0;
};
ImageDifference compareImages(const PixelImage& a, const PixelImage& b, int tolerance);
