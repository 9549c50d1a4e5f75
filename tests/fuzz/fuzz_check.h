// Shared by the fuzz harnesses: one headless world for the whole run, and a
// property check that stops the run like a crash would.
#pragma once

#include "test_world.h"

#include <cstdio>
#include <cstdlib>
#include <string>

inline TestWorld& fuzzWorld()
{
    static TestWorld* world = [] {
        Log::setConsole(false);
        return new TestWorld(TestWorld::Options{.fileStore = false});
    }();
    return *world;
}

// Destroys every object the input made and forgets its log lines.
inline void clearFuzzWorld()
{
    TestWorld& w = fuzzWorld();
    // Roots first: destroying one takes its children with it.
    std::vector<GameObject*> roots;
    for (GameObject* o : w.engine().objects())
        if (!o->transform().parent()) roots.push_back(o);
    for (GameObject* o : roots) w.engine().destroyImmediate(o);
    w.log().clear();
}

#define FUZZ_CHECK(condition, what)                                                   \
    do {                                                                              \
        if (!(condition)) {                                                           \
            std::fprintf(stderr, "property failed: %s (%s)\n", what, #condition);     \
            std::abort();                                                             \
        }                                                                             \
    } while (0)
