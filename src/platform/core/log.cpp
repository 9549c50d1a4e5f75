/*
 * Delivers each log line to stderr, an optional file and the registered sinks, all kept in one
 * state object that the static methods share. The level threshold is applied by the header's write
 * before it formats; emit delivers whatever it is given. A capture object is a sink that registers
 * itself on construction, stores the bare text without level or prefix, and unregisters on
 * destruction.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <map>

namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel minimum = LogLevel::Info;
    bool console = true;
    std::FILE* file = nullptr;
};

// Built on first use, so logging from another file's static initialiser already finds it ready.
LogState& state()
{
    static LogState s;
    return s;
}

}  // namespace

const char* logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::emit(LogLevel level, std::string_view line)
{
    LogState& s = state();
    if (s.console || s.file) {
        const std::string text = std::string("[") + logLevelName(level) + "] " + std::string(line) + "\n";
        if (s.console) std::fputs(text.c_str(), stderr);
        if (s.file) {
            std::fputs(text.c_str(), s.file);
            // Flushed per line so the last lines are not left in the stdio buffer if the process
            // crashes.
            std::fflush(s.file);
        }
    }
    // Copy the ids first: a sink may remove itself.
    std::vector<int> ids;
    for (auto& [id, sink] : s.sinks) ids.push_back(id);
    for (int id : ids) {
        // Looked up again because an earlier sink may have removed this one. A sink added during
        // the loop first hears the next line.
        auto it = s.sinks.find(id);
        if (it != s.sinks.end()) it->second(level, line);
    }
}

int Log::addSink(Sink sink)
{
    LogState& s = state();
    // Ids are not reused, so removing an old id cannot hit a newer sink.
    const int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }
LogLevel Log::minimumLevel() { return state().minimum; }
void Log::setMinimumLevel(LogLevel level) { state().minimum = level; }
void Log::setConsole(bool on) { state().console = on; }

// The old file is closed first, so a failed open leaves no log file at all. Mode "w" empties an
// existing file.
bool Log::setFile(const std::string& path)
{
    LogState& s = state();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

LogCapture::LogCapture()
    : sink_(Log::addSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); }))
{
}

LogCapture::~LogCapture() { Log::removeSink(sink_); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

// Counts lines, not occurrences: two matches in one line add 1. An empty text matches every line.
int LogCapture::count(std::string_view text) const
{
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}
