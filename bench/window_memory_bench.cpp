// A mission played in a window, in a child process: its peak memory (the
// child's maximum resident set) and the frames drawn for the seconds played.
// BM_OffscreenWindowMission goes through SDL's offscreen video driver (as the
// tests and recordings run it): memory flat (well under 200 MB) and frames
// paced near 60 a second. BM_XWindowMission opens a real window on $DISPLAY
// (an X server such as Xvfb :99 -screen 0 1280x720x24), level 5, once with a
// fresh data folder (the navmesh is baked) and once again with the same folder
// (the baked navmesh is read back); it is skipped without a display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kSeconds = 5;

std::filesystem::path gameBinary()
{
    // The bench programs sit in <build>/bench, the game in <build>.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "longshot";
}

int framesIn(const std::filesystem::path& report)
{
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const auto at = s.find("\"frames\":");
    return at == std::string::npos ? -1 : std::atoi(s.c_str() + at + 9);
}

// One run of the game; false when it did not finish. Peak memory in MB.
bool runMission(const std::string& binary, const std::filesystem::path& folder, const std::filesystem::path& report,
                const char* videoDriver, int level, double& peakMb, double& frames)
{
    const std::string data = (folder / "data").string(), out = report.string(), seconds = std::to_string(kSeconds);
    const std::string levelText = std::to_string(level);
    const pid_t child = ::fork();
    if (child == 0) {
        if (videoDriver) ::setenv("SDL_VIDEODRIVER", videoDriver, 1);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(binary.c_str(), binary.c_str(), "--scene", "Gameplay", "--level", levelText.c_str(), "--autoplay", "--seconds",
                seconds.c_str(), "--data-dir", data.c_str(), "--report", out.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    frames = framesIn(report);
    return true;
}

void BM_XWindowMission(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no DISPLAY: start an X server (Xvfb) and set DISPLAY");
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("longshot-xwindow-bench-" + std::to_string(::getpid()));
    const std::filesystem::path report = folder / "report.json";
    const std::string binary = gameBinary().string();
    double freshMb = 0, warmMb = 0, frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        double peak = 0, drawn = 0;
        if (!runMission(binary, folder, report, "x11", 5, peak, drawn)) {
            state.SkipWithError(("the game did not finish on the X display: " + binary).c_str());
            break;
        }
        freshMb = std::max(freshMb, peak);
        frames += drawn;
        if (!runMission(binary, folder, report, "x11", 5, peak, drawn)) {
            state.SkipWithError(("the game did not finish on the X display: " + binary).c_str());
            break;
        }
        warmMb = std::max(warmMb, peak);
    }
    state.counters["peak_MB_fresh"] = freshMb;
    state.counters["peak_MB_warm"] = warmMb;
    state.counters["frames_per_second_played"] = frames / static_cast<double>(state.iterations()) / kSeconds;
    std::filesystem::remove_all(folder);
}

void BM_OffscreenWindowMission(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("longshot-window-bench-" + std::to_string(::getpid()));
    const std::filesystem::path report = folder / "report.json";
    const std::string binary = gameBinary().string();
    double peakMb = 0, frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        double peak = 0, drawn = 0;
        if (!runMission(binary, folder, report, "offscreen", 1, peak, drawn)) {
            state.SkipWithError(("the game did not finish (no display driver or GL?): " + binary).c_str());
            break;
        }
        peakMb = std::max(peakMb, peak);
        frames += drawn;
    }
    state.counters["peak_MB"] = peakMb;
    state.counters["frames_per_second_played"] = frames / static_cast<double>(state.iterations()) / kSeconds;
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_OffscreenWindowMission)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_XWindowMission)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
