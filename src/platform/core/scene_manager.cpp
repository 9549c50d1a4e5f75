/*
 * Queues scene changes and carries them out at the end of the frame, so objects are not unloaded
 * while the frame's code still runs. Plain requests wait in one pending name and background
 * requests in a list; both end in switchTo, which loadSceneNow calls directly. The loader supplies
 * parsing and building, and the engine removes old objects and starts new ones.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

// A later request in the same frame replaces an earlier one.
void SceneManager::loadScene(const std::string& name) { pending_ = name; }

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
    load->name_ = name;
    async_.push_back(load);
    return load;
}

int SceneManager::activeSceneIndex() const
{
    // With duplicate names in the build list, the lowest index wins.
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == active_) return static_cast<int>(i);
    return -1;
}

bool SceneManager::loadSceneNow(const std::string& name) { return switchTo(name, nullptr); }

bool SceneManager::switchTo(const std::string& name, const std::shared_ptr<void>& preparedIn)
{
    if (!loader_.prepare || !loader_.build) {
        Log::error("No scene loader is set; cannot load scene \"", name, "\"");
        return false;
    }
    std::shared_ptr<void> prepared = preparedIn ? preparedIn : loader_.prepare(name);
    // Silent because prepare logs its own failure.
    if (!prepared) return false;
    std::vector<GameObject*> created;
    // Build the new scene beside the old one, so a broken file leaves the old scene playing.
    if (!loader_.build(prepared, created)) {
        Log::error("Scene \"", name, "\" did not load");
        return false;
    }
    engine_.unloadSceneObjects();
    // Name and counter are updated before the objects come to life, so their start-up code sees
    // the new scene as active.
    active_ = name;
    ++loadsCompleted_;
    engine_.bringToLife(created);
    return true;
}

void SceneManager::endOfFrame()
{
    // Background loads: prepare on the first frame after the request, then
    // wait for activation.
    for (std::size_t i = 0; i < async_.size(); ++i) {
        // Indexing and a copied pointer keep this valid if code run by switchTo requests another
        // background load and the list grows.
        auto load = async_[i];
        if (!load->prepared_) {
            load->prepared_ = true;
            load->prepared = loader_.prepare ? loader_.prepare(load->name_) : nullptr;
            if (!load->prepared) {
                load->failed_ = true;
                load->done_ = true;
                Log::error("Scene \"", load->name_, "\" could not be loaded in the background");
                continue;
            }
            // Activation waits for a later call even when already allowed, so a load spans at
            // least two frame ends.
            load->progress_ = 0.9f;
        } else if (!load->done_ && load->allowSceneActivation) {
            const bool ok = switchTo(load->name_, load->prepared);
            load->prepared.reset();
            load->done_ = true;
            load->failed_ = !ok;
            load->progress_ = ok ? 1.0f : load->progress_;
        }
    }
    // Finished loads leave only this list; the caller's shared pointer still reports the outcome.
    std::erase_if(async_, [](const auto& l) { return l->done_; });

    // Runs after the background loads, so a plain request wins when both are due.
    if (!pending_.empty()) {
        const std::string name = std::move(pending_);
        // Emptied before the switch, so a loadScene call made by the new scene's start-up code
        // stays queued for the next frame end.
        pending_.clear();
        switchTo(name, nullptr);
    }
}
