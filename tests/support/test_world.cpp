/*
 * Gives each test a headless engine over its own temporary folder, where time moves only as frames
 * are stepped. Scenes from a file or a string share one path, which builds the objects and then
 * brings them to life.
 */
#include "test_world.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/data/scene_loader.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace {
std::filesystem::path makeTempDir()
{
    // The process id separates test programs running side by side; the counter separates worlds
    // within one.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("longshot-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(Options options) : dataDir_(makeTempDir())
{
    Log::setConsole(false);
    SceneLoader::setDataRoot(LONGSHOT_DATA_DIR);
    RuntimeOptions ro;
    ro.headless = true;
    ro.dataDir = dataDir_.string();
    ro.memoryStore = !options.fileStore;
    ro.seed = options.seed;
    runtime_ = std::make_unique<Runtime>(ro);
}

TestWorld::~TestWorld()
{
    // The runtime goes first, so nothing is using the folder when it is deleted.
    runtime_.reset();
    Time::setTimeScale(1.0f);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void TestWorld::step(int frames, float dt)
{
    for (int i = 0; i < frames; ++i) engine().step(dt);
}

void TestWorld::stepSeconds(float seconds, float dt)
{
    // The small margin keeps rounding in the summed frame times from costing an extra frame.
    const double end = Time::timeAsDouble() + seconds - 1e-6;
    // Ends the loop if simulated time stands still, as at time scale 0.
    int guard = 0;
    while (Time::timeAsDouble() < end && guard++ < 10'000'000) engine().step(dt);
}

bool TestWorld::loadSceneFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return loadSceneJson(text, path);
}

bool TestWorld::loadSceneJson(const std::string& json, const std::string& fileName)
{
    std::vector<GameObject*> created;
    if (!SceneLoader::build(json, fileName, created)) return false;
    engine().bringToLife(created);
    return true;
}

std::string TestWorld::dataPath(const std::string& relative) { return std::string(LONGSHOT_DATA_DIR) + "/" + relative; }
