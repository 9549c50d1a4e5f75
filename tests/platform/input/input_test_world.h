// A test world that records what the game sees of the input each frame.
#pragma once

#include "test_world.h"

#include "platform/core/component.h"
#include "platform/input/input.h"
#include "platform/input/input_service.h"
#include "platform/render/screen.h"

#include <vector>

// Copies this frame's touches in its per-frame call, as game code sees them.
class TouchRecorder : public Component {
public:
    struct Frame {
        std::vector<Touch> touches;
    };
    std::vector<Frame> frames;
    std::vector<bool> pauses;
    void Update() override
    {
        Frame f;
        for (int i = 0; i < Input::touchCount(); ++i) f.touches.push_back(Input::getTouch(i));
        frames.push_back(std::move(f));
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    // The phases of one finger over the recorded frames ('-' when absent).
    std::string phases(int finger) const;
};

class InputTestWorld : public TestWorld {
public:
    InputTestWorld() { recorder = create("Recorder")->addComponent<TouchRecorder>(); }
    ~InputTestWorld() { Screen::setSize(1280, 720); }
    InputService& input() { return *engine().service<InputService>(); }
    const std::vector<Touch>& lastTouches() const { return recorder->frames.back().touches; }
    TouchRecorder* recorder;
};
