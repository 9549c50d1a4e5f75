// The in-play HUD: counters, auto-aim, shooting mode and the power menu,
// out-of-stock notices, bomb progress, the countdown display, the flash-bang
// white-out and the muzzle flash.
#include "hud_scene.h"
#include "mission_doubles.h"

#include "mission/progress_store.h"
#include "mission/timer_controller.h"
#include "platform/core/time.h"
#include "platform/kit/input_control.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// ---- Counters ------------------------------------------------------------------

TEST_F(HudTest, HealthShowsRoundedUpAndAmmoFillsByTheReload)
{
    load();
    // Rounding up keeps a living player from reading as zero: 0.01 shows "1", and of these cases
    // only a true 0 shows "0".
    const std::pair<float, const char*> cases[] = {{87.2f, "88"}, {0.0f, "0"}, {100.0f, "100"}, {0.01f, "1"}};
    for (const auto& [health, shownText] : cases) {
        ui().updateHealth(health);
        EXPECT_EQ(text(ui().HPText), shownText) << health;
    }
    ui().updateAmmoInfo(7, 30);
    EXPECT_EQ(text(ui().ammoText), "7/30");
    // The fill is a floating-point fraction, here about 0.23; dividing the two counts as integers
    // would leave the bar empty.
    EXPECT_FLOAT_EQ(ui().ammoFillImage->fillAmount, 7.0f / 30.0f);
    ui().UpdateAirStrikeCounter(2);
    ui().updateGrenadeCounter(0);
    EXPECT_EQ(text(ui().airStrikeCountText), "2");
    EXPECT_EQ(text(ui().grenadeCountText), "0");
}

TEST_F(HudTest, StockAndCountdownReachTheHudFromTheController)
{
    // Called for its effect alone: the world has to be up before the grenade count is stored, and
    // the count has to be stored before load(), because set-up reads it.
    w();
    PlayerPrefs::SetInt(keys::Grenades, 4);
    load(withTimer(75.9f));
    EXPECT_EQ(text(ui().grenadeCountText), "4");
    EXPECT_EQ(text(ui().airStrikeCountText), "1");
    EXPECT_EQ(text(ui().timerTxt), "75");
    gc().takePlayerDamage(12.5f);
    // Health and countdown round in opposite directions: 100 - 12.5 = 87.5 goes up to 88, while
    // the timer's 75.9 was cut to 75.
    EXPECT_EQ(text(ui().HPText), "88");
}

// ---- Auto-aim, shooting mode, power menu -----------------------------------------

TEST_F(HudTest, AutoAimPressedTwiceReturnsToWhiteAndOff)
{
    load();
    Button* button = ui().autoAimBtn.get();
    ASSERT_TRUE(button);
    // Auto-aim is held in two flags, one on the HUD and one on the player's input. A press has to
    // change both along with the button's colour, or the display and the shooting would disagree.
    InputControl* input = object("Player")->getComponent<InputControl>();
    button->onClick.invoke();
    EXPECT_TRUE(ui().isAutoAim);
    EXPECT_TRUE(input->AutoShoot);
    EXPECT_EQ(button->getComponent<Image>()->color, (Color{1, 0, 0, 1}));
    button->onClick.invoke();
    EXPECT_FALSE(ui().isAutoAim);
    EXPECT_FALSE(input->AutoShoot);
    EXPECT_EQ(button->getComponent<Image>()->color, (Color{1, 1, 1, 1}));
}

