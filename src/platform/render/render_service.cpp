#include "platform/render/render_service.h"

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl_billboard_pass.h"
#include "platform/render/gl_mesh_pass.h"
#include "platform/render/gl_renderer_2d.h"
#include "platform/render/gl_sky_pass.h"
#include "platform/render/null_renderer.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/screen.h"
#include "platform/runtime/runtime.h"

#include <cstdlib>
#include <cstring>
#include <epoxy/gl.h>

// The header holds this only as an incomplete type, so the constructor and destructor must stay in
// this file, where unique_ptr can see how to delete it.
struct RenderService::Passes {
    GlMeshPass meshes;
    GlSkyPass sky;
    GlBillboardPass billboards;
    GlRenderer2D ui;
};

RenderService::RenderService() = default;

namespace {
// Mesa's CPU rasteriser fills pixels on threads of its own, beside ours.
bool softwareRasteriser(const std::string& renderer) { return renderer.find("llvmpipe") != std::string::npos; }
}  // namespace

Renderer2D& RenderService::renderer2D() { return gl_->ui; }

std::unique_ptr<RenderService> RenderService::create(const WindowOptions& options, std::string* error)
{
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<RenderService> r(new RenderService());
    std::string why;
    if (!r->init(options, why)) {
        if (error) *error = why;
        return nullptr;
    }
    return r;
}

bool RenderService::init(const WindowOptions& options, std::string& error)
{
    window_ = Window::open(options, &error);
    if (!window_) return false;
    const bool gles = window_->gles();
    gl_ = std::make_unique<Passes>();
    if (!gl_->meshes.init(gles, error) || !gl_->sky.init(gles, error) || !gl_->billboards.init(gles, error) ||
        !gl_->ui.init(gles, error)) {
        error = "shaders: " + error;
        return false;
    }
    setFlushEachGroup(softwareRasteriser(window_->glRenderer()));
    return true;
}

void RenderService::setFlushEachGroup(bool on, int minTriangles)
{
    flushEachGroup_ = on;
    gl_->meshes.setFlushEachGroup(on, minTriangles);
}

RenderService::~RenderService()
{
    gl_.reset();  // while the context is still there
    // Later runs in this process (tests) expect the headless screen again.
    Screen::setSize(1280, 720);
}

void RenderService::drawFrame()
{
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    glViewport(0, 0, w, h);

    const Camera* camera = Camera::main();
    const SceneLighting lighting = SceneLighting::fromScene(camera);
    // glClear obeys the depth mask: if depth writes were still off from earlier drawing, the depth
    // buffer would keep its old contents.
    glDepthMask(GL_TRUE);
    glClearColor(lighting.clearColor.r, lighting.clearColor.g, lighting.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind counter-clockwise in the left-handed world; the view's
    // Z mirror turns that clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    int calls = 0;
    if (camera) {
        queue_.build(*camera);
        calls += gl_->meshes.drawOpaque(queue_, lighting);
        // The sky's vertices lie on the far plane, so it goes after the opaque meshes, whose depth
        // hides it, and before the transparent ones, which blend with what is already behind them.
        if (lighting.sky) {
            gl_->sky.draw(queue_.view(), lighting);
            ++calls;
        }
        calls += gl_->meshes.drawTransparent(queue_);
        calls += gl_->billboards.draw(queue_, lighting);
    } else {
        // Without this the queue would keep the previous frame's contents and the statistics below
        // would count them.
        queue_.clear();
    }

    GlRenderer2D& ui = gl_->ui;
    ui.begin(w, h);
    // The radius is a fraction of the height: at 720 pixels the default 0.45 gives 324 pixels,
    // whatever the width.
    if (scope.visible)
        ui.drawScope({static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f}, scope.radius * static_cast<float>(h),
                      scope.color, scope.lineWidth);
    drawOverlays(ui);
    calls += ui.end();

    // These values are replaced on each draw, captures included, while frames only grows, and only
    // in render.
    stats_.visibleMeshes = static_cast<int>(queue_.meshInstances().size());
    stats_.culledMeshes = queue_.culledMeshes();
    stats_.billboards = static_cast<int>(queue_.billboards().size());
    stats_.drawCalls = calls;
}

void RenderService::render()
{
    drawFrame();
    window_->swap();
    ++stats_.frames;
}

void RenderService::finish() { glFinish(); }

bool RenderService::captureFrame(PixelImage& out)
{
    drawFrame();
    const int w = window_->drawableWidth(), h = window_->drawableHeight();
    // Checked before out is touched, so a failure here leaves the caller's image as it was.
    if (w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    // Four bytes a pixel, 3,686,400 for 1280x720; the factors are widened first so the product is
    // not worked out in int.
    out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Rows are packed without padding, which the buffer size above relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL returns the bottom row first, while the image is kept top row first.
    out.flipRows();
    // Blending leaves partial alpha in the back buffer; the picture is opaque.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    // GL errors stay recorded until read, so one raised while drawing also makes the capture fail.
    return glGetError() == GL_NO_ERROR;
}

bool RenderService::saveScreenshot(const std::string& path)
{
    // Nothing moved since the last frame was drawn (rendering ends the frame),
    // so drawing again gives that frame, without depending on what a swap
    // leaves in the back buffer.
    if (!captureFrame(capture_)) {
        Log::error("Screenshot \"", path, "\": reading the frame failed");
        return false;
    }
    if (!ImageFile::writePng(path, capture_)) return false;
    Log::info("Screenshot ", capture_.width, "x", capture_.height, " written to ", path);
    return true;
}

namespace {
// Unset, empty and "0" mean off; any other value means on, even "false".
bool envFlag(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v && std::strcmp(v, "0") != 0;
}
}  // namespace

// Headless runs draw nothing unless asked for offscreen GL (screenshots,
// render tests, the bench); a missing GL falls back to drawing nothing.
LONGSHOT_SERVICE(Render, 90, [](const RuntimeOptions& o, Engine&) -> std::unique_ptr<EngineService> {
    const bool offscreen = o.offscreen || envFlag("LONGSHOT_OFFSCREEN");
    if (o.headless && !offscreen) return std::make_unique<NullRenderer>();
    WindowOptions w;
    w.width = o.width;
    w.height = o.height;
    // A headless run gets this far only when offscreen GL was asked for, so a visible window is
    // opened only when neither is set.
    w.offscreen = o.headless || offscreen;
    w.gles = envFlag("LONGSHOT_GLES");
    // Offscreen frames have no display to wait for, so they are not paced by one.
    w.vsync = !w.offscreen;
    std::string error;
    if (auto r = RenderService::create(w, &error)) return r;
    Log::error("No GL renderer (", error, "); frames are not drawn");
    return std::make_unique<NullRenderer>();
});
