/*
 * Runs Window against a real GL context and SDL's own event queue, with the global Screen size as
 * the effect seen from outside. The fixture opens a small offscreen window before each test, and a
 * test skips itself when that fails, so a machine without GL reports skips and not failures.
 * Events go in through SDL and come out through pollEvents, whose result turns false once a quit
 * has been seen and stays false.
 */
#include "platform/render/window.h"

#include "offscreen_world.h"

#include "platform/render/screen.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

class WindowTest : public ::testing::Test {
protected:
    std::unique_ptr<Window> window;
    std::string error;

    void SetUp() override
    {
        keepGlLibraryLoaded();
        WindowOptions o;
        o.width = 320;
        o.height = 200;
        o.offscreen = true;
        o.vsync = false;
        // A failed open leaves window null, and each test then skips with the text in error.
        window = Window::open(o, &error);
    }
    void TearDown() override
    {
        window.reset();
        // The Screen size outlives the window, so later tests would otherwise start at 320x200.
        Screen::setSize(1280, 720);
    }
};

TEST_F(WindowTest, OpensAGlContextOffscreenAndSizesTheScreen)
{
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    EXPECT_TRUE(window->offscreen());
    EXPECT_EQ(window->drawableWidth(), 320);
    EXPECT_EQ(window->drawableHeight(), 200);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 200);
    EXPECT_NE(window->glVersion().find('.'), std::string::npos) << window->glVersion();
}

TEST_F(WindowTest, PassesEveryEventOnAndStopsAfterQuit)
{
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_r;
    SDL_PushEvent(&key);
    std::vector<Uint32> seen;
    const auto record = [&](const SDL_Event& e) { seen.push_back(e.type); };
    EXPECT_TRUE(window->pollEvents(record));
    // SDL may have queued events of its own for the new window, so the key is searched for instead
    // of comparing the whole list.
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<Uint32>(SDL_KEYDOWN)), seen.end());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    seen.clear();
    EXPECT_FALSE(window->pollEvents(record));
    EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<Uint32>(SDL_QUIT)), seen.end()) << "quit reaches the handler too";
    EXPECT_FALSE(window->pollEvents()) << "a quit stays asked for";
}

TEST_F(WindowTest, ResizingUpdatesTheScreenSize)
{
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    SDL_SetWindowSize(window->sdlWindow(), 400, 300);
    window->pollEvents();
    EXPECT_EQ(window->drawableWidth(), 400);
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
}

}  // namespace
