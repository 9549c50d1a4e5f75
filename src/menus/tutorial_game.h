// TutorialGame: an overlay that shows one named step at a time ("step_1"
// first) until the step "End" is opened, which marks the tutorial done for
// good ("Tutorial" = "Done"); a finished tutorial hides itself at start.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>
#include <vector>

class TutorialGame : public Component {
public:
    std::vector<Ref<GameObject>> Steps;    // by object name
    std::vector<Ref<GameObject>> Objects;  // that a step can take in

    void Start() override;
    void OpenStep(const std::string& name);
    void setTutorial(const std::string& step, const std::string& obj);
};
