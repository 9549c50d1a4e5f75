// RGBA8 images in memory and as PNG files (stb). Rows are top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PixelImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4; }
    const std::uint8_t* pixel(int x, int y) const { return const_cast<PixelImage*>(this)->pixel(x, y); }
    // GL reads the bottom row first; files and our images start at the top.
    void flipRows();
};

class ImageFile {
public:
    static bool writePng(const std::string& path, const PixelImage& image);
    static bool readPng(const std::string& path, PixelImage& out);  // any PNG, converted to RGBA
    // A PNG or JPEG held in memory (a downloaded picture); false when it does not decode.
    static bool decode(const std::string& bytes, PixelImage& out);
};
