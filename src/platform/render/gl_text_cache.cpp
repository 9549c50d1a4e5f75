/*
 * Maps text keys to GL textures: a hit returns the stored entry, a miss rasterizes, uploads and
 * stores one. Lookup stamps entries with the caller's frame and eviction subtracts that stamp from
 * its own, so both need the same frame counter.
 */
#include "platform/render/gl_text_cache.h"

GlTextCache::~GlTextCache()
{
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.texture);
}

const GlTextCache::Entry* GlTextCache::get(const TextKeyView& key, long frame)
{
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    // A failure stores nothing, so the key is tried again next time.
    if (!FontCache::rasterize(key.text, key.size, static_cast<float>(key.wrap), key.align, bitmap_)) return nullptr;
    Entry e;
    e.width = bitmap_.width;
    e.height = bitmap_.height;
    e.lastUsed = frame;
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bitmap_.rgba.data());
    // Only level 0 exists; the default mipmapped filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Map nodes do not move on rehash, so the pointer holds until eviction.
    return &entries_.emplace(TextKey(key), e).first->second;
}

void GlTextCache::evict(long frame, long maxAge)
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsed > maxAge) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
