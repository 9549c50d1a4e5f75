// The pick-up button of the player's input in the Gameplay scene: the player
// body shows it while the crosshair rests on an item and hides it when the
// crosshair leaves.
#include "touch_mission.h"

#include "platform/kit/input_control.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

TEST(PickUpButton, ShowsWithTheItemNameAndHidesWhenTheCrosshairLeaves)
{
    TouchMission m(1);
    m.startMission();
    // The Gameplay HUD has no pick-up button of its own yet: one is wired in as a level would.
    GameObject* button = m.world().create("PickUp");
    Text* label = m.world().create("Label", &button->transform())->addComponent<Text>();
    button->setActive(false);
    m.input().PickButton.reset(button);
    m.input().PickUpName.reset(label);

    m.input().ShowPickUpButton(true, "M4");
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(label->text, "M4");
    m.input().ShowPickUpButton(true, "M4");  // the reticle reports its state again
    EXPECT_TRUE(button->activeSelf());
    m.world().step();

    m.input().ShowPickUpButton(false, "");
    EXPECT_FALSE(button->activeSelf()) << "the crosshair left the item";
    m.input().ShowPickUpButton(true, "Pistol");
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(label->text, "Pistol");
}