TEST_F(HudTest, FireArtworkFollowsTheLevelsShootingMode)
{
    HudSceneSpec layout;
    layout.levelFields = R"("isHangOnShooting": true)";
    load(layout);
    // Writes one digit for each sprite in list order, so a single comparison checks that the right
    // artwork is on and that the others are off. "001" means the third alone.
    auto artwork = [&] {
        std::string on;
        for (const auto& sprite : ui().fireSprites) on += sprite->activeSelf() ? '1' : '0';
        return on;
    };
    EXPECT_EQ(artwork(), "001");
    // Modes count from 1, so 2 lights the second sprite. The call also writes to the level,
    // setting net shooting and clearing the other two flags.
    ui().ShootingMode(2);
    EXPECT_EQ(artwork(), "010");
    EXPECT_FALSE(level().isHangOnShooting);
    EXPECT_TRUE(level().isNetShooting);
    EXPECT_FALSE(level().isBubbleShooting);
    ui().ShootingMode(7);  // not a mode
    EXPECT_EQ(artwork(), "010");
    EXPECT_TRUE(level().isNetShooting);
}

TEST_F(HudTest, PowerMenuOpensFirstToLastAndClosesLastToFirst)
{
    load();
    auto buttons = [&] {
        std::string on;
        for (const auto& b : ui().PowersButtons) on += b->activeSelf() ? '1' : '0';
        return on;
    };
    // Opening brings one button on the first frame and another after each further 0.1 s, giving
    // 100, 110 and 111.
    ui().MainPowerButton();
    w().step();  // the animation waits a frame
    EXPECT_EQ(buttons(), "100");
    w().stepSeconds(0.1f);
    EXPECT_EQ(buttons(), "110");
    w().stepSeconds(0.1f);
    EXPECT_EQ(buttons(), "111");
    w().stepSeconds(0.15f);
    EXPECT_TRUE(ui().activeall);

    // The same call now closes the menu, and does so from the end of the list: 110, 100, 000. It
    // is made once activeall is true, with the opening finished.
    ui().MainPowerButton();
    w().step();
    EXPECT_EQ(buttons(), "110");
    w().stepSeconds(0.1f);
    EXPECT_EQ(buttons(), "100");
    w().stepSeconds(0.25f);
    EXPECT_EQ(buttons(), "000");
    EXPECT_FALSE(ui().activeall);
}

// ---- Notices, bombs, overlays -----------------------------------------------------

