// Something that feeds raw input into the input service at the start of each
// frame, before the queues are turned into the frame's input (scripted runs,
// the autoplayer).
#pragma once

class InputService;

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void feed(InputService& input) = 0;
};
