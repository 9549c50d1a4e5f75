// Timed input from a file for `--script`: touches, widget presses by object
// name and keys, played into the input service's queues at the start of each
// frame, the same way in headless and windowed runs. The file is a JSON list:
//
//   [{"t": 0.5, "touch": "down", "finger": 0, "x": 0.5, "y": 0.5},
//    {"t": 0.6, "touch": "move", "x": 0.6, "y": 0.5},
//    {"t": 0.7, "touch": "up"},
//    {"t": 1.0, "press": "Fire"},              (down at its centre, up the next frame)
//    {"t": 2.0, "press": "Fire", "hold": 1.5}, (up 1.5 s later instead)
//    {"t": 3.0, "key": "R", "down": true},
//    {"t": 3.5, "text": "Raven"}]          (typed into the focused text field)
//
// x and y are 0..1 from the top-left, as a person sees the screen; "touch"
// is down, move, up or cancel. t counts real (unscaled) seconds from start(),
// so a paused game still gets its input; in headless runs that is simulated
// time. An event plays in the first frame at or after its time.
#pragma once

#include "platform/input/input_source.h"
#include "platform/input/touch.h"

#include <cstddef>
#include <string>
#include <vector>

class InputService;

class ScriptPlayer : public InputSource {
public:
    ScriptPlayer() = default;
    ~ScriptPlayer() override;
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // False when the file is missing or wrong; error() names the file and the JSON path.
    bool loadFile(const std::string& path);
    bool loadJson(const std::string& text, const std::string& fileName = "script.json");
    const std::string& error() const { return error_; }

    // Plays into input from its next frame on; times count from now.
    void start(InputService& input);
    void stop();
    bool running() const { return input_ != nullptr; }
    // Every event has played and every press is released.
    bool finished() const;
    std::size_t eventCount() const { return events_.size(); }
    double duration() const;  // time of the last event, including holds

    void feed(InputService& input) override;

private:
    enum class Kind { Touch, Press, Key, Text };
    struct Event {
        double t = 0;
        Kind kind = Kind::Touch;
        TouchPhase phase = TouchPhase::Began;
        int finger = 0;
        float x = -1, y = -1;
        std::string name;  // widget or key
        bool down = true;
        double hold = -1;  // presses: seconds held; < 0 releases the next frame
    };
    struct Release {
        int finger;
        float x, y;
        double due;  // < 0: the next frame
    };

    std::vector<Event> events_;
    std::vector<Release> releases_;
    std::size_t next_ = 0;
    double startTime_ = 0;
    InputService* input_ = nullptr;
    std::string error_;
};
