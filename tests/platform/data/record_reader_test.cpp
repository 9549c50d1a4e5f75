// Records of data files: typed keys with defaults, unknown keys rejected, and
// errors that name the file and the JSON path of the offending value.
#include "platform/data/record_reader.h"

#include <gtest/gtest.h>

namespace {

// Reads small JSON texts into structs and compares both the values and the exact error text. Two
// routes are covered: readTrack drives a RecordReader by hand with its own list of keys, while
// Settings gets its keys from its member names through a FieldCodec. Both report a fault by
// throwing SceneError, which errorOf turns into a string so that the tables of bad inputs can
// compare it.
struct Step {
    std::string name;
    float speed = 1.0f;
};

struct Track {
    std::string name;
    bool loop = false;
    std::vector<Step> steps;
};

Track readTrack(const std::string& text)
{
    FieldReader r("data/tracks/walk.json");
    // The reader goes into the parser too, so that text which is not JSON at all is also reported
    // under the file's name.
    const Json doc = parseJsonText(text, r);
    // The braced list is what unknown keys are checked against, and it is printed in their error.
    // A new key must be added here as well as read below; "comment" passes without being listed.
    const RecordReader track(doc, r, "a track", {"name", "loop", "steps"});
    Track t;
    track.required("name", t.name);
    track.optional("loop", t.loop);
    track.each("steps", [&](const Json& j) {
        const RecordReader step(j, r, "a step", {"name", "speed"});
        Step s;
        step.required("name", s.name);
        step.optional("speed", s.speed);
        // The default of 1 passes this check, so only a written value can fail it. The error gets
        // the element's path, as in /steps/0/speed for -1 in the first step.
        if (s.speed <= 0) step.fail("speed", "must be above 0");
        t.steps.push_back(s);
    }, RecordReader::Required);
    return t;
}

// Only SceneError is caught, so another kind of exception fails the test. "(accepted)" equals none
// of the expected messages, so input that is wrongly let through fails too.
std::string errorOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const SceneError& e) {
        return e.what();
    }
    return "(accepted)";
}

struct Settings {
    int count = 3;
    float scale = 1.0f;
    std::string label = "plain";
    Vec3 offset{0, 0, 0};
};

}  // namespace

// A specialization has to stand in the template's own namespace, hence the break in the unnamed
// one, and has to come before the first readField of a Settings.
template <> struct FieldCodec<Settings> {
    static void read(const Json& j, Settings& out, FieldReader& r)
    {
        // The table is built once, on the first read. The order of the members here is the order
        // of the "known:" list in errors.
        static const auto fields = LONGSHOT_RECORD(Settings, count, scale, label, offset);
        fields.read(j, out, r);
    }
};

namespace {

TEST(RecordReader, BadRecordsNameTheFileAndTheJsonPath)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // A missing key is reported at the record that lacks it (/steps/0), a bad value at the key
    // itself (/steps/0/speed). 1e39 fits a double but not a float, whose largest value is about
    // 3.4e38.
    const Case cases[] = {
        {R"({"name": "walk", "steps": [{"name": "a"}, {"name": "b", "speed": "fast"}]})",
         "data/tracks/walk.json: /steps/1/speed: expected a number"},
        {R"({"name": "walk", "steps": [{"name": "a"}, {"name": "b"}, {"name": "c", "sped": 2}]})",
         "data/tracks/walk.json: /steps/2/sped: unknown key \"sped\" of a step (known: name, speed)"},
        {R"({"name": "walk", "steps": [{"name": "a", "speed": -1}]})", "data/tracks/walk.json: /steps/0/speed: must be above 0"},
        {R"({"name": "walk", "steps": [{"name": "a", "speed": 1e39}]})", "data/tracks/walk.json: /steps/0/speed: number out of range"},
        {R"({"name": "walk", "steps": [{"speed": 2}]})", "data/tracks/walk.json: /steps/0: missing \"name\""},
        {R"({"name": "walk", "steps": [5]})", "data/tracks/walk.json: /steps/0: expected a step (an object)"},
        {R"({"name": "walk", "steps": []})", "data/tracks/walk.json: /steps: expected a non-empty array of steps"},
        {R"({"name": "walk"})", "data/tracks/walk.json: /steps: expected a non-empty array of steps"},
        {R"({"name": "walk", "loop": 1, "steps": [{"name": "a"}]})", "data/tracks/walk.json: /loop: expected true or false"},
        {R"({"steps": [{"name": "a"}]})", "data/tracks/walk.json: /: missing \"name\""},
        {R"([{"name": "walk"}])", "data/tracks/walk.json: /: expected a track (an object)"},
        {R"({"name": "walk", "steps": [)", "data/tracks/walk.json: not valid JSON"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf([&] { readTrack(c.text); }), c.error) << c.text;
}

TEST(RecordReader, AbsentKeysKeepTheirDefaultsAndCommentsAreAllowed)
{
    const Track t = readTrack(R"({"comment": "a note", "name": "walk", "steps": [{"name": "a"}, {"name": "b", "speed": 2.5}]})");
    EXPECT_EQ(t.name, "walk");
    EXPECT_FALSE(t.loop);
    ASSERT_EQ(t.steps.size(), 2u);
    EXPECT_EQ(t.steps[0].speed, 1.0f);
    EXPECT_EQ(t.steps[1].name, "b");
    EXPECT_EQ(t.steps[1].speed, 2.5f);
}

TEST(RecordFields, MemberNamesAreTheKeysAndAbsentOnesKeepTheirValue)
{
    FieldReader r("scene.json");
    Settings s;
    // A value other than the default "plain" shows that an absent key leaves the member alone
    // instead of resetting it.
    s.label = "kept";
    readField(Json::parse(R"({"count": 7, "offset": [1, 2, 3]})"), s, r);
    EXPECT_EQ(s.count, 7);
    EXPECT_EQ(s.scale, 1.0f);
    EXPECT_EQ(s.label, "kept");
    EXPECT_EQ(s.offset, Vec3(1, 2, 3));
}

TEST(RecordFields, ErrorsInsideAListOfRecordsNameTheElement)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // The list is the root of the document here, so paths begin with the index of the element:
    // /1/scal is in the second one.
    const Case cases[] = {
        {R"([{"count": 1}, {"scal": 2}])", "scene.json: /1/scal: unknown key \"scal\" of Settings (known: count, scale, label, offset)"},
        {R"([{"count": 1}, {}, {"offset": [1, 2]}])", "scene.json: /2/offset: expected [x, y, z]"},
        {R"([{"count": 1.5}])", "scene.json: /0/count: expected a whole number"},
        {R"([3])", "scene.json: /0: expected Settings (an object)"},
    };
    for (const Case& c : cases) {
        // A fresh list and reader for each case keep a half-read element or path from reaching the
        // next one.
        std::vector<Settings> list;
        FieldReader r("scene.json");
        EXPECT_EQ(errorOf([&] { readField(Json::parse(c.text), list, r); }), c.error) << c.text;
    }
}

}  // namespace
