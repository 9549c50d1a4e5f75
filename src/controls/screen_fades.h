// Screen fades: FadeOut moves a canvas group's opacity at its speed (the sign
// of the speed says which way; with both flags set it moves twice as fast);
// Fade_InController blacks its image in from clear over about 1.3 s each
// time it is enabled.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class CanvasGroup;
class Image;

class FadeOut : public Component {
public:
    bool fadeOut = false;
    bool fadeIn = false;
    float speed = 1.0f;

    void Start() override;
    void Update() override;

private:
    Ref<CanvasGroup> group_;
};

class Fade_InController : public Component {
public:
    static constexpr float kRatePerSecond = 0.75f;

    void OnEnable() override;
    void Update() override;

private:
    Ref<Image> image_;
};
