// The SDL back-end takes each touch and click once and keeps key repeats out.
#include "input_test_world.h"

#include "platform/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {
// Positions are fractions of the window from its top left, as SDL reports fingers. The fields not
// set here stay zero.
SDL_Event finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sends a held key again as further key-down events with the repeat field set; the flag
// imitates one of those.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
}  // namespace

TEST(SdlInput, RealFingersBecomeSmallIdsAndTheMouseFingerCopyIsSkipped)
{
    InputTestWorld w;
    // SDL's finger ids can be any large number, while game code expects small ones. The first
    // finger down gets 0 here, and the next gets 1 while 0 is still held.
    handleSdlEvent(finger(SDL_FINGERDOWN, 7, 123456789, 0.5f, 0.5f));
    handleSdlEvent(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f));  // a click reported as a finger
    w.step();
    ASSERT_EQ(w.lastTouches().size(), 1u);
    EXPECT_EQ(w.lastTouches()[0].fingerId, 0);
    EXPECT_EQ(w.lastTouches()[0].position, Vec2(640, 360));

    handleSdlEvent(finger(SDL_FINGERDOWN, 7, 42, 0.25f, 0.25f));
    handleSdlEvent(finger(SDL_FINGERMOTION, 7, 123456789, 0.75f, 0.5f));
    w.step();
    ASSERT_EQ(w.lastTouches().size(), 2u);
    EXPECT_EQ(w.lastTouches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(w.lastTouches()[1].fingerId, 1);

    handleSdlEvent(finger(SDL_FINGERUP, 7, 123456789, 0.75f, 0.5f));
    // The first frame reports the lift; by the second the finger has left the list.
    w.step(2);
    handleSdlEvent(finger(SDL_FINGERDOWN, 7, 99, 0.5f, 0.5f));  // id 0 is free again
    w.step();
    ASSERT_EQ(w.lastTouches().size(), 2u);
    // The new finger reuses id 0 but comes second, since the list is ordered by when fingers came
    // down and not by id.
    EXPECT_EQ(w.lastTouches()[1].fingerId, 0);

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    // SDL can report one touch both as a finger and as a mouse click. Taking this copy too would
    // make a single touch press the mouse button as well.
    click.button.which = SDL_TOUCH_MOUSEID;  // a touch reported as a click
    click.button.button = SDL_BUTTON_LEFT;
    handleSdlEvent(click);
    w.step();
    EXPECT_FALSE(Input::getMouseButton(0));
}

TEST(SdlInput, KeysByTheirNamesWithoutRepeatsAndTypedText)
{
    InputTestWorld w;
    handleSdlEvent(key(SDL_KEYDOWN, SDLK_SPACE));
    w.step();
    EXPECT_TRUE(Input::getKeyDown("Space"));
    handleSdlEvent(key(SDL_KEYUP, SDLK_SPACE));
    // If the repeat counted as a press, Space would be held again after its release and the last
    // check below would fail.
    handleSdlEvent(key(SDL_KEYDOWN, SDLK_SPACE, true));  // a held key's repeat after its release
    w.step();
    EXPECT_TRUE(Input::getKeyUp("Space"));
    EXPECT_FALSE(Input::getKey("Space"));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded by the array's size and
    // always ends in a zero.
    SDL_strlcpy(text.text.text, "hé", sizeof(text.text.text));
    handleSdlEvent(text);
    w.step();
    EXPECT_EQ(Input::inputString(), "hé");
}

TEST(SdlInput, FocusAndBackgroundEventsPause)
{
    InputTestWorld w;
    w.step();
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    // Going to the background is handled inside the call, so the pause is recorded with no step in
    // between. The loss of focus further down is checked only after a step.
    handleSdlEvent(bg);
    EXPECT_EQ(w.recorder->pauses, std::vector<bool>{true});  // before the next frame
    SDL_Event fg{};
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    handleSdlEvent(fg);
    w.step();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    handleSdlEvent(lost);
    w.step();
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces. A list of one value needs none.
    EXPECT_EQ(w.recorder->pauses, (std::vector<bool>{true, false, true}));
}

TEST(SdlInput, LeavingTheWindowOrTheForegroundPausesTheApplication)
{
    InputTestWorld w;
    auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    };
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    w.step();
    handleSdlEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));
    handleSdlEvent(window(SDL_WINDOWEVENT_MINIMIZED));  // minimising takes the focus too: one pause
    w.step();
    EXPECT_EQ(w.recorder->pauses, std::vector<bool>{true});
    // Being restored is enough to resume, although the focus was lost too and no focus-gained
    // event has come.
    handleSdlEvent(window(SDL_WINDOWEVENT_RESTORED));
    w.step();
    EXPECT_EQ(w.recorder->pauses, (std::vector<bool>{true, false}));
    // The pairing is crossed on purpose to cover the other way round: minimised on its own pauses,
    // and gaining the focus resumes.
    handleSdlEvent(window(SDL_WINDOWEVENT_MINIMIZED));
    w.step();
    handleSdlEvent(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    w.step();
    EXPECT_EQ(w.recorder->pauses, (std::vector<bool>{true, false, true, false}));

    handleSdlEvent(app(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_EQ(w.recorder->pauses.back(), true) << "paused before the event returns";
    // The away state changes together with the pause, before any frame runs, and is cleared once
    // the application has returned.
    EXPECT_TRUE(w.input().away());
    w.step();
    handleSdlEvent(app(SDL_APP_DIDENTERFOREGROUND));
    w.step();
    EXPECT_EQ(w.recorder->pauses, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_FALSE(w.input().away());
}
