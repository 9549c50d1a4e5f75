/*
 * Collects 2D shapes as triangles in vertices_ and sends them to GL in batches. A frame runs from
 * begin, which resets the batch and sets the GL state, to end, which sends the rest and sets state
 * for depth-tested drawing. Each shape passes through useTexture and vertex, and flush runs
 * whenever the texture or the clip is about to change, so queued vertices are drawn under the
 * state they were queued for. Text becomes a textured quad whose bitmap comes from the text cache.
 */
#include "platform/render/gl_renderer_2d.h"

#include "platform/render/shader_sources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
constexpr long kTextMaxAge = 180;  // frames a text texture may go unused
}  // namespace

GlRenderer2D::~GlRenderer2D()
{
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (white_) glDeleteTextures(1, &white_);
}

bool GlRenderer2D::init(bool gles, std::string& error)
{
    if (!program_.build(shaders::k2dVertex, shaders::k2dFragment, gles, error)) return false;
    uScreen_ = program_.uniform("uScreen");
    uTexture_ = program_.uniform("uTexture");

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, scope)));
    glBindVertexArray(0);

    // One white texel lets untextured shapes use the same program and vertex layout; texture 0 is
    // mapped to it in useTexture.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = createTexture(1, 1, white);
    vertices_.reserve(4096);
    clips_.reserve(16);
    return true;
}

void GlRenderer2D::begin(int width, int height)
{
    // At least 1 in each direction, so a minimised window does not pass a zero size to the shader.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    drawCalls_ = 0;
    ++frame_;
    // Eviction runs only on each 60th frame, so an unused text can outlive kTextMaxAge by nearly
    // 60 frames.
    if (frame_ % 60 == 0) text_.evict(frame_, kTextMaxAge);
    vertices_.clear();
    clips_.clear();
    texture_ = white_;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: a source alpha of 0.5 over an
    // empty target leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    program_.use();
    glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
}

int GlRenderer2D::end()
{
    flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    return drawCalls_;
}

// Draws the queued vertices with the current texture and scissor, so it has to run before either
// changes. An empty batch costs no draw call.
void GlRenderer2D::flush()
{
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Grows to one and a half times the need, but to no less than 64 KiB: 100000 bytes reserve
    // 150000, while 1000 bytes reserve 65536.
    if (bytes > bufferCapacity_) bufferCapacity_ = std::max<std::size_t>(bytes + bytes / 2, 64 * 1024);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

// Staying on the same texture keeps the batch going; a different one first sends the vertices
// queued for the old.
void GlRenderer2D::useTexture(GLuint texture)
{
    if (texture == 0) texture = white_;
    if (texture == texture_) return;
    flush();
    texture_ = texture;
}

void GlRenderer2D::vertex(float x, float y, float u, float v, const Color& c, const Vec3& scope)
{
    vertices_.push_back({{x, y}, {u, v}, c, scope});
}

void GlRenderer2D::drawQuad(const Rect2D& r, const Color& color)
{
    drawTexturedQuad(r, 0, {0, 0, 1, 1}, color);
}

void GlRenderer2D::drawTexturedQuad(const Rect2D& r, TextureHandle texture, const Rect2D& uv, const Color& tint)
{
    // Invisible quads leave before useTexture, so they cannot break a batch.
    if (r.width <= 0 || r.height <= 0 || tint.a <= 0) return;
    useTexture(texture);
    // The rectangle's top edge shows the texture's first row.
    const float u0 = uv.x, u1 = uv.x + uv.width, vTop = uv.y, vBottom = uv.y + uv.height;
    // Two triangles share the diagonal from lower left to upper right. y grows upwards, so r.y is
    // the lower edge and takes vBottom.
    vertex(r.x, r.y, u0, vBottom, tint);
    vertex(r.right(), r.y, u1, vBottom, tint);
    vertex(r.right(), r.top(), u1, vTop, tint);
    vertex(r.x, r.y, u0, vBottom, tint);
    vertex(r.right(), r.top(), u1, vTop, tint);
    vertex(r.x, r.top(), u0, vTop, tint);
}

void GlRenderer2D::drawTriangles(const Vertex2D* vs, int count, TextureHandle texture)
{
    if (!vs || count < 3) return;
    useTexture(texture);
    // One or two leftover vertices are dropped: a count of 7 draws two triangles.
    for (int i = 0; i + 2 < count; i += 3)
        for (int k = 0; k < 3; ++k) {
            const Vertex2D& v = vs[i + k];
            vertex(v.position.x, v.position.y, v.uv.x, v.uv.y, v.color);
        }
}

// The alignment value counts along rows of three, so 5 gives column 2 and row 1, right and middle.
// Returns the size of the text bitmap, or zero if the cache has no entry. Text larger than the box
// is not clipped to it.
Vec2 GlRenderer2D::drawText(std::string_view text, int size, const Rect2D& box, const Color& color, TextAlign align, bool wrap)
{
    const int a = static_cast<int>(align);
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 top, 1 middle, 2 bottom
    // A width of 0 means no wrapping, so a very narrow box is raised to 1 to keep wrapping on.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(box.width)) : 0;
    const GlTextCache::Entry* e = text_.get({text, size, wrapWidth, column}, frame_);
    if (!e) return {0, 0};
    const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
    float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) * 0.5f : box.right() - w;
    float y = row == 0 ? box.top() - h : row == 1 ? box.y + (box.height - h) * 0.5f : box.y;
    // Whole pixels keep glyphs crisp.
    x = std::round(x);
    y = std::round(y);
    drawTexturedQuad({x, y, w, h}, e->texture, {0, 0, 1, 1}, color);
    return {w, h};
}

