// ExplosionEffect: the fireball of a blast. Its object grows from startScale
// to endScale while its billboards and meshes fade out, then it is gone.
#pragma once

#include "platform/core/component.h"

#include <vector>

class Billboard;
class MeshRenderer;

class ExplosionEffect : public Component {
public:
    // Scene fields.
    float duration = 0.6f;  // seconds of scaled time
    float startScale = 0.5f;
    float endScale = 6.0f;

    void Start() override;
    void Update() override;

    // 0 at the start, 1 when the effect ends.
    float progress() const { return duration > 0.0f ? elapsed_ / duration : 1.0f; }

private:
    void apply();

    std::vector<Billboard*> billboards_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<float> startAlpha_;
    float elapsed_ = 0.0f;
};
