// Scene files and templates (JSON). A scene is a list of objects (name, tag,
// layer, active, transform, components with their fields, children);
// templates are object trees that scenes and code instantiate with
// overrides. A broken file loads nothing and says which file and which JSON
// path is wrong.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SceneLoader {
public:
    // Children may nest this many levels below a file's top objects (templates
    // count where they are placed): deeper would overflow the stack in the
    // recursive walks over a hierarchy.
    static constexpr int kMaxObjectNesting = 256;

    // Root of the data folder (scenes/, templates/, settings/ ...).
    static const std::string& dataRoot();
    static void setDataRoot(const std::string& root);
    static std::string dataPath(const std::string& relative) { return dataRoot() + "/" + relative; }

    // Hooks scene loading into the engine and reads the build list and the
    // project's tag and layer table. False when a settings file is broken.
    static bool install(Engine& engine);

    // Builds a scene from JSON text, under construction (the caller brings the
    // objects to life); on failure nothing is left behind and the error is logged.
    static bool build(const std::string& jsonText, const std::string& fileName, std::vector<GameObject*>& created);

    // Instantiates a template from data/templates/<name>.json; null (and a log
    // line) when it is missing or broken.
    static GameObject* instantiate(const std::string& templateName, const Vec3& position = {0, 0, 0},
                                   const Quat& rotation = Quat(1, 0, 0, 0), Transform* parent = nullptr);

    // What a template would make, without making it: its objects are built with
    // their scene data, handed to `look` (root first) and thrown away unborn, with
    // no calls and no physics. False when the template is missing or broken.
    static bool inspect(const std::string& templateName, const std::function<void(const GameObject& root)>& look);

    // The message of the last failed load ("file: /json/path: what is wrong").
    static const std::string& lastError();
    // Another folder searched for templates after data/templates (tests keep theirs beside them).
    static void setExtraTemplateFolder(const std::string& folder);
    static void clearTemplateCache();
};
