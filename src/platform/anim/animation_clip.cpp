/*
 * Turns a clip's JSON text into a checked AnimationClip and evaluates it over time. Parsing hands
 * one FieldReader down through the track, key and event readers, so a fault anywhere in the text
 * is reported through the same reader. For evaluation, clipTime maps elapsed time into the clip
 * and a track's sample turns a clip time into a value. Both lean on what parsing establishes:
 * rising key times and a length above zero.
 */
#include "platform/anim/animation_clip.h"

#include "platform/data/record_reader.h"

#include <algorithm>
#include <cmath>

namespace {

// Floor for a parsed clip's length, so the fmod in clipTime never divides by zero.
constexpr float kMinLength = 1e-4f;

ClipProperty readProperty(const Json& j, FieldReader& r)
{
    std::string p;
    readField(j, p, r);
    if (p == "position") return ClipProperty::Position;
    if (p == "rotation") return ClipProperty::Rotation;
    if (p == "scale") return ClipProperty::Scale;
    r.fail("unknown property \"" + p + "\" (one of: position, rotation, scale)");
}

EventArgument readArgument(const Json& j, FieldReader& r)
{
    // A JSON null is accepted and leaves the kind at None, the same result as an event without an
    // argument.
    EventArgument a;
    if (j.is_boolean()) {
        a.kind = EventArgument::Kind::Bool;
        a.flag = j.get<bool>();
    } else if (j.is_number()) {
        a.kind = EventArgument::Kind::Number;
        a.number = j.get<double>();
    } else if (j.is_string()) {
        a.kind = EventArgument::Kind::Text;
        a.text = j.get<std::string>();
    } else if (!j.is_null()) {
        r.fail("expected a number, true/false or a string");
    }
    return a;
}

AnimationTrack readTrack(const Json& j, FieldReader& r)
{
    const RecordReader rec(j, r, "a track", {"path", "property", "relative", "keys"});
    AnimationTrack t;
    rec.optional("path", t.path);
    rec.optional("relative", t.relative);
    rec.at("property", [&](const Json& p) { t.property = readProperty(p, r); }, RecordReader::Required);
    rec.each("keys", [&](const Json& kj) {
        const RecordReader key(kj, r, "a key", {"time", "value"});
        float time = 0;
        Vec3 value{0, 0, 0};
        key.required("time", time);
        key.required("value", value);
        // Strictly rising times keep sample from dividing by zero between two keys, so a duplicate
        // time is refused too.
        if (!t.times.empty() && time <= t.times.back()) r.fail("key times must increase");
        if (time < 0) r.fail("key time below 0");
        t.times.push_back(time);
        t.values.push_back(value);
    }, RecordReader::Required);
    return t;
}

AnimationEvent readEvent(const Json& j, FieldReader& r)
{
    const RecordReader rec(j, r, "an event", {"time", "operation", "argument"});
    AnimationEvent ev;
    rec.required("time", ev.time);
    rec.required("operation", ev.operation);
    if (ev.operation.empty()) r.fail("empty operation name");
    rec.at("argument", [&](const Json& a) { ev.argument = readArgument(a, r); });
    return ev;
}

}  // namespace

Vec3 AnimationTrack::sample(float time) const
{
    if (times.empty()) return {0, 0, 0};
    if (time <= times.front()) return values.front();
    if (time >= times.back()) return values.back();
    // The early returns leave time strictly between the first and last key, so hi is at least 1
    // and lo is valid. With keys at 0 and 0.5 holding 0 and 40, time 0.125 gives u = 0.25 and the
    // value 10.
    const auto it = std::upper_bound(times.begin(), times.end(), time);
    const std::size_t hi = static_cast<std::size_t>(it - times.begin());
    const std::size_t lo = hi - 1;
    const float u = (time - times[lo]) / (times[hi] - times[lo]);
    return values[lo] * (1.0f - u) + values[hi] * u;
}

float AnimationClip::clipTime(double elapsed, bool looping) const
{
    // With length 1.5, an elapsed 4.0 gives 1.0 when looping and 1.5 when not. An elapsed time of
    // exactly one length wraps to 0.
    if (elapsed <= 0) return 0.0f;
    if (looping) return static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
    return static_cast<float>(std::min(elapsed, static_cast<double>(length)));
}

AnimationClip AnimationClip::parse(const std::string& name, const std::string& jsonText, const std::string& fileName)
{
    FieldReader r(fileName);
    const Json doc = parseJsonText(jsonText, r);
    const RecordReader rec(doc, r, "a clip", {"length", "loop", "tracks", "events"});

    AnimationClip clip;
    clip.name = name;
    rec.optional("loop", clip.loop);
    rec.each("tracks", [&](const Json& tj) { clip.tracks.push_back(readTrack(tj, r)); });
    rec.each("events", [&](const Json& ej) { clip.events.push_back(readEvent(ej, r)); });
    // Stable, so events sharing a time keep their order in the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    float lastKey = 0;
    for (const auto& t : clip.tracks) lastKey = std::max(lastKey, t.times.back());
    // The last key's time stands in when the file gives no length. A given length may be shorter
    // or longer than that.
    clip.length = lastKey;
    if (rec.optional("length", clip.length) && clip.length <= 0) rec.fail("length", "length must be above 0");
    clip.length = std::max(clip.length, kMinLength);
    // Checked only now because the range needs the final length: without tracks or a length, an
    // event at 0.25 is refused.
    for (std::size_t i = 0; i < clip.events.size(); ++i)
        if (clip.events[i].time < 0 || clip.events[i].time > clip.length)
            rec.fail("events", "event \"" + clip.events[i].operation + "\" lies outside the clip (0.." + std::to_string(clip.length) + " s)");
    return clip;
}
