// The 2D drawing interface of the screen overlay (the UI draws through it).
// Coordinates are pixels from the bottom-left corner of the screen, like
// Camera screen points. Everything is drawn in call order, blended over the
// 3D scene; the GL back-end batches consecutive calls that share a texture
// and clip rectangle.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <string_view>

struct Rect2D {
    float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
    float right() const { return x + width; }
    float top() const { return y + height; }
};

struct Vertex2D {
    Vec2 position;  // pixels
    Vec2 uv;        // 0..1 over the texture, v = 0 at the texture's top row
    Color color = Color::white();
};

using TextureHandle = std::uint32_t;  // 0: none (plain colour)

// A cached picture of text: white glyphs on transparent, tint it when drawing.
struct TextImage {
    TextureHandle texture = 0;  // 0 for empty text
    int width = 0, height = 0;
};

enum class TextAlign {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight,
};

class Renderer2D {
public:
    virtual ~Renderer2D() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void drawQuad(const Rect2D& rect, const Color& color) = 0;
    // uv: the part of the texture to show (0..1, y = 0 at the texture's top row).
    virtual void drawTexturedQuad(const Rect2D& rect, TextureHandle texture, const Rect2D& uv, const Color& tint) = 0;
    // A triangle list (count a multiple of 3), for fills and shapes the UI builds itself.
    virtual void drawTriangles(const Vertex2D* vertices, int count, TextureHandle texture = 0) = 0;

    // Text in DejaVu Sans at size pixels, placed in box by align. wrap breaks
    // lines at box.width; '\n' always breaks. Returns the drawn text's size.
    virtual Vec2 drawText(std::string_view text, int size, const Rect2D& box, const Color& color,
                          TextAlign align = TextAlign::TopLeft, bool wrap = false) = 0;

    // The picture drawText would use, for quads of the caller's own (rotated
    // text, a layout that placed each line itself). Valid at least for this
    // frame. Lines of a wrapped block are aligned left (0), centred (1) or right (2).
    virtual TextImage textImage(std::string_view text, int size, float wrapWidth = 0, int lineAlign = 0) = 0;

    // Clipping nests: each push intersects with the current clip.
    virtual void pushClip(const Rect2D& rect) = 0;
    virtual void popClip() = 0;

    // The sniper scope: colour everywhere outside a circle of radius pixels
    // around centre, and a thin crosshair inside it.
    virtual void drawScope(const Vec2& centre, float radius, const Color& color = Color::black(), float lineWidth = 2.0f) = 0;

    // RGBA8 pixels, top row first. Textures live until destroyed.
    virtual TextureHandle createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;
};
