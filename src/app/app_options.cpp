/*
 * Turns the command line into an AppOptions and, as a separate step, checks the paths in it
 * against the disk. parseAppOptions reads the arguments left to right and stops at the first bad
 * one with the reason in error; what it stored before that stays in out. checkAppPaths works on
 * the parsed result and only looks, creating nothing. main prints the error from either one and
 * exits.
 */
#include "app/app_options.h"

#include "platform/system/app_paths.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

// from_chars stops at the first character that does not fit, so a good ec is not enough: 12x reads
// 12 and is refused because ptr is short of end. Empty text, a leading space, a plus sign and a
// value too large for T fail too.
template <class T> bool parseNumber(const char* text, T& out)
{
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* appUsage()
{
    return "usage: longshot [--headless] [--scene NAME] [--level N] [--seconds S] [--script FILE]\n"
           "                [--autoplay] [--autoplay-skill X] [--seed N] [--data-dir DIR] [--report FILE]\n"
           "                [--log FILE] [--screenshot FILE] [--content-host URL|off]\n";
}

bool parseAppOptions(int argc, char** argv, AppOptions& out, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i onto the next argument, so the loop does not read the value as an option. It is
        // taken as it stands, dash or not: --level -3 gets as far as the range check.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--headless") out.headless = true;
        else if (arg == "--autoplay") out.autoplay = true;
        else if (arg == "--help" || arg == "-h") out.help = true;
        else if (arg == "--scene") {
            if (!value(v)) return false;
            out.scene = v;
        } else if (arg == "--level") {
            int n = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, n) || n < 1) {
                error = "--level takes a level number from 1";
                return false;
            }
            out.level = n;
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            // NaN and infinity would pass "> 0" and a run with --seconds has no safety cap.
            if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > kMaxSeconds) {
                error = "--seconds takes a positive number of simulated seconds, at most " + std::to_string(static_cast<int>(kMaxSeconds));
                return false;
            }
            out.seconds = s;
        } else if (arg == "--autoplay-skill") {
            float skill = 0;
            if (!value(v)) return false;
            // Written as a negated range so that NaN, which fails both comparisons, is refused.
            if (!parseNumber(v, skill) || !(skill >= 0.0f && skill <= 1.0f)) {
                error = "--autoplay-skill takes a number from 0 (a beginner) to 1 (a very good player)";
                return false;
            }
            out.autoplaySkill = skill;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            // The seed is unsigned, so from_chars refuses a minus sign: -1 is an error, not a huge
            // seed.
            if (!parseNumber(v, out.seed)) {
                error = "--seed takes a whole number";
                return false;
            }
        } else if (arg == "--script") {
            if (!value(v)) return false;
            out.script = v;
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            out.dataDir = v;
        } else if (arg == "--report") {
            if (!value(v)) return false;
            out.report = v;
        } else if (arg == "--log") {
            if (!value(v)) return false;
            out.log = v;
        } else if (arg == "--content-host") {
            if (!value(v)) return false;
            const std::string host = v;
            if (host != "off" && !AppPaths::isContentHost(host)) {
                error = "--content-host takes an http:// or https:// address, or off";
                return false;
            }
            // For off the optional is set but empty, which is not the same as unset: main uses a
            // set value as it is and reads the configured host only when the option is absent.
            out.contentHost = host == "off" ? std::string() : host;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            out.screenshot = v;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

bool checkAppPaths(const AppOptions& options, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!options.dataDir.empty()) {
        // The store would silently live in memory only: the player's progress would not be kept.
        const fs::path dir(options.dataDir);
        if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
            error = "--data-dir " + options.dataDir + " is not a directory";
            return false;
        }
        // A missing folder can be made only below a real one, so the nearest existing ancestor
        // decides. For /a/b/c with /a a plain file, /a/b is not found, then /a is found and
        // refused. The walk ends at the empty path for a relative folder, or at the root, which is
        // its own parent.
        for (fs::path up = dir.parent_path(); !up.empty() && up != up.parent_path(); up = up.parent_path())
            if (fs::exists(up, ec)) {
                if (!fs::is_directory(up, ec)) {
                    error = "--data-dir " + options.dataDir + " cannot be made: " + up.string() + " is not a directory";
                    return false;
                }
                break;
            }
    }
    // An empty path means the option was not given. A file that does not exist yet passes.
    for (const auto& [flag, path] : {std::pair{"--report", &options.report}, std::pair{"--log", &options.log},
                                     std::pair{"--screenshot", &options.screenshot}})
        if (!path->empty() && fs::is_directory(*path, ec)) {
            error = std::string(flag) + " " + *path + " is a directory, not a file";
            return false;
        }
    return true;
}
