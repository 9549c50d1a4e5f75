// A keyframe clip: tracks of local position, rotation (Euler degrees) or
// scale on child transforms named by path ("Arm/Hand", "" for the animated
// object itself), linear between keys, plus events that call an operation on
// the animated object at a clip time. Clips are data/clips/<name>.json:
//
//   {"length": 1.0, "loop": true,
//    "tracks": [{"path": "Arm", "property": "rotation", "relative": false,
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [40, 0, 0]}]}],
//    "events": [{"time": 0.25, "operation": "FootStep", "argument": "left"}]}
#pragma once

#include "platform/core/math.h"

#include <string>
#include <vector>

class FieldReader;

enum class ClipProperty { Position, Rotation, Scale };

struct AnimationTrack {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    // Values are offsets from the rest pose (added position, rotation applied
    // after the rest rotation, scale multiplied), so one clip fits objects
    // laid out differently.
    bool relative = false;
    std::vector<float> times;   // ascending
    std::vector<Vec3> values;   // Euler degrees for rotation tracks

    // Clamped to the first and last keys outside their range.
    Vec3 sample(float time) const;
};

// The argument an event passes to its operation, converted to what the
// operation takes when it is called.
struct EventArgument {
    enum class Kind { None, Number, Bool, Text };
    Kind kind = Kind::None;
    double number = 0;
    bool flag = false;
    std::string text;
};

struct AnimationEvent {
    float time = 0;
    std::string operation;
    EventArgument argument;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; never below a small positive value
    bool loop = false; // default wrap for players that do not say
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    // Clip time for a time since the start: wrapped when looping, else clamped.
    float clipTime(double elapsed, bool looping) const;

    // Throws SceneError naming the file and JSON path of the first fault.
    static AnimationClip parse(const std::string& name, const std::string& jsonText, const std::string& fileName);
};
