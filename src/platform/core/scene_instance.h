// The live instance of a component kind a scene holds one of (the HUD's task
// panel, the bullet camera, the ad facade ...), reachable without a scene
// search. The first one registered wins; once it is destroyed the slot reads
// empty and the next registration takes it.
//
//   class LevelTaskPanel : public Component, public SceneInstance<LevelTaskPanel> { ... };
//   void Panel::OnEnable() { registerInstance(*this); }
//   if (LevelTaskPanel* panel = LevelTaskPanel::instance()) ...
#pragma once

#include "platform/core/ref.h"

template <class T>
class SceneInstance {
public:
    static T* instance() { return instance_.get(); }
    static void registerInstance(T& candidate)
    {
        if (!instance_) instance_.reset(&candidate);
    }

private:
    static inline Ref<T> instance_;
};
