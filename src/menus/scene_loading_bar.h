// The progress-bar loaders. `_Loading` (scene name "_Loading") loads the
// scene named GameSceneLoad in the background when it starts and fills its
// bar with the load's progress every frame; levelName(...) starts a load by
// name or build index. StartGame does the same for the scene "Main".
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <memory>
#include <string>

class AsyncSceneLoad;
class Image;
class Text;

class SceneLoadingBar : public Component {
public:
    std::string GameSceneLoad;
    Ref<Image> bar;
    Ref<Text> stageText;  // optional: what the load is doing now

    void Start() override;
    void Update() override;
    void levelName(const std::string& name);
    void levelNameByIndex(int index);

    const std::shared_ptr<AsyncSceneLoad>& pending() const { return a; }

private:
    std::shared_ptr<AsyncSceneLoad> a;
};

class StartGame : public Component {
public:
    Ref<Image> Bar;

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<AsyncSceneLoad> op;
};
