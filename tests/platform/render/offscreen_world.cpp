/*
 * Starts a headless runtime whose renderer choice is steered by environment variables, then lets
 * tests load a scene, step it, capture pixels and compare pictures. The constructor looks up the
 * RenderService and, when there is none, stores a reason taken from the captured log. Callers must
 * check available() first, because renderer() and capture() dereference that pointer unchecked.
 */
#include "offscreen_world.h"

#include "platform/core/time.h"
#include "platform/data/scene_loader.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <vector>

// Each test opens and closes its own context; unloading the GL driver in
// between would make everything its globals point at look leaked to the leak
// checker. Loaded once here, it stays until the process ends.
void keepGlLibraryLoaded()
{
    // A function-local static runs the lambda on the first call only, so later worlds pass
    // straight through. A video driver set in the environment takes precedence over the offscreen
    // hint.
    static const bool loaded = [] {
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    }();
    (void)loaded;
}

OffscreenWorld::OffscreenWorld(Options options)
{
    Log::setConsole(false);
    SceneLoader::setDataRoot(LONGSHOT_DATA_DIR);
    keepGlLibraryLoaded();
    // The render factory reads these while the runtime starts.
    setenv("LONGSHOT_OFFSCREEN", "1", 1);
    setenv("LONGSHOT_GLES", options.gles ? "1" : "0", 1);
    RuntimeOptions ro;
    ro.headless = true;
    ro.memoryStore = true;
    ro.width = options.width;
    ro.height = options.height;
    runtime_ = std::make_unique<Runtime>(ro);
    // The variables are process-wide, so they are cleared as soon as the runtime is up; a world
    // created later would otherwise inherit them.
    unsetenv("LONGSHOT_OFFSCREEN");
    unsetenv("LONGSHOT_GLES");
    renderer_ = runtime_->engine().service<RenderService>();
    if (!renderer_) {
        reason_ = "no offscreen GL context";
        // The loop has no break, so the last matching log line becomes the reason.
        for (const auto& line : log_.lines())
            if (line.find("No GL renderer") != std::string::npos) reason_ = line;
    }
}

OffscreenWorld::~OffscreenWorld()
{
    // The runtime is torn down before the time scale is restored. The scale is static state that
    // would otherwise carry over into the next test.
    runtime_.reset();
    Time::setTimeScale(1.0f);
}

bool OffscreenWorld::loadSceneJson(const std::string& json)
{
    std::vector<GameObject*> created;
    if (!SceneLoader::build(json, "render_test_scene.json", created)) return false;
    // Objects come to life only after the whole scene was built; a failed build returns before
    // this.
    engine().bringToLife(created);
    return true;
}

void OffscreenWorld::step(int frames)
{
    // The fixed step keeps results independent of machine speed: three frames advance 0.05 s.
    for (int i = 0; i < frames; ++i) engine().step(1.0f / 60.0f);
}

PixelImage OffscreenWorld::capture()
{
    PixelImage image;
    renderer_->captureFrame(image);
    return image;
}

std::string OffscreenWorld::testsPath(const std::string& relative) { return std::string(LONGSHOT_TESTS_DIR) + "/" + relative; }

std::string OffscreenWorld::outputPath(const std::string& fileName)
{
    const char* dir = std::getenv("LONGSHOT_RENDER_OUT");
    const std::filesystem::path folder =
        dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(LONGSHOT_BINARY_DIR) / "render_out";
    std::filesystem::create_directories(folder);
    return (folder / fileName).string();
}

ImageDifference compareImages(const PixelImage& a, const PixelImage& b, int tolerance)
{
    ImageDifference d;
    d.sameSize = a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size();
    // Empty images leave here too, which avoids a division by zero below. With sameSize false the
    // other fields stay 0, so check it first.
    if (!d.sameSize || a.rgba.empty()) return d;
    long total = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int diff = std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            total += diff;
            worst = std::max(worst, diff);
        }
        // A pixel counts once, by its worst colour channel: differences of 3, 0 and 9 at tolerance
        // 8 add one. Alpha is not compared.
        if (worst > tolerance) ++d.differingPixels;
    }
    // Averages over colour channels only: two pixels hold 8 bytes, and 8 / 4 * 3 gives 6.
    d.meanDifference = static_cast<double>(total) / static_cast<double>(a.rgba.size() / 4 * 3);
    return d;
}
