// Draws the UI's draw list over the 3D scene through the renderer's 2D
// overlay: sprites become textures once, quads become triangles (plain,
// sliced, filled, rotated), text lines are drawn where the UI laid them out.
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_2d.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/sprite_set.h"
#include "platform/ui/ui_geometry.h"
#include "platform/ui/ui_service.h"

#include <memory>
#include <vector>

namespace {

constexpr int kUiOverlayOrder = 0;  // the canvas goes under debug overlays

class UiOverlay : public EngineService {
public:
    explicit UiOverlay(Renderer& renderer)
    {
        renderer.addOverlay(kUiOverlayOrder, [this](Renderer2D& r) { draw(r); });
    }

private:
    TextureHandle sprite(Renderer2D& r, int id)
    {
        if (id < 0 || id >= SpriteSet::count()) id = 0;
        // Pictures added since (downloaded icons) grow the table; a replaced one is uploaded again.
        if (textures_.size() < static_cast<std::size_t>(SpriteSet::count())) {
            textures_.resize(static_cast<std::size_t>(SpriteSet::count()), 0);
            generations_.resize(textures_.size(), 0);
        }
        TextureHandle& t = textures_[static_cast<std::size_t>(id)];
        int& generation = generations_[static_cast<std::size_t>(id)];
        if (t && generation != SpriteSet::generation(id)) {
            r.destroyTexture(t);
            t = 0;
        }
        if (!t) {
            generation = SpriteSet::generation(id);
            std::vector<std::uint8_t> rgba;
            SpriteSet::rasterize(id, rgba);
            const SpriteInfo& info = SpriteSet::info(id);
            t = r.createTexture(info.width, info.height, rgba.data());
        }
        return t;
    }

    static Rect2D toRect(const UiRect& u) { return {u.x, u.y, u.width, u.height}; }

    void drawQuad(Renderer2D& r, const UiQuad& q)
    {
        vertices_.clear();
        appendQuadTriangles(q, vertices_);
        if (vertices_.empty()) return;
        converted_.resize(vertices_.size());
        for (std::size_t i = 0; i < vertices_.size(); ++i) converted_[i] = {vertices_[i].position, vertices_[i].uv, vertices_[i].color};
        if (q.clipped) r.pushClip(toRect(q.clip));
        r.drawTriangles(converted_.data(), static_cast<int>(converted_.size()), sprite(r, q.sprite));
        if (q.clipped) r.popClip();
    }

    static void drawText(Renderer2D& r, const UiDrawList& list, const UiTextRun& t)
    {
        if (t.clipped) r.pushClip(toRect(t.clip));
        // The UI broke the lines itself (it measured with the same font), so
        // each line is drawn unwrapped at its place. Rotated text is drawn upright.
        for (int i = 0; i < t.lineCount; ++i) {
            const UiTextLine& line = list.lines[static_cast<std::size_t>(t.firstLine + i)];
            if (line.text.empty()) continue;
            const Rect2D box{line.x, line.top - line.height, line.width + 2.0f, line.height};
            r.drawText(line.text, t.pixelSize, box, t.color, TextAlign::TopLeft, false);
        }
        if (t.clipped) r.popClip();
    }

    void draw(Renderer2D& r)
    {
        UiService* ui = UiService::current();
        if (!ui) return;
        const UiDrawList& list = ui->drawList();
        for (const UiDrawItem& item : list.items) {
            if (item.kind == UiDrawItem::Quad) drawQuad(r, list.quads[static_cast<std::size_t>(item.index)]);
            else drawText(r, list, list.texts[static_cast<std::size_t>(item.index)]);
        }
    }

    std::vector<TextureHandle> textures_;
    std::vector<int> generations_;
    std::vector<UiVertex> vertices_;   // reused: no allocation in a steady frame
    std::vector<Vertex2D> converted_;
};

}  // namespace

// After the renderer (90), so it is there to draw into; only where frames are drawn.
LONGSHOT_SERVICE(UiOverlay, 95, [](const RuntimeOptions&, Engine& e) -> std::unique_ptr<EngineService> {
    Renderer* renderer = e.service<Renderer>();
    if (!renderer || !renderer->drawsFrames()) return nullptr;
    return std::make_unique<UiOverlay>(*renderer);
});
