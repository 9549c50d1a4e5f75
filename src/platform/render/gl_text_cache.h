// One GL texture per distinct text (string, size, wrap, alignment), made on
// first use and dropped after a few seconds unused, so changing labels
// (timers, counters) do not pile up.
#pragma once

#include "platform/render/font_cache.h"
#include "platform/render/text_key.h"

#include <epoxy/gl.h>
#include <unordered_map>

class GlTextCache {
public:
    struct Entry {
        GLuint texture = 0;
        int width = 0, height = 0;
        long lastUsed = 0;
    };

    GlTextCache() = default;
    ~GlTextCache();
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    // Null for empty text or a missing font.
    const Entry* get(const TextKeyView& key, long frame);
    // Drops entries unused for maxAge frames.
    void evict(long frame, long maxAge);
    std::size_t size() const { return entries_.size(); }

private:
    std::unordered_map<TextKey, Entry, TextKeyHash, TextKeyEqual> entries_;
    FontCache::Bitmap bitmap_;  // reused for every upload
};
