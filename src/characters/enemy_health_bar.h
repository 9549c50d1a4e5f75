// What a soldier needs from the floating health bar over it: the health
// fraction after each change, and its removal on death. The bar component
// on the soldier object implements it.
#pragma once

class EnemyHealthBar {
public:
    virtual ~EnemyHealthBar() = default;
    virtual void updateBarValue(float value) = 0;
    virtual void DestroyHealthBar() = 0;
};
