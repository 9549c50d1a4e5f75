// Where clips and animator controllers come from: data/clips/<name>.json and
// data/animators/<name>.json, each read once and shared. Code (tests, tools)
// may supply the text of a file under a name instead.
#pragma once

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_controller.h"

#include <memory>
#include <string>
#include <string_view>

class AnimationLibrary {
public:
    // Null when the clip is missing or broken; that is logged once per name.
    static std::shared_ptr<const AnimationClip> clip(std::string_view name);
    // Null when missing or broken, with the reason ("<file>: <json path>: <what>").
    static std::shared_ptr<const AnimatorController> controller(std::string_view name, std::string* error = nullptr);

    // Text that stands for data/clips/<name>.json or data/animators/<name>.json.
    static void addClipText(const std::string& name, std::string jsonText);
    static void addControllerText(const std::string& name, std::string jsonText);

    static std::string clipFile(std::string_view name);
    static std::string controllerFile(std::string_view name);

    // Forgets everything read so far (a data folder switch).
    static void clear();
};
