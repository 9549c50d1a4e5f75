// How far the view turns for a pixel of drag, learnt the way a player learns
// it: by dragging and watching how far the picture turned. The scope turns
// the view slower, so each field of view has its own figure; one not yet
// tried is guessed from a known one (a narrower view turns about as much
// slower as it is narrower), and with nothing known at all from a first
// guess the player makes up.
#pragma once

#include "platform/core/math.h"

#include <array>

class LookCalibration {
public:
    explicit LookCalibration(float firstGuess) : firstGuess_(firstGuess) {}

    float degreesPerPixel(float fieldOfView) const;
    bool known(float fieldOfView) const { return find(fieldOfView) != nullptr; }
    // A drag of `pixels` (x, y) turned the view by `degrees` (yaw, pitch),
    // watched from rest to rest at this field of view. Drags too short to
    // tell are ignored.
    void learn(float fieldOfView, const Vec2& pixels, const Vec2& degrees);
    int lessons() const { return lessons_; }

private:
    struct Entry {
        float fieldOfView = 0.0f;
        float degreesPerPixel = 0.0f;
        float weight = 0.0f;  // pixels of drag behind the figure, capped so new drags still count
    };
    const Entry* find(float fieldOfView) const;

    float firstGuess_;
    std::array<Entry, 8> entries_{};
    int count_ = 0;
    int lessons_ = 0;
};
