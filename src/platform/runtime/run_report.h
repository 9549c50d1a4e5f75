// What a run reports when it ends (--report): the engine fills the time and
// the store; the game registers a provider for the mission's own figures and
// says when the mission has ended, which ends a headless run.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

class RunReport {
public:
    // Adds the game's fields (result, level, kills, headShots, health ...).
    using Provider = std::function<void(nlohmann::json&)>;
    static void setProvider(Provider provider) { provider_ = std::move(provider); }
    static void clearProvider() { provider_ = nullptr; }
    static void fill(nlohmann::json& report)
    {
        if (provider_) provider_(report);
    }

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

private:
    static inline Provider provider_;
    static inline std::string result_;
};
