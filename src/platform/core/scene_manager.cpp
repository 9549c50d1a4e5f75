/*
 * Switches scenes at the end of a frame. Plain requests only store a resolved name, while
 * background loads queue in async_ and advance one stage per endOfFrame() call. Both end in
 * switchTo(), which has the new objects built before the old scene is unloaded, so a failed load
 * leaves the active scene in place.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

const std::string& SceneManager::resolve(const std::string& name) const
{
    // A single lookup, first match wins: the result is not looked up again, so aliases do not
    // chain.
    for (const auto& [alias, scene] : aliases_)
        if (alias == name) return scene;
    return name;
}

// A later request in the same frame replaces an earlier one.
void SceneManager::loadScene(const std::string& name) { pending_ = resolve(name); }

void SceneManager::loadScene(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        Log::error("Scene build index ", buildIndex, " is out of range (", buildList_.size(), " scenes)");
        return;
    }
    pending_ = buildList_[static_cast<std::size_t>(buildIndex)];
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(const std::string& name)
{
    auto load = std::make_shared<AsyncSceneLoad>();
    load->name_ = resolve(name);
    async_.push_back(load);
    return load;
}

int SceneManager::activeSceneIndex() const
{
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == active_) return static_cast<int>(i);
    return -1;
}

bool SceneManager::loadSceneNow(const std::string& name) { return switchTo(resolve(name), nullptr); }

bool SceneManager::switchTo(const std::string& name, const std::shared_ptr<void>& preparedIn, std::vector<GameObject*>* built)
{
    if (!loader_.prepare || !loader_.build) {
        Log::error("No scene loader is set; cannot load scene \"", name, "\"");
        return false;
    }
    std::vector<GameObject*> created;
    // A background load hands over objects it has already built, so the loader is not run again.
    if (built) {
        created = std::move(*built);
    } else {
        std::shared_ptr<void> prepared = preparedIn ? preparedIn : loader_.prepare(name);
        if (!prepared) return false;
        // Build the new scene beside the old one, so a broken file leaves the old scene playing.
        if (!loader_.build(prepared, created)) {
            Log::error("Scene \"", name, "\" did not load");
            return false;
        }
    }
    engine_.unloadSceneObjects();
    // Set before the new objects come to life, so their creation calls already see the new scene's
    // name.
    active_ = name;
    ++loadsCompleted_;
    engine_.bringToLife(created);
    return true;
}

void SceneManager::abandonOtherLoads(const AsyncSceneLoad* keep)
{
    // A scene switched by other means: objects built for another background
    // load would otherwise stay unborn in the new scene.
    for (auto& load : async_) {
        if (load.get() == keep || load->done_) continue;
        if (loader_.discard && !load->built.empty()) loader_.discard(load->built);
        load->built.clear();
        load->prepared.reset();
        load->failed_ = true;
        load->done_ = true;
        Log::warning("Background load of \"", load->name_, "\" dropped: another scene was loaded first");
    }
}

void SceneManager::advance(AsyncSceneLoad& load)
{
    const int preloads = static_cast<int>(preloadStages_.size());
    // With two preload stages readyAfter is 4: stagesDone_ 0 parses, 1 and 2 preload, 3 builds and
    // 4 activates, while progress climbs 0.225, 0.45, 0.675, 0.9.
    const int readyAfter = preloads + 2;  // parse, the preload stages, build
    auto fail = [&](const char* what) {
        load.failed_ = true;
        load.done_ = true;
        load.prepared.reset();
        Log::error("Scene \"", load.name_, "\" could not be loaded in the background (", what, ")");
    };
    if (load.stagesDone_ == 0) {
        load.prepared = loader_.prepare ? loader_.prepare(load.name_) : nullptr;
        if (!load.prepared) return fail("parse");
    } else if (load.stagesDone_ <= preloads) {
        preloadStages_[static_cast<std::size_t>(load.stagesDone_ - 1)].run(load.prepared);
    } else if (load.stagesDone_ == readyAfter - 1) {
        if (!loader_.build || !loader_.build(load.prepared, load.built)) return fail("build");
        // The parsed data is no longer needed, since activation works from load.built alone.
        load.prepared.reset();
    } else {
        // Returns without counting a stage, so progress holds at 0.9 and the flag is checked again
        // next frame.
        if (!load.allowSceneActivation) return;
        abandonOtherLoads(&load);
        const bool ok = switchTo(load.name_, nullptr, &load.built);
        load.done_ = true;
        load.failed_ = !ok;
        if (ok) load.progress_ = 1.0f;
        return;
    }
    ++load.stagesDone_;
    load.progress_ = 0.9f * static_cast<float>(load.stagesDone_) / static_cast<float>(readyAfter);
    const int next = load.stagesDone_;
    load.stage_ = next <= preloads ? preloadStages_[static_cast<std::size_t>(next - 1)].name
                  : next == readyAfter - 1 ? std::string("build") : std::string("activate");
}

void SceneManager::endOfFrame()
{
    for (std::size_t i = 0; i < async_.size(); ++i) {
        // Copying the shared pointer keeps the load valid if the vector reallocates. Loads dropped
        // by a switch earlier in this pass are already marked done and are skipped.
        auto load = async_[i];  // a switch may add to the list
        if (!load->done_) advance(*load);
    }
    std::erase_if(async_, [](const auto& l) { return l->done_; });

    if (!pending_.empty()) {
        // Emptied before the switch, so a loadScene() call made while the new scene comes to life
        // stays pending for the next end of frame.
        const std::string name = std::move(pending_);
        pending_.clear();
        abandonOtherLoads(nullptr);
        switchTo(name, nullptr);
    }
}