TEST_F(HudTest, EachOutOfGrenadesRequestShowsThePanelHalfASecondAfterItself)
{
    load();
    GameObject* notice = ui().outOfGranadesText.get();
    GameObject* panel = ui().outOfGrenades.get();
    // Each request runs its own half second. This one falls due at 0.5 s and the one made at 0.3 s
    // falls due at 0.8 s. Closing the panel at 0.55 s cancels nothing, so at 0.85 s it is up
    // again.
    ui().OutOfGrenades();
    EXPECT_TRUE(notice->activeSelf());
    w().stepSeconds(0.3f);
    ui().OutOfGrenades();
    w().stepSeconds(0.15f);
    EXPECT_FALSE(panel->activeSelf());
    w().stepSeconds(0.1f);  // 0.55 s after the first
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(notice->activeSelf()) << "the first step hid the notice";
    ui().BackFromOutOfGrenades();
    EXPECT_FALSE(panel->activeSelf());
    w().stepSeconds(0.3f);  // the second request's own step
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(HudTest, BombProgressAndButtons)
{
    load();
    // The bar is the second argument over the first, 2 / 5 = 0.4. The third feeds only the text,
    // where 7.6 is cut to 7 whole seconds.
    ui().FillBombTimer(5.0f, 2.0f, 7.6f);
    EXPECT_FLOAT_EQ(ui().bombTimer->fillAmount, 0.4f);
    EXPECT_EQ(text(ui().bombTimeText), "00:07");

    // Showing the button and letting it be pressed are separate steps: it appears disabled and
    // stays so until enableBombBtn().
    ui().showBombBtn();
    EXPECT_TRUE(ui().bombBtn->gameObject().activeSelf());
    EXPECT_FALSE(ui().bombBtn->interactable);
    ui().enableBombBtn();
    EXPECT_TRUE(ui().bombBtn->interactable);
    ui().hideBombBtn();
    EXPECT_FALSE(ui().bombBtn->gameObject().activeSelf());

    GameObject* spot = w().create("Spot");
    ui().ShowNewBombButton(true, spot);
    EXPECT_TRUE(ui().newBombButton->gameObject().activeSelf());
    EXPECT_EQ(ui().bombTrigger.get(), spot);
    ui().StartBombPlant(true);
    EXPECT_TRUE(ui().bombHUD->activeSelf());
    ui().StartBombPlant(false);
    EXPECT_FALSE(ui().bombHUD->activeSelf());
}

TEST_F(HudTest, TransitionOverlayShowsInThenOutThenNothing)
{
    load();
    GameObject* in = ui().fadeIn.get();
    GameObject* out = ui().fadeOut.get();
    ui().WaitForPress();
    // The samples at 0.15 s, 1.15 s and 2.65 s fall inside the fade-in, inside the fade-out and
    // after both.
    w().stepSeconds(0.15f);
    EXPECT_TRUE(in->activeInHierarchy());
    EXPECT_FALSE(out->activeInHierarchy());
    w().stepSeconds(1.0f);
    EXPECT_FALSE(in->activeInHierarchy());
    EXPECT_TRUE(out->activeInHierarchy());
    w().stepSeconds(1.5f);
    EXPECT_FALSE(out->activeSelf());
    // The parent has to go off as well, not just the two fades beneath it.
    EXPECT_FALSE(in->transform().parent()->gameObject().activeSelf());
}

// ---- Countdown display ----------------------------------------------------------

TEST_F(HudTest, BombCountdownReadsSecondsThenBeepsFastAndBlastsAfterZero)
{
    HudSceneSpec layout;
    layout.extraObjects = R"({"name": "Bomb", "components": [{"type": "TestPlantedBomb"}]})";
    load(layout);
    TestPlantedBomb* bomb = object("Bomb")->getComponent<TestPlantedBomb>();
    gc().ShowBombPlantedUi();
    Text* display = ui().timerObj->getComponent<Text>();
    EXPECT_EQ(display->text, "20 sec");
    // Whole seconds are the remaining time truncated, so 19 shows after the first frame.
    w().step();
    EXPECT_EQ(display->text, "19 sec  to move away from the dead circle");
    EXPECT_EQ(bomb->fastBeeps, 0);
    // After one frame and 13.9 s about 6.08 s remain, so no fast beep is due yet. The next 0.2 s
    // brings it to about 5.88 s, which reads as 5.
    w().stepSeconds(13.9f);
    EXPECT_EQ(bomb->fastBeeps, 0);
    w().stepSeconds(0.2f);  // under 6 s left: 5 whole seconds
    EXPECT_EQ(bomb->fastBeeps, 1);
    // Searching backwards from position 0 makes this a test for how the text begins, as more words
    // follow the number. The display reaches 0 after about 4.9 s, or 293 frames, well within the
    // 400 allowed.
    ASSERT_TRUE(w().stepUntil([&] { return display->text.rfind("0 sec", 0) == 0; }, 400));
    EXPECT_EQ(bomb->blasts, 0);
    w().step();
    EXPECT_EQ(bomb->blasts, 1) << "the frame after the display reached 0";
    EXPECT_FALSE(ui().timerObj->activeSelf());
    // Still one: the beep is asked for on crossing the limit and not again on the frames that
    // follow.
    EXPECT_EQ(bomb->fastBeeps, 1);
}

TEST_F(HudTest, HintCountdownNeverAsksForTheFastBeep)
{
    HudSceneSpec layout;
    // A bomb is present so that a fast beep would have somewhere to land; without one, a count of
    // zero would prove nothing.
    layout.extraObjects = R"({"name": "Bomb", "components": [{"type": "TestPlantedBomb"}]})";
    load(layout);
    gc().showHintMenu();
    EXPECT_TRUE(shown(ui().hintMenuParent));
    EXPECT_FALSE(shown(ui().hudParent));
    ASSERT_TRUE(shown(ui().timerObj));
    // The same timer object serves both countdowns, and this type sets the hint's apart from the
    // planted bomb's, which does ask for the beep.
    EXPECT_EQ(ui().timerObj->getComponent<TimerController>()->timerType, TimerController::TimerType::oneBombPlantingTime);
    w().stepSeconds(22.0f);
    EXPECT_EQ(object("Bomb")->getComponent<TestPlantedBomb>()->fastBeeps, 0);
    EXPECT_FALSE(ui().timerObj->activeSelf());

    gc().showHintOnClick();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(shown(ui().hintDeatilObj));
    EXPECT_FALSE(shown(ui().hintBtnObj));
    gc().hintGotItOnClick();
    EXPECT_FALSE(shown(ui().hintMenuParent));
    EXPECT_TRUE(shown(ui().hudParent));
}

// ---- Flash-bang and muzzle flash ------------------------------------------------

TEST_F(HudTest, FlashBangWhitensAtOnceHoldsAndSwitchesItselfOff)
{
    load();
    GameObject* screen = gc().falseEffectObj.get();
    ASSERT_TRUE(screen);
    Image* flash = screen->transform().find("Flash")->gameObject().getComponent<Image>();
    const float dt = 1.0f / 20.0f;
    // One slow frame runs first so that the frame time is already 1/20 s when CustomFlashBang()
    // takes its first fade step, which happens inside the call itself.
    w().step(1, dt);
    gc().CustomFlashBang();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(flash->color.a, 1.0f) << "at 20 frames a second the fade-in step is 5: white at once";
    w().stepSeconds(0.5f, dt);
    gc().CustomFlashBang();  // a second flash-bang while this one shows changes nothing
    w().stepSeconds(0.15f, dt);
    EXPECT_EQ(flash->color.a, 1.0f) << "held until 0.7 s";
    w().stepSeconds(0.3f, dt);
    // Fading starts at 0.7 s and this is 0.95 s, so 1 - 2 x 0.25 = 0.5 is left. One frame is worth
    // 0.1, which the tolerance allows for.
    EXPECT_NEAR(flash->color.a, 0.4f, 0.11f) << "fading by 2 a second";
    w().stepSeconds(0.3f, dt);
    // It is 1.25 s now. Had the second flash-bang at 0.5 s started the sequence again, the white
    // would have held until 1.2 s and the screen would still be on.
    EXPECT_FALSE(screen->activeSelf()) << "off about 1.2 s after the first flash-bang";
    EXPECT_EQ(flash->color.a, 0.0f);
}

TEST_F(HudTest, MuzzleFlashGoesOutATenthOfASecondAfterItsLastShow)
{
    HudSceneSpec layout;
    layout.extraObjects = R"({"name": "Muzzle", "active": false, "components": [
        {"type": "Billboard", "additive": true, "size": [0.4, 0.4]}, {"type": "EnemyGunMuzzelController"}]})";
    load(layout);
    GameObject* muzzle = nullptr;  // inactive objects are not found by name
    for (GameObject* o : w().engine().objects())
        if (o->name == "Muzzle") muzzle = o;
    ASSERT_TRUE(muzzle);
    // The object was loaded inactive, so its tenth of a second begins with this activation and not
    // with the scene.
    muzzle->setActive(true);
    w().stepSeconds(0.06f);
    EXPECT_TRUE(muzzle->activeSelf());
    // Switched off and on at 0.06 s, the flash is due to go out at 0.16 s. It is therefore still
    // on at 0.12 s, when the first tenth would have ended it, and off at 0.18 s.
    muzzle->setActive(false);
    muzzle->setActive(true);  // shown again: its tenth starts over
    w().stepSeconds(0.06f);
    EXPECT_TRUE(muzzle->activeSelf());
    w().stepSeconds(0.06f);
    EXPECT_FALSE(muzzle->activeSelf());
}

}  // namespace
