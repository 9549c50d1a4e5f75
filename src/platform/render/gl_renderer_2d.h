// Renderer2D on OpenGL: one streamed vertex buffer, batched until the
// texture or the clip changes; text through GlTextCache.
#pragma once

#include "platform/render/gl_program.h"
#include "platform/render/gl_text_cache.h"
#include "platform/render/renderer_2d.h"

#include <string>
#include <vector>

class GlRenderer2D : public Renderer2D {
public:
    GlRenderer2D() = default;
    ~GlRenderer2D() override;

    bool init(bool gles, std::string& error);
    // A 2D pass over a width x height target; end() flushes and returns the draw calls made.
    void begin(int width, int height);
    int end();

    int width() const override { return width_; }
    int height() const override { return height_; }
    void drawQuad(const Rect2D& rect, const Color& color) override;
    void drawTexturedQuad(const Rect2D& rect, TextureHandle texture, const Rect2D& uv, const Color& tint) override;
    void drawTriangles(const Vertex2D* vertices, int count, TextureHandle texture = 0) override;
    Vec2 drawText(std::string_view text, int size, const Rect2D& box, const Color& color,
                  TextAlign align = TextAlign::TopLeft, bool wrap = false) override;
    TextImage textImage(std::string_view text, int size, float wrapWidth = 0, int lineAlign = 0) override;
    void pushClip(const Rect2D& rect) override;
    void popClip() override;
    void drawScope(const Vec2& centre, float radius, const Color& color = Color::black(), float lineWidth = 2.0f) override;
    TextureHandle createTexture(int width, int height, const std::uint8_t* rgba) override;
    void destroyTexture(TextureHandle texture) override;

    std::size_t cachedTexts() const { return text_.size(); }

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Color color;
        Vec3 scope;  // z > 0: the scope quad (see the 2D shader)
    };
    void useTexture(GLuint texture);
    void vertex(float x, float y, float u, float v, const Color& c, const Vec3& scope = {0, 0, 0});
    void applyClip();
    void flush();

    GlProgram program_;
    GLint uScreen_ = -1, uTexture_ = -1;
    GLuint vao_ = 0, buffer_ = 0, white_ = 0, texture_ = 0;
    std::size_t bufferCapacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Rect2D> clips_;
    GlTextCache text_;
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
    long frame_ = 0;
};
