// Hash-map keys for cached text (measurements, textures): the text, its size,
// wrap width and alignment. Lookups take a view, so a cache hit allocates nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Borrows its text, so the characters must outlive the view; use it for lookups and TextKey for
// what a map stores.
struct TextKeyView {
    std::string_view text;
    int size = 0;
    int wrap = 0;
    int align = 0;
};

struct TextKey {
    std::string text;
    int size = 0;
    int wrap = 0;
    int align = 0;
    explicit TextKey(const TextKeyView& v) : text(v.text), size(v.size), wrap(v.wrap), align(v.align) {}
    TextKeyView view() const { return {text, size, wrap, align}; }
};

// is_transparent on both the hash and the equality lets an unordered map look up a view without
// building a TextKey. Both overloads must give the same hash for equal keys, so the owning one
// goes through its view.
struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(const TextKeyView& k) const
    {
        std::size_t h = std::hash<std::string_view>{}(k.text);
        // Each step mixes in the hash so far, so the position of a number counts: size 20 with
        // wrap 0 is not treated like size 0 with wrap 20.
        for (int v : {k.size, k.wrap, k.align}) h ^= static_cast<std::size_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
    std::size_t operator()(const TextKey& k) const { return (*this)(k.view()); }
};

struct TextKeyEqual {
    using is_transparent = void;
    static TextKeyView view(const TextKey& k) { return k.view(); }
    static TextKeyView view(const TextKeyView& k) { return k; }
    template <class A, class B> bool operator()(const A& a, const B& b) const
    {
        const TextKeyView x = view(a), y = view(b);
        // The integers are compared first, so the text is only read when they all match.
        return x.size == y.size && x.wrap == y.wrap && x.align == y.align && x.text == y.text;
    }
};
