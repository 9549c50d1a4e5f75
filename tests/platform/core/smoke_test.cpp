/*
 * Builds a world and runs three frames without checking any result.
 */
#include "test_world.h"
#include <gtest/gtest.h>
TEST(Smoke, EngineSteps) { TestWorld w; w.step(3); }
