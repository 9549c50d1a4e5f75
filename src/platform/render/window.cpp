/*
 * Creates an SDL window with a GL context, drains its events and paces its frames. open leaves the
 * new context current on the calling thread, so GL calls can follow at once. secondsSinceLastFrame
 * marks the start of a frame, and waitUntilFrameTime measures from that mark, so the first has to
 * run before the second can wait. Startup, resize events and fullscreen switches all go through
 * updateDrawableSize, which passes the size on to Screen.
 */
#include "platform/render/window.h"

#include "platform/core/log.h"
#include "platform/input/sdl_input.h"
#include "platform/render/screen.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace {

std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

bool fail(std::string* error, const std::string& message)
{
    if (error) *error = message;
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error)
{
    // The offscreen driver is picked before video starts; an explicit
    // SDL_VIDEODRIVER from the user still wins.
    if (options.offscreen && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The Window object is made only after this succeeds, so its destructor's SDL_QuitSubSystem
    // always matches one successful init.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(error, sdlError("SDL video"));
        return nullptr;
    }

    std::unique_ptr<Window> w(new Window());
    w->gles_ = options.gles;
    // Asked of SDL after init because the environment can select the offscreen driver too. The
    // null check is needed since a std::string cannot be built from a null pointer.
    w->offscreen_ = options.offscreen || std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen";

    // GL attributes are global to SDL and are read when the window and context are created, so
    // they are cleared of earlier settings and set before both.
    SDL_GL_ResetAttributes();
    if (options.gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        fail(error, sdlError("SDL window"));
        return nullptr;  // the destructor gives the video subsystem back
    }
    w->fullscreen_ = options.fullscreen;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        fail(error, sdlError(options.gles ? "GLES 3.0 context" : "OpenGL 3.3 context"));
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    SDL_DisplayMode mode;
    // SDL gives a refresh rate of 0 when it is unknown. Anything below 30 keeps the default 1/60
    // s, while 144 Hz gives about 6.9 ms.
    if (!w->offscreen_ && SDL_GetWindowDisplayMode(w->window_, &mode) == 0 && mode.refresh_rate >= 30)
        w->frameSeconds_ = 1.0 / mode.refresh_rate;

    const auto str = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    w->glVersion_ = str(GL_VERSION);
    w->glRenderer_ = str(GL_RENDERER);
    w->updateDrawableSize();
    Log::info("Window ", w->drawableWidth_, "x", w->drawableHeight_, " (", SDL_GetCurrentVideoDriver(), "): ",
              w->glVersion_, ", ", w->glRenderer_);
    return w;
}

Window::~Window()
{
    // The context goes before its window and the video subsystem last. Either pointer may still be
    // null when open gave up halfway.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::pollEvents(const std::function<void(const SDL_Event&)>& handler)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        // Quitting does not cut the drain short: the remaining events are still handled, and quit_
        // stays set, so every later call returns false too.
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                updateDrawableSize();
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, or holding F11 would keep flipping the mode.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
            break;
        default: break;
        }
        // The handler runs after the window's own handling, so on a resize it already finds the
        // new size in Screen.
        if (handler) handler(e);
    }
    return !quit_;
}

bool Window::pumpEvents()
{
    const bool open = pollEvents([](const SDL_Event& e) { handleSdlEvent(e); });
    updateSdlTextInput();
    return open;
}

double Window::secondsSinceLastFrame()
{
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Zero means the clock has not started; without this check the first frame would measure from
    // the counter's arbitrary origin.
    if (lastFrameCounter_ == 0) {
        lastFrameCounter_ = now;
        return 0.0;
    }
    const double seconds = static_cast<double>(now - lastFrameCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrameCounter_ = now;
    return seconds;
}

void Window::swap()
{
    SDL_GL_SwapWindow(window_);
    // The offscreen driver never blocks on a swap: without waiting for the
    // frame, a fast loop queues frame after frame in the GL driver and its
    // memory only grows.
    if (offscreen_) glFinish();
}

void Window::waitUntilFrameTime(double seconds) const
{
    if (lastFrameCounter_ == 0) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double passed = static_cast<double>(SDL_GetPerformanceCounter() - lastFrameCounter_) / frequency;
    // The cast drops the fraction of a millisecond: with 16.67 ms asked for and 5 ms passed, it
    // requests 11 ms. A frame already over its time does not wait, which also keeps the unsigned
    // value from going negative.
    if (passed < seconds) SDL_Delay(static_cast<Uint32>((seconds - passed) * 1000.0));
}

void Window::setFullscreen(bool on)
{
    // The flag changes only when SDL accepts the switch, so after a failure toggleFullscreen tries
    // the same direction again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    updateDrawableSize();
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::updateDrawableSize()
{
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) SDL_GetWindowSize(window_, &drawableWidth_, &drawableHeight_);
    Screen::setSize(drawableWidth_, drawableHeight_);
}
