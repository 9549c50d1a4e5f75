/*
 * Checks a JSON list of timed events, sorts it by time and plays it into an InputService as raw
 * touches, keys and text. Loading fills events_, start() registers the player as a source and sets
 * the clock's zero, and feed() then moves next_ past the events whose time has come. A widget
 * press becomes a finger going down at the widget's centre plus an entry in releases_, which a
 * later feed() turns into the lift.
 */
#include "platform/input/script_player.h"

#include "platform/core/text_file.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/input/widget_hooks.h"
#include "platform/render/screen.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace {

using Json = nlohmann::json;

// Fingers 10 and up are the script's own for widget presses.
constexpr int kFirstPressFinger = 10;
// Slack for rounding in the clock: at an elapsed time of 0.4999995 s an event set for 0.5 still
// plays, where an exact comparison would hold it back a frame.
constexpr double kTimeEpsilon = 1e-6;

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Keeps the file name so that a check needs only the JSON path; a message reads like "run.json:
// /3/finger: expected a finger number from 0 to 9".
class Reader {
public:
    Reader(std::string file) : file_(std::move(file)) {}
    [[noreturn]] void fail(const std::string& path, const std::string& message) const
    {
        throw ScriptError(file_ + ": " + path + ": " + message);
    }

private:
    std::string file_;
};

double number(const Json& j, const Reader& r, const std::string& path)
{
    if (!j.is_number()) r.fail(path, "expected a number");
    return j.get<double>();
}

float unitCoordinate(const Json& j, const Reader& r, const std::string& path)
{
    const double v = number(j, r, path);
    if (v < 0 || v > 1) r.fail(path, "expected a number from 0 to 1");
    return static_cast<float>(v);
}

}  // namespace

// The service does not own its sources, so the player must take itself off the list before it
// goes.
ScriptPlayer::~ScriptPlayer() { stop(); }

bool ScriptPlayer::loadFile(const std::string& path)
{
    const TextFile file = readTextFile(path);
    if (!file.opened) {
        error_ = path + ": cannot open the file";
        return false;
    }
    if (!file.ok) {
        error_ = file.error;
        return false;
    }
    return loadJson(file.text, path);
}

bool ScriptPlayer::loadJson(const std::string& text, const std::string& fileName)
{
    error_.clear();
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error_ = fileName + ": not valid JSON";
        return false;
    }
    const Reader r(fileName);
    std::vector<Event> events;
    try {
        if (!doc.is_array()) r.fail("/", "expected a list of timed events [{\"t\": seconds, ...}]");
        static const std::set<std::string> kKeys{"t", "touch", "finger", "x", "y", "press", "hold", "key", "down", "text", "comment"};
        for (std::size_t i = 0; i < doc.size(); ++i) {
            const std::string at = "/" + std::to_string(i);
            const Json& j = doc[i];
            if (!j.is_object()) r.fail(at, "expected an event object");
            // A misspelt key is refused here; otherwise "hodl" would pass unnoticed and the press
            // would simply have no hold.
            for (auto it = j.begin(); it != j.end(); ++it)
                if (!kKeys.contains(it.key())) r.fail(at + "/" + it.key(), "unknown event key \"" + it.key() + "\"");
            Event e;
            if (!j.contains("t")) r.fail(at, "missing \"t\" (seconds)");
            e.t = number(j["t"], r, at + "/t");
            if (e.t < 0) r.fail(at + "/t", "expected seconds >= 0");
            const int kinds = static_cast<int>(j.contains("touch")) + static_cast<int>(j.contains("press")) +
                              static_cast<int>(j.contains("key")) + static_cast<int>(j.contains("text"));
            if (kinds != 1) r.fail(at, "expected exactly one of \"touch\", \"press\", \"key\" or \"text\"");
            // The names are all known by now; this catches one that belongs to another kind, such
            // as "hold" beside "key".
            auto allowOnly = [&](std::initializer_list<const char*> allowed) {
                for (auto it = j.begin(); it != j.end(); ++it) {
                    if (it.key() == "t" || it.key() == "comment") continue;
                    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }))
                        r.fail(at + "/" + it.key(), "\"" + it.key() + "\" does not go with this event");
                }
            };
            if (j.contains("touch")) {
                allowOnly({"touch", "finger", "x", "y"});
                e.kind = Kind::Touch;
                const Json& action = j["touch"];
                const std::string a = action.is_string() ? action.get<std::string>() : "";
                if (a == "down") e.phase = TouchPhase::Began;
                else if (a == "move") e.phase = TouchPhase::Moved;
                else if (a == "up") e.phase = TouchPhase::Ended;
                else if (a == "cancel") e.phase = TouchPhase::Canceled;
                else r.fail(at + "/touch", "expected \"down\", \"move\", \"up\" or \"cancel\"");
                if (j.contains("finger")) {
                    const Json& f = j["finger"];
                    // Ids from 10 up are kept for presses, so a scripted touch and a widget press
                    // cannot drive the same finger.
                    if (!f.is_number_integer() || f.get<int>() < 0 || f.get<int>() >= kFirstPressFinger)
                        r.fail(at + "/finger", "expected a finger number from 0 to " + std::to_string(kFirstPressFinger - 1));
                    e.finger = f.get<int>();
                }
                const bool needsPoint = e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved;
                if (j.contains("x") != j.contains("y")) r.fail(at, "give both \"x\" and \"y\"");
                if (needsPoint && !j.contains("x")) r.fail(at, "a \"" + a + "\" needs \"x\" and \"y\" (0..1 from the top-left)");
                // Without a point x and y stay at -1, which queueTouch takes as keeping the
                // finger's last position; only "up" and "cancel" get this far without one.
                if (j.contains("x")) {
                    e.x = unitCoordinate(j["x"], r, at + "/x");
                    e.y = unitCoordinate(j["y"], r, at + "/y");
                }
            } else if (j.contains("press")) {
                allowOnly({"press", "hold"});
                e.kind = Kind::Press;
                if (!j["press"].is_string() || j["press"].get<std::string>().empty())
                    r.fail(at + "/press", "expected a widget object name");
                e.name = j["press"].get<std::string>();
                if (j.contains("hold")) {
                    e.hold = number(j["hold"], r, at + "/hold");
                    if (e.hold < 0) r.fail(at + "/hold", "expected seconds >= 0");
                }
            } else if (j.contains("text")) {
                // Typed text, as the keyboard sends it to a focused field.
                allowOnly({"text"});
                e.kind = Kind::Text;
                if (!j["text"].is_string()) r.fail(at + "/text", "expected the typed text");
                e.name = j["text"].get<std::string>();
            } else {
                allowOnly({"key", "down"});
                e.kind = Kind::Key;
                if (!j["key"].is_string() || j["key"].get<std::string>().empty()) r.fail(at + "/key", "expected a key name");
                e.name = j["key"].get<std::string>();
                if (j.contains("down")) {
                    if (!j["down"].is_boolean()) r.fail(at + "/down", "expected true or false");
                    e.down = j["down"].get<bool>();
                }
            }
            events.push_back(std::move(e));
        }
    } catch (const ScriptError& e) {
        error_ = e.what();
        return false;
    }
    // Written in any order; played in time order, ties as written.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.t < b.t; });
    // Reached only when every event passed, so a faulty script leaves the one loaded before in
    // place. feed() needs the sorted order, as it stops at the first event not yet due.
    events_ = std::move(events);
    next_ = 0;
    releases_.clear();
    return true;
}

