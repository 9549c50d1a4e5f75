#include "app/app_options.h"

#include <charconv>
#include <cstring>

namespace {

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
           "                [--log FILE] [--screenshot FILE]\n";
}

bool parseAppOptions(int argc, char** argv, AppOptions& out, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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
            if (!parseNumber(v, s) || s <= 0) {
                error = "--seconds takes a positive number of simulated seconds";
                return false;
            }
            out.seconds = s;
        } else if (arg == "--autoplay-skill") {
            float skill = 0;
            if (!value(v)) return false;
            if (!parseNumber(v, skill) || !(skill >= 0.0f && skill <= 1.0f)) {
                error = "--autoplay-skill takes a number from 0 (a beginner) to 1 (a very good player)";
                return false;
            }
            out.autoplaySkill = skill;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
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
