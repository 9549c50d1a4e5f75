// The small rules of the touch controls and the named virtual button, on
// their own components.
#include "test_world.h"

#include "controls/moble_input_controller.h"
#include "controls/v_button_on_off.h"
#include "platform/core/game_object.h"
#include "platform/input/virtual_input.h"
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

TEST(TouchLookAxis, MovementsOfATenthOfAPixelOrLessDoNotCount)
{
    // The component is used without a scene or an object, since lookAxis is checked here from the
    // sensitivity and the pixels alone.
    MobleInputController c;
    c.sensitivity = 0.5f;
    struct Case {
        float pixels, axis;
    };
    // The threshold belongs to the ignored side: exactly 0.1 gives 0, while 0.11 counts in full as
    // 0.11 x 0.08 x 0.5 = 0.0044. 20 pixels give 0.8.
    for (const Case k : {Case{0.1f, 0.0f}, Case{-0.1f, 0.0f}, Case{0.05f, 0.0f}, Case{0.11f, 0.11f * 0.08f * 0.5f},
                         Case{-0.11f, -0.11f * 0.08f * 0.5f}, Case{20.0f, 20.0f * 0.08f * 0.5f}})
        EXPECT_FLOAT_EQ(c.lookAxis(k.pixels), k.axis) << k.pixels;
}

TEST(TouchLookAxis, StoredSensitivityIsClampedToAFifthToOne)
{
    TestWorld w;
    MobleInputController* c = w.create("Controls")->addComponent<MobleInputController>();
    c->updateSensitivity();
    EXPECT_FLOAT_EQ(c->sensitivity, 0.5f) << "nothing stored";
    // A stored 0 is not the same as nothing stored: it is raised to 0.2, whereas a missing value
    // gives 0.5.
    for (const auto& [stored, used] : {std::pair{0.0f, 0.2f}, std::pair{3.0f, 1.0f}, std::pair{0.7f, 0.7f}}) {
        PlayerPrefs::SetFloat("Sensitivity", stored);
        c->updateSensitivity();
        EXPECT_FLOAT_EQ(c->sensitivity, used) << stored;
    }
}

TEST(VirtualButtonOnOff, AimingHoldsTheButtonUntilTwoQuietSeconds)
{
    TestWorld w;
    // Button states are static and survive from one test to the next, so each test starts by
    // clearing them.
    VirtualInput::reset();
    vButtonOnOFF* b = w.create("Aim")->addComponent<vButtonOnOFF>();
    // The name decides which virtual button is pressed, so it is set before the first call.
    b->Name = "Aim";
    b->AutoAiming(true);
    EXPECT_TRUE(VirtualInput::getButton("Aim"));
    EXPECT_FALSE(b->isPlayerNotAttack);
    // Longer than the 2 second release delay, so the button would be up by now if aiming did not
    // hold it.
    w.stepSeconds(3.0f);
    EXPECT_TRUE(VirtualInput::getButton("Aim")) << "held while aiming";

    // The quiet time counts from here: 1.9 s is still short of the 2 s limit, and 0.2 s more
    // passes it.
    b->AutoAiming(false);
    w.stepSeconds(1.9f);
    EXPECT_TRUE(VirtualInput::getButton("Aim"));
    w.stepSeconds(0.2f);
    EXPECT_FALSE(VirtualInput::getButton("Aim")) << "released after 2 s without aiming";
}

TEST(VirtualButtonOnOff, ZoomingTogglesTheButtonAndKeepsItHeld)
{
    TestWorld w;
    VirtualInput::reset();
    vButtonOnOFF* b = w.create("Zoom")->addComponent<vButtonOnOFF>();
    b->Name = "Zoom";
    b->isPlayerNotAttack = false;
    b->AutoAimingInZooming();
    EXPECT_TRUE(b->isZooming);
    w.stepSeconds(3.0f);
    EXPECT_TRUE(VirtualInput::getButton("Zoom"));
    // Leaving the zoom releases the button at once, without the 2 second wait that follows aiming.
    b->AutoAimingInZooming();
    EXPECT_FALSE(b->isZooming);
    EXPECT_FALSE(VirtualInput::getButton("Zoom"));
}
