/*
 * Reads animation clips from JSON and evaluates them over time. Parsing checks keys, types and
 * ranges as it goes, and reports a failure through the field reader, whose nested scopes record
 * where in the file it happened. The finished clip has non-empty tracks with strictly increasing
 * key times, events sorted by time and a length above zero. Sampling and time mapping lean on
 * those guarantees instead of checking them again, so a clip built by other means must keep them.
 */
#include "platform/anim/animation_clip.h"

#include "platform/anim/anim_json.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps the length off zero, since the looping branch of clipTime divides by it and fmod with a
// zero divisor gives NaN.
constexpr float kMinLength = 1e-4f;

// No value is returned after the final fail, so this relies on fail never returning; the other
// checks here do as well.
ClipProperty readProperty(const Json& j, FieldReader& r)
{
    std::string p;
    readField(j, p, r);
    if (p == "position") return ClipProperty::Position;
    if (p == "rotation") return ClipProperty::Rotation;
    if (p == "scale") return ClipProperty::Scale;
    r.fail("unknown property \"" + p + "\" (one of: position, rotation, scale)");
}

AnimationTrack readTrack(const Json& j, FieldReader& r)
{
    anim_json::checkKeys(j, r, {"path", "property", "relative", "keys"});
    AnimationTrack t;
    anim_json::read(j, "path", t.path, r);
    anim_json::read(j, "relative", t.relative, r);
    {
        FieldReader::Scope s(r, "property");
        // Checked first because indexing a const JSON object with an absent key is undefined
        // behaviour.
        if (!j.contains("property")) r.fail("missing \"property\"");
        t.property = readProperty(j["property"], r);
    }
    const auto keys = j.find("keys");
    FieldReader::Scope s(r, "keys");
    // An empty track is refused because parse later takes the last key time of every track to find
    // the clip length.
    if (keys == j.end() || !keys->is_array() || keys->empty()) r.fail("expected a non-empty array of keys");
    for (std::size_t i = 0; i < keys->size(); ++i) {
        FieldReader::Scope si(r, std::to_string(i));
        const Json& k = (*keys)[i];
        anim_json::checkKeys(k, r, {"time", "value"});
        float time = 0;
        Vec3 value{0, 0, 0};
        anim_json::read(k, "time", time, r, true);
        anim_json::read(k, "value", value, r, true);
        // Equal times are refused as well as falling ones: sample divides by the gap between
        // neighbouring keys, and its binary search needs sorted times.
        if (!t.times.empty() && time <= t.times.back()) r.fail("key times must increase");
        if (time < 0) r.fail("key time below 0");
        t.times.push_back(time);
        t.values.push_back(value);
    }
    return t;
}

EventArgument readArgument(const Json& j, FieldReader& r)
{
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

}  // namespace

Vec3 AnimationTrack::sample(float time) const
{
    if (times.empty()) return {0, 0, 0};
    // Times outside the keys hold the nearest end value. Past these two checks the time lies
    // strictly between the first and last key, so hi is a valid index and at least 1.
    if (time <= times.front()) return values.front();
    if (time >= times.back()) return values.back();
    const auto it = std::upper_bound(times.begin(), times.end(), time);
    const std::size_t hi = static_cast<std::size_t>(it - times.begin());
    const std::size_t lo = hi - 1;
    // With keys at 0, 1 and 3 s, time 1.5 gives lo 1, hi 2 and u 0.25: three quarters of the
    // second value plus a quarter of the third. Components blend separately, so a rotation from
    // 350 to 10 passes through 180 rather than taking the short way.
    const float u = (time - times[lo]) / (times[hi] - times[lo]);
    return values[lo] * (1.0f - u) + values[hi] * u;
}

float AnimationClip::clipTime(double elapsed, bool looping) const
{
    if (elapsed <= 0) return 0.0f;
    // For a 2 s clip, 5 s elapsed gives 1 s when looping and 2 s otherwise; exactly 2 s wraps to
    // 0. The remainder is taken in double before narrowing, so long running times keep their
    // precision.
    if (looping) return static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
    return static_cast<float>(std::min(elapsed, static_cast<double>(length)));
}

AnimationClip AnimationClip::parse(const std::string& name, const std::string& jsonText, const std::string& fileName)
{
    FieldReader r(fileName);
    // With exceptions turned off, bad text yields a discarded value, so the error is reported
    // through the reader with the file name.
    Json doc = Json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) r.fail("not valid JSON");
    anim_json::checkKeys(doc, r, {"length", "loop", "tracks", "events"});

    AnimationClip clip;
    clip.name = name;
    anim_json::read(doc, "loop", clip.loop, r);
    if (auto tracks = doc.find("tracks"); tracks != doc.end()) {
        FieldReader::Scope s(r, "tracks");
        if (!tracks->is_array()) r.fail("expected an array of tracks");
        for (std::size_t i = 0; i < tracks->size(); ++i) {
            FieldReader::Scope si(r, std::to_string(i));
            clip.tracks.push_back(readTrack((*tracks)[i], r));
        }
    }
    if (auto events = doc.find("events"); events != doc.end()) {
        FieldReader::Scope s(r, "events");
        if (!events->is_array()) r.fail("expected an array of events");
        for (std::size_t i = 0; i < events->size(); ++i) {
            FieldReader::Scope si(r, std::to_string(i));
            const Json& e = (*events)[i];
            anim_json::checkKeys(e, r, {"time", "operation", "argument"});
            AnimationEvent ev;
            anim_json::read(e, "time", ev.time, r, true);
            anim_json::read(e, "operation", ev.operation, r, true);
            if (ev.operation.empty()) r.fail("empty operation name");
            if (auto a = e.find("argument"); a != e.end()) {
                FieldReader::Scope sa(r, "argument");
                ev.argument = readArgument(*a, r);
            }
            clip.events.push_back(std::move(ev));
        }
        // The stable sort keeps events that share a time in file order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }

    float lastKey = 0;
    for (const auto& t : clip.tracks) lastKey = std::max(lastKey, t.times.back());
    // Without an explicit length the clip ends at its latest key: tracks ending at 0.8 and 1.2 s
    // give 1.2 s. A given length replaces this and may be shorter than the keys.
    clip.length = lastKey;
    if (anim_json::read(doc, "length", clip.length, r)) {
        FieldReader::Scope s(r, "length");
        // Tested before the minimum is applied below, so a written zero is an error and not
        // quietly raised.
        if (clip.length <= 0) r.fail("length must be above 0");
    }
    clip.length = std::max(clip.length, kMinLength);
    // Has to wait until the length is final. An event exactly at the end is allowed.
    for (std::size_t i = 0; i < clip.events.size(); ++i)
        if (clip.events[i].time < 0 || clip.events[i].time > clip.length) {
            FieldReader::Scope s(r, "events");
            r.fail("event \"" + clip.events[i].operation + "\" lies outside the clip (0.." + std::to_string(clip.length) + " s)");
        }
    return clip;
}
