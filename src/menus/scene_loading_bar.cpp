/*
 * Starts background scene loads and copies their progress to a bar each frame. In SceneLoadingBar
 * every request ends in levelName, which keeps the load handle that Update polls. StartGame keeps
 * a handle of its own for its fixed scene.
 */
#include "menus/scene_loading_bar.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/component_registration.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
// Any stage not named here, including ones added later, gets the last label.
const char* stageLabel(const std::string& stage)
{
    if (stage == "parse") return "Reading the map...";
    if (stage == "sounds") return "Loading sounds...";
    if (stage == "build") return "Building the area...";
    return "Deploying...";
}
}  // namespace

void SceneLoadingBar::Start()
{
    Log::info("LoadingScene");
    // An empty name starts nothing; the bar then waits for a levelName or levelNameByIndex call.
    if (!GameSceneLoad.empty()) levelName(GameSceneLoad);
}

void SceneLoadingBar::levelName(const std::string& name)
{
    // A request made during a load is dropped, not queued. A finished load's handle stays in place
    // and may be replaced.
    if (a && !a->isDone()) return;  // one load at a time
    a = Engine::get().scenes().loadSceneAsync(name);
}

// Turns a build list position into a name; with 3 scenes, 0 to 2 are accepted.
void SceneLoadingBar::levelNameByIndex(int index)
{
    const auto& list = Engine::get().scenes().buildList();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        Log::error("_Loading: scene build index ", index, " is out of range (", list.size(), " scenes)");
        return;
    }
    levelName(list[static_cast<std::size_t>(index)]);
}

void SceneLoadingBar::Update()
{
    if (!a) return;
    if (Image* b = bar.get()) b->fillAmount = a->progress();
    if (Text* t = stageText.get()) t->text = stageLabel(a->stage());
}

void StartGame::Start() { op = Engine::get().scenes().loadSceneAsync("Main"); }

void StartGame::Update()
{
    // Once the load is done the bar is left at the last progress it was given.
    if (op && !op->isDone())
        if (Image* b = Bar.get()) b->fillAmount = op->progress();
}

LONGSHOT_COMPONENT_NAMED(SceneLoadingBar, "_Loading")
{
    r.field("GameSceneLoad", &SceneLoadingBar::GameSceneLoad);
    r.field("bar", &SceneLoadingBar::bar);
    r.field("stageText", &SceneLoadingBar::stageText);
    r.op("levelName", &SceneLoadingBar::levelName);
    r.op("levelNameByIndex", &SceneLoadingBar::levelNameByIndex);
}

LONGSHOT_COMPONENT(StartGame) { r.field("Bar", &StartGame::Bar); }
