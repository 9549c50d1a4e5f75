// Scenes by name or build index, loaded plainly (at the end of the current
// frame) or in the background with held-back activation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Engine;
class GameObject;

// A background load does its work one stage a frame (read the file, the
// preload stages such as synthesising its sounds, build its objects unborn),
// so a loading bar follows the real work: progress climbs with each stage
// done, reaches 0.9 when the scene is ready and holds there until
// allowSceneActivation is set; the switch (objects come to life, the navmesh
// is baked) then happens at the end of that frame and progress becomes 1.
class AsyncSceneLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }
    // The stage the next frame runs ("parse", a preload stage, "build", "activate").
    const std::string& stage() const { return stage_; }

private:
    friend class SceneManager;
    std::string name_;
    std::string stage_ = "parse";
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    int stagesDone_ = 0;
    std::shared_ptr<void> prepared;
    std::vector<GameObject*> built;  // unborn until the switch
};

class SceneManager {
public:
    // How scenes are read: prepare parses a scene file (null on failure, after
    // logging why); build creates its objects, still under construction,
    // and returns false (having removed what it made) on failure.
    struct Loader {
        std::function<std::shared_ptr<void>(const std::string& name)> prepare;
        std::function<bool(const std::shared_ptr<void>& prepared, std::vector<GameObject*>& created)> build;
        // Removes objects built for a load that will not switch.
        std::function<void(std::vector<GameObject*>& created)> discard;
    };
    // Work a background load does on the read scene before building it, one
    // stage a frame (a service warming what the scene will use).
    struct PreloadStage {
        std::string name;
        std::function<void(const std::shared_ptr<void>& prepared)> run;
    };

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void setLoader(Loader loader) { loader_ = std::move(loader); }
    void addPreloadStage(PreloadStage stage) { preloadStages_.push_back(std::move(stage)); }
    // Other spellings of scene names ("GamePlay" for "Gameplay"); every load resolves through them.
    void setAliases(std::vector<std::pair<std::string, std::string>> aliases) { aliases_ = std::move(aliases); }
    const std::string& resolve(const std::string& name) const;
    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }

    // Switches at the end of the current frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
    // Switches now (start-up and tests); false when the scene could not load.
    bool loadSceneNow(const std::string& name);

    const std::string& activeSceneName() const { return active_; }
    int activeSceneIndex() const;
    int loadsCompleted() const { return loadsCompleted_; }

    // Called by the engine at the end of each frame.
    void endOfFrame();

private:
    bool switchTo(const std::string& name, const std::shared_ptr<void>& prepared, std::vector<GameObject*>* built = nullptr);
    void advance(AsyncSceneLoad& load);
    void abandonOtherLoads(const AsyncSceneLoad* keep);

    Engine& engine_;
    Loader loader_;
    std::vector<PreloadStage> preloadStages_;
    std::vector<std::pair<std::string, std::string>> aliases_;
    std::vector<std::string> buildList_;
    std::string active_;
    std::string pending_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> async_;
    int loadsCompleted_ = 0;
};
