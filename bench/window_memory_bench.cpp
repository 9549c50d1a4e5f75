// A mission played in a window through SDL's offscreen video driver (as the
// tests and recordings run it), in a child process: its peak memory (the
// child's maximum resident set) and the frames drawn for the seconds played.
// Goal: memory flat (well under 200 MB) and frames paced near 60 a second.
#include <benchmark/benchmark.h>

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

void BM_OffscreenWindowMission(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("longshot-window-bench-" + std::to_string(::getpid()));
    const std::filesystem::path report = folder / "report.json";
    const std::string binary = gameBinary().string();
    double peakMb = 0, frames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string data = (folder / "data").string(), out = report.string(), seconds = std::to_string(kSeconds);
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execl(binary.c_str(), binary.c_str(), "--scene", "Gameplay", "--level", "1", "--autoplay", "--seconds",
                    seconds.c_str(), "--data-dir", data.c_str(), "--report", out.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("the game did not finish (no display driver or GL?): " + binary).c_str());
            break;
        }
        peakMb = std::max(peakMb, static_cast<double>(usage.ru_maxrss) / 1024.0);
        frames += framesIn(report);
    }
    state.counters["peak_MB"] = peakMb;
    state.counters["frames_per_second_played"] = frames / static_cast<double>(state.iterations()) / kSeconds;
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_OffscreenWindowMission)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
