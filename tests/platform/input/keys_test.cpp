// Keys by name and the named virtual buttons and axes.
#include "input_test_world.h"

#include "platform/core/time.h"
#include "platform/input/virtual_input.h"

#include <gtest/gtest.h>

TEST(Keys, DownAndUpLastOneFrameAndNamesIgnoreCase)
{
    InputTestWorld w;
    w.input().queueKey("Escape", true);
    w.step();
    EXPECT_TRUE(Input::getKeyDown("escape"));
    EXPECT_TRUE(Input::getKeyDown("Esc"));
    EXPECT_TRUE(Input::getKey("ESCAPE"));
    EXPECT_TRUE(Input::anyKey());
    w.input().queueKey("Escape", true);  // a repeat is not a new press
    w.step();
    EXPECT_FALSE(Input::getKeyDown("Escape"));
    EXPECT_TRUE(Input::getKey("Escape"));
    w.input().queueKey("Escape", false);
    w.step();
    EXPECT_TRUE(Input::getKeyUp("Escape"));
    EXPECT_FALSE(Input::getKey("Escape"));
    w.step();
    EXPECT_FALSE(Input::getKeyUp("Escape"));
    EXPECT_FALSE(Input::getKey("Never pressed"));
}

TEST(Keys, TypedTextIsThisFramesOnly)
{
    InputTestWorld w;
    w.input().queueText("ab");
    w.input().queueText("ç");
    w.step();
    EXPECT_EQ(Input::inputString(), "abç");
    w.step();
    EXPECT_EQ(Input::inputString(), "");
}

namespace {
// Sets a virtual button in its per-frame call, like an on-screen control would,
// and records what readers see.
class ButtonPresser : public Component {
public:
    int pressAt = -1, releaseAt = -1;
    int frame = 0;
    std::string seen;
    void Update() override
    {
        ++frame;
        if (frame == pressAt) VirtualInput::setButton("Fire", true);
        if (frame == releaseAt) VirtualInput::setButton("Fire", false);
        seen += VirtualInput::getButtonDown("Fire") ? 'D' : VirtualInput::getButtonUp("Fire") ? 'U' : VirtualInput::getButton("Fire") ? 'h' : '.';
    }
};
}  // namespace

TEST(VirtualButtons, EdgesAreSeenForTheWholeNextFrame)
{
    InputTestWorld w;
    auto* presser = w.create("Presser")->addComponent<ButtonPresser>();
    presser->pressAt = 2;
    presser->releaseAt = 5;
    w.step(7);
    // Held at once; the press edge reads true through frame 3, the release through frame 6.
    EXPECT_EQ(presser->seen, ".hDh.U.");
}

TEST(VirtualButtons, AxesKeepTheLastValue)
{
    InputTestWorld w;
    EXPECT_EQ(VirtualInput::getAxis("Horizontal"), 0.0f);
    VirtualInput::setAxis("Horizontal", -0.25f);
    w.step(3);
    EXPECT_EQ(VirtualInput::getAxis("Horizontal"), -0.25f);
    EXPECT_EQ(VirtualInput::getAxis("Vertical"), 0.0f);
}

TEST(VirtualButtons, ANewWorldForgetsThem)
{
    {
        InputTestWorld w;
        VirtualInput::setButton("Zoom", true);
        VirtualInput::setAxis("Mouse X", 3);
    }
    InputTestWorld w;
    EXPECT_FALSE(VirtualInput::getButton("Zoom"));
    EXPECT_EQ(VirtualInput::getAxis("Mouse X"), 0.0f);
}
