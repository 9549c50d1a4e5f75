// The engine log: levelled lines to stderr, an optional file, and any number
// of sinks (tests capture the log through one).
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    template <class... Args> static void debug(const Args&... args) { write(LogLevel::Debug, args...); }
    template <class... Args> static void info(const Args&... args) { write(LogLevel::Info, args...); }
    template <class... Args> static void warning(const Args&... args) { write(LogLevel::Warning, args...); }
    template <class... Args> static void error(const Args&... args) { write(LogLevel::Error, args...); }

    template <class... Args> static void write(LogLevel level, const Args&... args)
    {
        if (level < minimumLevel()) return;
        std::ostringstream line;
        (line << ... << args);
        emit(level, line.str());
    }

    static void emit(LogLevel level, std::string_view line);

    // Sinks are removed by the id addSink returns.
    static int addSink(Sink sink);
    static void removeSink(int id);

    // Lines below this level are dropped before formatting.
    static LogLevel minimumLevel();
    static void setMinimumLevel(LogLevel level);
    // stderr echo can be turned off (tests keep the console quiet).
    static void setConsole(bool on);
    // Appends every line to this file; an empty path closes it. False when it cannot be opened.
    static bool setFile(const std::string& path);
};

// Records every line while it lives; tests assert on what the game logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    int sink_;
    std::vector<std::string> lines_;
};