void ScriptPlayer::start(InputService& input)
{
    // Keeps a second start() from registering the player twice; the same events then play from the
    // beginning with a new time zero.
    stop();
    input_ = &input;
    startTime_ = Time::unscaledTimeAsDouble();
    next_ = 0;
    releases_.clear();
    input.addSource(this);
}

void ScriptPlayer::stop()
{
    // The service may have been replaced or destroyed since start(), so the pointer is compared
    // first and followed only if it is still the current one.
    if (input_ && InputService::current() == input_) input_->removeSource(this);
    input_ = nullptr;
}

// A press still held keeps this false after the last event has played, until the feed() that
// queues its lift.
bool ScriptPlayer::finished() const { return next_ >= events_.size() && releases_.empty(); }

double ScriptPlayer::duration() const
{
    double end = 0;
    // The latest event need not end last: a press at 2 s held for 4 s gives 6 even if another
    // event comes at 5 s. An unset hold of -1 counts as 0.
    for (const Event& e : events_) end = std::max(end, e.t + std::max(0.0, e.hold));
    return end;
}

void ScriptPlayer::feed(InputService& input)
{
    const double elapsed = Time::unscaledTimeAsDouble() - startTime_;

    // Releases first: a press made last frame lifts before anything new goes down.
    for (std::size_t i = 0; i < releases_.size();) {
        Release& r = releases_[i];
        if (r.due < 0 || elapsed + kTimeEpsilon >= r.due) {
            input.queueTouch(r.finger, TouchPhase::Ended, r.x, r.y);
            releases_.erase(releases_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }

    for (; next_ < events_.size() && events_[next_].t <= elapsed + kTimeEpsilon; ++next_) {
        const Event& e = events_[next_];
        switch (e.kind) {
        case Kind::Touch: input.queueTouch(e.finger, e.phase, e.x, e.y); break;
        case Kind::Key: input.queueKey(e.name, e.down); break;
        case Kind::Text: input.queueText(e.name); break;
        case Kind::Press: {
            Vec2 centre;
            // The widget is looked up only when the press is due. If it is not found, the press is
            // dropped and not tried again; the break leaves the switch, and the loop goes on with
            // the next event.
            if (!widgetHooks().locate || !widgetHooks().locate(e.name, centre)) {
                Log::warning("Script: no visible widget \"", e.name, "\" to press at ", e.t, " s");
                break;
            }
            int finger = kFirstPressFinger;
            // releases_ is searched too, so that a finger still waiting for its lift is not given
            // to a second press.
            while (finger < kMaxFingers && (input.fingerInUse(finger) ||
                                            std::any_of(releases_.begin(), releases_.end(),
                                                        [finger](const Release& r) { return r.finger == finger; })))
                ++finger;
            if (finger >= kMaxFingers) {
                Log::warning("Script: too many presses held at once at ", e.t, " s");
                break;
            }
            const float x = centre.x / static_cast<float>(Screen::width());
            // The centre is in pixels counted from the bottom, while queueTouch wants a fraction
            // from the top: 270 of 1080 pixels becomes 1 - 0.25 = 0.75.
            const float y = 1.0f - centre.y / static_cast<float>(Screen::height());
            input.queueTouch(finger, TouchPhase::Began, x, y);
            // The hold runs from the scripted time, not from the frame that played it: t 2.0 with
            // hold 1.5 is due at 3.5 even if the finger went down at 2.02. Lifts are handled
            // before new events, so even a hold of 0 keeps the finger down until the next feed().
            releases_.push_back({finger, x, y, e.hold < 0 ? -1.0 : e.t + e.hold});
            break;
        }
        }
    }
}
