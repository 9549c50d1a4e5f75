// The headless back-end: no window, no GL. Frames are counted, nothing is
// drawn, overlays are not called, screenshots fail with a log line.
#pragma once

#include "platform/render/renderer.h"

class NullRenderer : public Renderer {
public:
    bool drawsFrames() const override { return false; }
    bool saveScreenshot(const std::string& path) override;
    void render() override { ++stats_.frames; }
};
