/*
 * Spells out one finger's recorded history as a string, one letter for each frame, and registers
 * the recorder as a component.
 */
#include "input_test_world.h"

#include "platform/data/component_registration.h"

std::string TouchRecorder::phases(int finger) const
{
    // Indexed by the numeric value of TouchPhase, so the letters must stay in the enum's order:
    // began, moved, stationary, ended, canceled.
    static const char codes[] = {'B', 'M', 'S', 'E', 'C'};
    std::string out;
    for (const Frame& f : frames) {
        char c = '-';
        for (const Touch& t : f.touches)
            if (t.fingerId == finger) c = codes[static_cast<int>(t.phase)];
        out += c;
    }
    return out;
}

LONGSHOT_COMPONENT(TouchRecorder) {}
