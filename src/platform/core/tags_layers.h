// The project's table of tags and layers (data/settings/project.json).
// "Untagged" and the built-in layers always exist.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TagsAndLayers {
public:
    static constexpr int kMaxLayers = 32;

    // Loads the table; false (and a log line) when the file is malformed.
    static bool load(const std::string& path);
    static void setTags(std::vector<std::string> tags);
    static void setLayers(const std::vector<std::string>& layers);  // index = layer number

    static bool isTag(std::string_view tag);
    static int layer(std::string_view name);  // -1 when unknown
    static const std::string& layerName(int layer);
    static std::uint32_t mask(std::initializer_list<std::string_view> names);
    static const std::vector<std::string>& tags();
};
