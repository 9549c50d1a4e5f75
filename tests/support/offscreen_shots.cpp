/*
 * Sets up a runtime that renders offscreen, steps it by fixed frames and saves pictures named
 * after prefix, screen and size. The renderer pointer is borrowed from the runtime's engine, so
 * step and save are for use before close, and save needs available() to be true.
 */
#include "offscreen_shots.h"

#include "platform/core/time.h"
#include "platform/data/scene_loader.h"
#include "platform/render/render_service.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>

namespace {

// The GL driver stays loaded for the whole process: unloading it between
// runtimes would leave its globals looking leaked to the sanitizer.
void keepGlLoaded()
{
    // A static initialiser runs once per process, however many runtimes are made. The offscreen
    // driver is only a default: an SDL_VIDEODRIVER already set wins.
    static const bool loaded = [] {
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    }();
    (void)loaded;
}

std::string outputPath(const std::string& name)
{
    const char* dir = std::getenv("LONGSHOT_RENDER_OUT");
    const std::filesystem::path folder =
        dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(LONGSHOT_BINARY_DIR) / "render_out";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

}  // namespace

OffscreenShots::OffscreenShots(int width, int height, std::string prefix)
    : width_(width), height_(height), prefix_(std::move(prefix))
{
    Log::setConsole(false);
    SceneLoader::setDataRoot(LONGSHOT_DATA_DIR);
    keepGlLoaded();
    RuntimeOptions o;
    o.headless = true;
    o.offscreen = true;
    o.memoryStore = true;
    o.width = width;
    o.height = height;
    runtime_ = std::make_unique<Runtime>(o);
    renderer_ = runtime_->engine().service<RenderService>();
}

OffscreenShots::~OffscreenShots() { close(); }

void OffscreenShots::close()
{
    // Cleared first, as the runtime's end would leave it dangling. A second call, such as the
    // destructor's, finds both pointers already null.
    renderer_ = nullptr;
    runtime_.reset();
    // The time scale is global and would carry over into the next test.
    Time::setTimeScale(1.0f);
}

void OffscreenShots::step(int frames)
{
    for (int i = 0; i < frames; ++i) engine().step(1.0f / 60.0f);
}

// Rounds to the nearest frame: 0.33 s is 19.8 frames, so 20 are stepped.
void OffscreenShots::seconds(float s) { step(static_cast<int>(s * 60.0f + 0.5f)); }

bool OffscreenShots::save(const std::string& screen)
{
    return renderer_->saveScreenshot(
        outputPath(prefix_ + screen + "_" + std::to_string(width_) + "x" + std::to_string(height_) + ".png"));
}
