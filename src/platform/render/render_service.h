// The GL back-end of Renderer: owns the window (or the offscreen context) and
// draws each frame through Camera::main(): opaque meshes, sky, transparent
// meshes, billboards, then the scope and the overlays in 2D, and swaps.
//
// The app drives the window: while (window->pollEvents(handler)) engine.step(dt);
// render() (the engine's last frame hook) presents the frame. No GL header
// comes with this one: the GL passes live in the source file.
#pragma once

#include "platform/render/image_file.h"
#include "platform/render/render_queue.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

#include <memory>
#include <string>

class RenderService : public Renderer {
public:
    // Opens the window and builds the GL passes; null (error says why) when
    // there is no usable GL.
    static std::unique_ptr<RenderService> create(const WindowOptions& options, std::string* error = nullptr);
    ~RenderService() override;

    bool drawsFrames() const override { return true; }
    bool saveScreenshot(const std::string& path) override;
    Window* window() override { return window_.get(); }

    void render() override;  // draws the frame and presents it
    // Draws the current state into the back buffer without presenting it.
    void drawFrame();
    // Draws the current state and reads it back (top row first).
    bool captureFrame(PixelImage& out);
    // Waits until the GPU has finished every frame handed to it (benchmarks).
    void finish();
    // Opaque mesh groups handed to the GL as they are drawn, once at least
    // minTriangles have gathered: on by itself on software GL, where the
    // pixels are filled meanwhile.
    static constexpr int kFlushTriangles = 5000;
    void setFlushEachGroup(bool on, int minTriangles = kFlushTriangles);
    bool flushesEachGroup() const { return flushEachGroup_; }

    Renderer2D& renderer2D();
    const RenderQueue& queue() const { return queue_; }

private:
    struct Passes;
    RenderService();
    bool init(const WindowOptions& options, std::string& error);

    std::unique_ptr<Window> window_;  // first in, last out: the GL objects need its context
    std::unique_ptr<Passes> gl_;
    RenderQueue queue_;
    PixelImage capture_;
    bool flushEachGroup_ = false;
};
