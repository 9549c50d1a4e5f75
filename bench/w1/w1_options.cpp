/*
 * Walks the arguments once from left to right, filling an Options that starts with the defaults. A
 * value is taken from the argument after its option and must parse as a whole, and the first error
 * ends the walk with a message. A repeated option overwrites the earlier value.
 */
#include "w1_options.h"

#include <charconv>
#include <string_view>

namespace w1 {

const char* const kUsage =
    "usage: w1 [--raw] [--n 10,50,200] [--runs 3] [--frames 1000] [--warmup 100] [--tile 250] [--json FILE] [--check]\n"
    "  (default) run the variant written as game code on our engine\n"
    "  --raw     run the variant written directly on Bullet and Recast/Detour\n"
    "  --tile    navmesh bake tiles of this many cells a side, built in parallel (0: one tile, as W1 describes)\n"
    "  --check   print the layout's check values and exit (non-zero on any mismatch)\n";

namespace {

// The whole text must be a number: "12x", an empty text, a leading space or a plus sign fail, as
// do values too large for int. out is left alone on failure.
bool parseInt(std::string_view text, int minimum, int& out)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < minimum) return false;
    out = value;
    return true;
}

// Takes one number per round and cuts it off with its comma, so "10,50,200" gives three counts.
// "10," fails, because an empty text is left after the comma. On failure out may hold the counts
// read so far.
bool parseCounts(std::string_view text, std::vector<int>& out)
{
    out.clear();
    while (true) {
        const auto comma = text.find(',');
        int n = 0;
        if (!parseInt(text.substr(0, comma), 1, n)) return false;
        out.push_back(n);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Advances the loop's own index, so the value is not read again as an option. The next
        // argument is taken whatever it looks like: in "--runs --raw" the value is "--raw", which
        // then fails to parse.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        bool ok = true;
        // Parsing goes on after this, so a bad option later in the line is still an error.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--raw") {
            options.raw = true;
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--n") {
            const auto v = value();
            ok = v && parseCounts(*v, options.soldierCounts);
        } else if (arg == "--runs") {
            const auto v = value();
            ok = v && parseInt(*v, 1, options.runs);
        } else if (arg == "--frames") {
            const auto v = value();
            ok = v && parseInt(*v, 1, options.measuredFrames);
        } else if (arg == "--warmup") {
            const auto v = value();
            // Zero is allowed here and for --tile, where it has a meaning; the counts of runs,
            // frames and soldiers must be at least 1.
            ok = v && parseInt(*v, 0, options.warmupFrames);
        } else if (arg == "--tile") {
            const auto v = value();
            ok = v && parseInt(*v, 0, options.tileCells);
        } else if (arg == "--json") {
            const auto v = value();
            ok = v && !v->empty();
            if (ok) options.jsonPath = std::string(*v);
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        if (!ok) {
            // arg still names the option, even though value() may have moved the index on.
            error = "bad or missing value for " + std::string(arg);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace w1
