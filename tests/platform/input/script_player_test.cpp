// Script files: what is accepted, what is refused and where, and when events play.
#include "input_test_world.h"

#include "platform/core/time.h"
#include "platform/input/script_player.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

// Each case pairs a faulty script with the start of the error it must give. The path in the error
// counts events from 0, so in a list of two events a mistake in the second is reported under /1.
TEST(ScriptFile, RefusesMistakesNamingTheFileAndJsonPath)
{
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"t": 1})", "run.json: /: expected a list of timed events"},
        {R"([{"touch": "down", "x": 0, "y": 0}])", "run.json: /0: missing \"t\""},
        {R"([{"t": -1, "key": "R"}])", "run.json: /0/t: expected seconds >= 0"},
        {R"([{"t": "soon", "key": "R"}])", "run.json: /0/t: expected a number"},
        {R"([{"t": 1, "key": "R"}, {"t": 2, "touch": "slide", "x": 0, "y": 0}])",
         "run.json: /1/touch: expected \"down\", \"move\", \"up\" or \"cancel\""},
        {R"([{"t": 1, "touch": "down", "x": 1.5, "y": 0}])", "run.json: /0/x: expected a number from 0 to 1"},
        {R"([{"t": 1, "touch": "down", "x": 0.5}])", "run.json: /0: give both \"x\" and \"y\""},
        {R"([{"t": 1, "touch": "move"}])", "run.json: /0: a \"move\" needs \"x\" and \"y\""},
        {R"([{"t": 1, "touch": "down", "finger": 12, "x": 0, "y": 0}])", "run.json: /0/finger: expected a finger number from 0 to 9"},
        {R"([{"t": 1, "press": ""}])", "run.json: /0/press: expected a widget object name"},
        {R"([{"t": 1, "press": "Fire", "hold": -2}])", "run.json: /0/hold: expected seconds >= 0"},
        {R"([{"t": 1, "key": "R", "down": "yes"}])", "run.json: /0/down: expected true or false"},
        {R"([{"t": 1, "key": "R", "press": "Fire"}])", "run.json: /0: expected exactly one of \"touch\", \"press\", \"key\" or \"text\""},
        {R"([{"t": 1}])", "run.json: /0: expected exactly one of"},
        {R"([{"t": 1, "key": "R", "x": 0.5}])", "run.json: /0/x: \"x\" does not go with this event"},
        {R"([{"t": 1, "key": "R", "when": 2}])", "run.json: /0/when: unknown event key \"when\""},
        {R"([{"t": 1, "key": "R"},)", "run.json: not valid JSON"},
    };
    // A new player for each case keeps an error left by one script from satisfying the check for
    // the next.
    for (const Case& c : cases) {
        ScriptPlayer p;
        EXPECT_FALSE(p.loadJson(c.json, "run.json")) << c.json;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test: 0 on a match, npos otherwise. It lets a case give just the beginning
        // of a longer message.
        EXPECT_EQ(p.error().rfind(c.error, 0), 0u) << p.error() << "\nwanted: " << c.error;
    }
}

TEST(ScriptFile, LoadsFromDiskAndSaysWhenTheFileIsMissing)
{
    const auto path = std::filesystem::temp_directory_path() / "longshot-script-test.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the player opens it. The later event is listed first, so the duration of 0.5
    // must be the greatest time and not that of the last entry. A "comment" key is accepted,
    // unlike the unknown "when" above.
    std::ofstream(path) << R"([{"t": 0.5, "key": "R"}, {"t": 0.1, "comment": "first", "key": "G"}])";
    ScriptPlayer p;
    ASSERT_TRUE(p.loadFile(path.string())) << p.error();
    EXPECT_EQ(p.eventCount(), 2u);
    EXPECT_DOUBLE_EQ(p.duration(), 0.5);
    std::filesystem::remove(path);
    EXPECT_FALSE(p.loadFile(path.string()));
    // The message is searched rather than compared from its start, because the temporary directory
    // in front of the file name differs between machines.
    EXPECT_NE(p.error().find("longshot-script-test.json: cannot open the file"), std::string::npos) << p.error();
}

TEST(ScriptTiming, EachEventPlaysInTheFirstFrameAtOrAfterItsTime)
{
    InputTestWorld w;
    w.step(10);  // times count from start(), not from the world's birth
    ScriptPlayer p;
    ASSERT_TRUE(p.loadJson(R"([{"t": 0.5, "key": "R"}, {"t": 0.1, "key": "G"}])")) << p.error();
    p.start(w.input());
    int gFrame = -1, rFrame = -1;
    for (int frame = 1; frame <= 40; ++frame) {
        w.step();
        // A key-down edge lasts one frame, so this keeps the frame of the press itself; -1 would
        // mean that it never came.
        if (Input::getKeyDown("G")) gFrame = frame;
        if (Input::getKeyDown("R")) rFrame = frame;
    }
    EXPECT_EQ(gFrame, 6);   // 6/60 s = 0.1 s
    EXPECT_EQ(rFrame, 30);  // 30/60 s = 0.5 s
    EXPECT_TRUE(p.finished());
}

TEST(ScriptTiming, PlaysOnWhileTheGameIsPaused)
{
    InputTestWorld w;
    Time::setTimeScale(0);
    ScriptPlayer p;
    ASSERT_TRUE(p.loadJson(R"([{"t": 0.25, "key": "Escape"}])")) << p.error();
    p.start(w.input());
    // 15 frames of 1/60 s make exactly 0.25 s, so the press must fall in the last frame stepped.
    // With the time scale at 0, a script that followed scaled time would never get there.
    w.step(15);
    EXPECT_TRUE(Input::getKeyDown("Escape"));
}

TEST(ScriptTiming, StoppingDetachesIt)
{
    InputTestWorld w;
    ScriptPlayer p;
    ASSERT_TRUE(p.loadJson(R"([{"t": 0.1, "key": "R"}])")) << p.error();
    p.start(w.input());
    p.stop();
    // 20 frames are about 0.33 s, well past the event at 0.1 s, so only the stop can have kept the
    // key up. The event was not played, so the script does not count as finished.
    w.step(20);
    EXPECT_FALSE(Input::getKey("R"));
    EXPECT_FALSE(p.finished());
}
