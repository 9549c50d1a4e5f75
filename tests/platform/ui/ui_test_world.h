// A test world with a finger: touches at screen pixels (from the bottom-left),
// each followed by one frame, and the services the UI tests look at.
#pragma once

#include "test_world.h"

#include "platform/input/input_service.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_service.h"
#include "ui_probe.h"

class UiTestWorld : public TestWorld {
public:
    UiTestWorld() { UiJournal::clear(); }
    ~UiTestWorld() { Screen::setSize(1280, 720); }

    InputService& input() { return *engine().service<InputService>(); }
    UiService& ui() { return *engine().service<UiService>(); }

    void touch(int finger, TouchPhase phase, Vec2 px)
    {
        input().queueTouch(finger, phase, px.x / static_cast<float>(Screen::width()),
                           1.0f - px.y / static_cast<float>(Screen::height()));
        step();
    }
    void down(Vec2 px, int finger = 0) { touch(finger, TouchPhase::Began, px); }
    void move(Vec2 px, int finger = 0) { touch(finger, TouchPhase::Moved, px); }
    void up(Vec2 px, int finger = 0) { touch(finger, TouchPhase::Ended, px); }
    void tap(Vec2 px, int finger = 0)
    {
        down(px, finger);
        up(px, finger);
    }
};
