// The screen (window or offscreen target) size in pixels. Headless runs keep
// the default 1280x720 so screen-space code behaves as in the window.
#pragma once

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }
    static void setSize(int w, int h)
    {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    // The screen may sleep after this many seconds without input (< 0: never).
    static inline int sleepTimeout = -1;

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};
