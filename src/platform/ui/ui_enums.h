// The value kinds scene files give widgets by name.
#pragma once

#include <cstdint>

// How an Image fills its rectangle.
enum class ImageType : std::uint8_t { Simple, Sliced, Filled };

// Which part of a Filled image shows for a fill amount below 1. Origins:
// Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left.
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

// Where text sits in its rectangle (the same order as the renderer's TextAlign).
enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
