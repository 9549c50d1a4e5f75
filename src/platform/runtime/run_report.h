// What a run reports when it ends (--report): the engine fills the scene,
// seed, time, frames and the store; the game registers a provider for the
// mission's own figures and says when the mission has ended, which ends a
// headless run. The report's fields are a contract with the scenario tests
// and anyone checking a level: keep them stable.
#pragma once

#include <functional>
#include <optional>
#include <string>

class Runtime;

// The mission's figures as the game reports them.
struct MissionFigures {
    std::string result = "none";  // "complete", "gameover" or "none"
    int level = 0;
    int kills = 0;
    int headShots = 0;
    float health = 0.0f;
    int reward = 0;  // paid on completion; 0 otherwise
};

class RunReport {
public:
    // Empty while the game has no mission to report (its controller is gone).
    using Provider = std::function<std::optional<MissionFigures>()>;
    static void setProvider(Provider provider) { provider_ = std::move(provider); }
    static void clearProvider() { provider_ = nullptr; }
    static std::optional<MissionFigures> figures() { return provider_ ? provider_() : std::nullopt; }

    // The mission reached its end ("complete" or "gameover").
    static void markEnded(const std::string& result)
    {
        if (result_.empty()) result_ = result;
    }
    static const std::string& endResult() { return result_; }
    static void reset()
    {
        result_.clear();
        provider_ = nullptr;
    }

    // Writes the run's report as JSON (temporary file, then rename: a reader
    // never sees half a report). level: the level asked for, reported when the
    // game has no figures of its own. False, with the reason logged, when the
    // file cannot be written.
    static bool write(const std::string& path, Runtime& runtime, int level, long long frames);

private:
    static inline Provider provider_;
    static inline std::string result_;
};
