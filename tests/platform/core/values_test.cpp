// Weak references, static events, random conventions and vector equality.
#include "test_world.h"

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Values, StaticEventDropsDestroyedSubscribers)
{
    TestWorld w;
    Event<bool> solved;
    int calls = 0;
    GameObject* a = w.create("A");
    GameObject* b = w.create("B");
    // The component passed in ties the handler to an owner. Both handlers raise the same counter,
    // so a result of 1 means only the living owner's handler ran.
    solved.subscribe(a->addComponent<Component>(), [&](bool) { ++calls; });
    solved.subscribe(b->addComponent<Component>(), [&](bool) { ++calls; });
    destroy(a);
    // Destruction waits for the end of the frame, so a step is needed before the owner is really
    // gone.
    w.step();
    solved.invoke(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(solved.size(), 1u);
}

TEST(Values, RandomWholeNumbersExcludeTheUpperBound)
{
    Random::seed(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        // Remembers whether the lower bound ever came up, since it belongs to the range while the
        // upper bound does not.
        sawLow |= v == 2;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Random::range(4, 4), 4);
    // An empty or reversed range gives back the first argument instead of failing.
    EXPECT_EQ(Random::range(4, 1), 4);
}

TEST(Values, RandomFloatsStayInsideClosedRange)
{
    Random::seed(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
    // With equal ends the only possible value is that end itself.
    EXPECT_FLOAT_EQ(Random::range(3.0f, 3.0f), 3.0f);
}

TEST(Values, SameSeedSameSequence)
{
    Random::seed(42);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i) a.push_back(Random::range(0, 1000));
    // Seeding again restarts the generator, so the ten draws must repeat in the same order.
    Random::seed(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Random::range(0, 1000), a[static_cast<std::size_t>(i)]);
}

TEST(Values, VectorEqualityIsApproximate)
{
    // 3.000001f is a different float from 3, so plain equality would fail here. A difference of
    // 0.001 is already too much.
    EXPECT_TRUE(math::approxEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.000001f)));
    EXPECT_FALSE(math::approxEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.001f)));
}

}  // namespace
