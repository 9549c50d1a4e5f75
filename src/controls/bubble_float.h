// BubbleFloat: the bullet camera's bubble drifts up with the trapped soldier
// inside, swaying a little, and its skin wobbles like a soap bubble. Unscaled
// time, as the bullet camera plays it in slow motion.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class BubbleFloat : public Component {
public:
    Ref<GameObject> skin;        // the child "Bubble" when not set
    float riseSpeed = 0.35f;     // metres per second
    float swayMetres = 0.08f;
    float swayHz = 0.6f;
    float wobble = 0.06f;        // skin squash, a fraction of its size
    float wobbleHz = 1.7f;

    void Start() override;
    void Update() override;

private:
    Vec3 origin_{0, 0, 0};
    Vec3 skinScale_{1, 1, 1};
    double start_ = 0.0;
};
