/*
 * Moves RGBA8 pixels between PixelImage and PNG files, and decodes pictures held in memory, all
 * through stb. Both readers ask stb for four channels and pass the result to takePixels, which
 * copies it into the caller's image and frees stb's buffer. A failed load returns false and leaves
 * out as it was.
 */
#include "platform/render/image_file.h"

#include "platform/core/log.h"

#include <algorithm>
#include <stb_image.h>
#include <stb_image_write.h>

// libstb already holds the implementations; defining them here would clash.

void PixelImage::flipRows()
{
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Stops at the middle row: with height 5, rows 0 and 4 swap, then 1 and 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row));
}

bool ImageFile::writePng(const std::string& path, const PixelImage& image)
{
    // stb gets no buffer length, so a short vector would be read past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return false;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::error("Cannot write the image \"", path, "\"");
        return false;
    }
    return true;
}

namespace {

// Takes stb's RGBA pixels (or its failure) into out and frees them.
bool takePixels(stbi_uc* data, int w, int h, PixelImage& out)
{
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace

bool ImageFile::readPng(const std::string& path, PixelImage& out)
{
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    return takePixels(data, w, h, out);
}

bool ImageFile::decode(const std::string& bytes, PixelImage& out)
{
    // stb takes the length as an int; a larger size would not survive the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                          &w, &h, &channels, 4);
    return takePixels(data, w, h, out);
}
