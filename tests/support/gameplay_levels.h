// The levels of a Gameplay scene file as its mission controller lists them:
// level N is element N - 1. Tests and benches that pick a level by its place
// ("Market" for the object "Level10 Market") read them here, so a level keeps
// its tests when the campaign is renumbered.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gameplay_levels {

// The ids of the level objects in play order; empty for a file that does not parse.
inline std::vector<std::string> ids(const nlohmann::json& scene)
{
    std::vector<std::string> out;
    if (!scene.is_object() || !scene.contains("objects")) return out;
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "GameController")
                for (const auto& ref : component.value("levels", nlohmann::json::array()))
                    out.push_back(ref.value("ref", ""));
    return out;
}

inline nlohmann::json read(const std::filesystem::path& sceneFile)
{
    std::ifstream in(sceneFile);
    return nlohmann::json::parse(in, nullptr, false);
}

inline int count(const std::filesystem::path& sceneFile) { return static_cast<int>(ids(read(sceneFile)).size()); }

// The number of the level whose place is `place`; 0 when no level is there.
inline int numberOf(const std::filesystem::path& sceneFile, const std::string& place)
{
    const nlohmann::json scene = read(sceneFile);
    const std::vector<std::string> levels = ids(scene);
    if (levels.empty()) return 0;
    for (const auto& object : scene["objects"]) {
        const std::string name = object.value("name", "");
        const auto space = name.find(' ');
        if (space == std::string::npos || name.compare(0, 5, "Level") != 0 || name.substr(space + 1) != place) continue;
        const auto at = std::find(levels.begin(), levels.end(), object.value("id", ""));
        if (at != levels.end()) return static_cast<int>(at - levels.begin()) + 1;
    }
    return 0;
}

}  // namespace gameplay_levels
