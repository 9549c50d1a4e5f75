// The SDL2 window with its OpenGL 3.3 core (or GLES 3.0) context. With SDL's
// offscreen video driver it needs no display at all, which is how headless
// screenshots and GL tests run. Events reach the platform layer through
// pollEvents; nothing above platform/ sees SDL types.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

struct WindowOptions {
    std::string title = "Longshot";
    int width = 1280, height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool gles = false;       // GLES 3.0 instead of GL 3.3 core (phones; tests of the ES shaders)
    bool offscreen = false;  // SDL's offscreen driver: a GL context with no display
    bool vsync = true;
};

class Window {
public:
    // Null when SDL video or the GL context cannot be created; error says why.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue: handles quit, resizes (Screen follows the drawable
    // size) and F11 (fullscreen), then passes every event to handler.
    // False once the user asked to quit.
    bool pollEvents(const std::function<void(const SDL_Event&)>& handler = {});
    // One frame's events for the game: every event goes to the input service
    // (mouse as a finger, keys, text), and text input follows the focused
    // field. False once the user asked to quit.
    bool pumpEvents();
    // Real seconds since the previous call (the first call starts the clock
    // and returns 0); the frame clock of a windowed run.
    double secondsSinceLastFrame();
    void swap();
    // Sleeps until this long has passed since the last frame began (for windows nothing paces).
    void waitUntilFrameTime(double seconds) const;
    // The shortest a frame should take: the display's refresh period, 1/60 s where it has none (the
    // offscreen driver) or does not say. A swap that waits for the display already takes this long;
    // one that does not (no vsync, some X servers) is held to it so a loop never spins.
    double frameSeconds() const { return frameSeconds_; }

    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    void setTitle(const std::string& title);

    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Reads the drawable size from SDL and passes it to Screen.
    void updateDrawableSize();

    bool gles() const { return gles_; }
    bool offscreen() const { return offscreen_; }
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool gles_ = false;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    bool quit_ = false;
    std::uint64_t lastFrameCounter_ = 0;
    double frameSeconds_ = 1.0 / 60.0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    std::string glVersion_, glRenderer_;
};