// Hands out the cached texture without drawing it. The texture stays with the cache, which may
// evict it in a later begin, so callers should ask again each frame.
TextImage GlRenderer2D::textImage(std::string_view text, int size, float wrapWidth, int lineAlign)
{
    const int wrap = wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth)) : 0;
    const GlTextCache::Entry* e = text_.get({text, size, wrap, std::clamp(lineAlign, 0, 2)}, frame_);
    if (!e) return {};
    return {e->texture, e->width, e->height};
}

void GlRenderer2D::applyClip()
{
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect2D& c = clips_.back();
    // Rounds outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to 21.
    // Both glScissor and these rectangles count y from the bottom, so no flip is needed.
    const int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    const int x1 = static_cast<int>(std::ceil(c.right())), y1 = static_cast<int>(std::ceil(c.top()));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Cuts the new rectangle down to the one in force, so a nested clip can only narrow: 80 to 150
// inside 0 to 100 leaves 80 to 100. Rectangles that do not meet give size zero, which hides
// everything until popClip.
void GlRenderer2D::pushClip(const Rect2D& r)
{
    flush();
    Rect2D c = r;
    if (!clips_.empty()) {
        const Rect2D& p = clips_.back();
        const float x0 = std::max(c.x, p.x), y0 = std::max(c.y, p.y);
        const float x1 = std::min(c.right(), p.right()), y1 = std::min(c.top(), p.top());
        c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(c);
    applyClip();
}

void GlRenderer2D::popClip()
{
    // A pop without a matching push is ignored.
    if (clips_.empty()) return;
    flush();
    clips_.pop_back();
    applyClip();
}

// Covers the whole target with one quad whose uv is the offset from the centre in radii, so length
// 1 lies on the circle. With centre x 400 and radius 200, x 800 gets u 2.
void GlRenderer2D::drawScope(const Vec2& centre, float radius, const Color& color, float lineWidth)
{
    if (radius <= 0) return;
    useTexture(0);
    // Pixel lengths are divided by the radius to match the uv units: radius 200 and line width 2
    // give 0.005 and 0.0075. The 1 in z marks these vertices as the scope quad.
    const Vec3 scope{lineWidth * 0.5f / radius, 1.5f / radius, 1.0f};
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const auto corner = [&](float x, float y) { vertex(x, y, (x - centre.x) / radius, (y - centre.y) / radius, color, scope); };
    corner(0, 0);
    corner(w, 0);
    corner(w, h);
    corner(0, 0);
    corner(w, h);
    corner(0, h);
}

// Returns 0 for bad input, which the draw calls take as plain white. It rebinds GL_TEXTURE_2D
// without touching texture_, which is fine in mid-batch because flush binds its own texture again.
TextureHandle GlRenderer2D::createTexture(int width, int height, const std::uint8_t* rgba)
{
    if (width <= 0 || height <= 0 || !rgba) return 0;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void GlRenderer2D::destroyTexture(TextureHandle texture)
{
    if (texture == 0 || texture == white_) return;
    // Queued vertices still need the texture, so they are drawn before it is deleted.
    if (texture == texture_) flush();
    const GLuint t = texture;
    glDeleteTextures(1, &t);
    // Otherwise the next flush would bind a deleted name.
    if (texture_ == t) texture_ = white_;
}
