// The render service interface the rest of the engine talks to. Two
// back-ends: RenderService (SDL2 window or offscreen GL) and NullRenderer
// (headless runs: draws nothing). Find it with Engine::service<Renderer>().
#pragma once

#include "platform/core/engine_service.h"
#include "platform/core/math.h"

#include <functional>
#include <string>
#include <vector>

class Renderer2D;
class Window;

struct RenderStats {
    long frames = 0;
    int visibleMeshes = 0;
    int culledMeshes = 0;
    int billboards = 0;
    int drawCalls = 0;  // 3D and 2D
};

// Drawn over the scene, under the overlays, while visible.
struct ScopeOverlay {
    bool visible = false;
    float radius = 0.45f;          // of the screen height
    Color color = Color::black();
    float lineWidth = 2.0f;        // crosshair, pixels
};

class Renderer : public EngineService {
public:
    using Overlay = std::function<void(Renderer2D&)>;

    // Overlays draw after the 3D scene and the scope, lowest order first (the
    // UI canvas, then debug text ...). Returns an id for removeOverlay.
    int addOverlay(int order, Overlay draw);
    void removeOverlay(int id);

    ScopeOverlay scope;

    // True when frames really reach a GPU (window or offscreen context).
    virtual bool drawsFrames() const = 0;
    // Writes the frame as it stands now (the last rendered one when called
    // between frames) as a PNG; false when there is nothing to read.
    virtual bool saveScreenshot(const std::string& path) = 0;
    virtual Window* window() { return nullptr; }

    const RenderStats& stats() const { return stats_; }

protected:
    void drawOverlays(Renderer2D& r) const;
    RenderStats stats_;

private:
    struct Entry {
        int id;
        int order;
        Overlay draw;
    };
    std::vector<Entry> overlays_;
    int nextOverlayId_ = 1;
};
