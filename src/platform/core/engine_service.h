// A back-end service the frame loop drives (physics, navigation, input,
// audio, rendering ...). Each hook runs at its place in the frame.
#pragma once

class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void beginFrame() {}                // before anything else: input
    virtual void fixedStep(float dt) {}         // after the fixed-step calls: physics and contacts
    virtual void afterUpdate(float dt) {}       // after the per-frame calls: agents, animators
    virtual void afterLateUpdate(float dt) {}   // after the late calls: listener, cameras
    virtual void render() {}                    // end of frame
    virtual void sceneUnloading() {}            // before a scene's objects are destroyed
    virtual void sceneLoaded() {}               // after a scene's objects came to life
    virtual void applicationPause(bool paused) {}
};
