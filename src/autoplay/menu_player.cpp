#include "autoplay/menu_player.h"

#include "menus/main_menu_controller.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_service.h"
#include "platform/input/widget_hooks.h"
#include "platform/render/screen.h"

#include <algorithm>

namespace {
// Widgets a player taps to get from the intro to a mission, by object name.
// The ad consent form comes over everything on a first launch: it says no
// (a mission is played without ads in its way), and closes an ad it meets.
constexpr const char* kCloseAd = "Close Ad";
constexpr const char* kPath[] = {"No Ads", "Agree", "Take Cash", "Play", "Next", "Start Mission"};

float screenW() { return static_cast<float>(std::max(1, Screen::width())); }
float screenH() { return static_cast<float>(std::max(1, Screen::height())); }
}  // namespace

MenuPlayer::MenuPlayer(std::uint64_t seed) : rng_(seed ^ 0x51ed270b27a3c1e5ull) {}

const char* MenuPlayer::nextWidget() const
{
    Vec2 centre;
    // An ad over the screen is closed first, even while the mission is on its way under it.
    if (widgetHooks().locate && widgetHooks().locate(kCloseAd, centre)) return kCloseAd;
    const MainMenuController* menu = MainMenuController::Instance.get();
    if (menu && menu->missionLoadPending()) return nullptr;  // the mission is on its way
    for (const char* name : kPath)
        if (widgetHooks().locate && widgetHooks().locate(name, centre)) return name;
    return nullptr;
}

void MenuPlayer::tapAt(InputService& input, Vec2 pixels)
{
    down_ = true;
    upFrame_ = Time::frameCount() + 2;
    input.queueTouch(finger_, TouchPhase::Began, pixels.x / screenW(), 1.0f - pixels.y / screenH());
    ++taps_;
}

void MenuPlayer::feed(InputService& input)
{
    if (down_) {
        if (Time::frameCount() >= upFrame_) {
            down_ = false;
            input.queueTouch(finger_, TouchPhase::Ended, -1.0f, -1.0f);
        }
        return;
    }
    const char* widget = nextWidget();
    const double now = Time::unscaledTimeAsDouble();
    if (widget != seen_) {
        seen_ = widget;
        tapAt_ = now + std::uniform_real_distribution<double>(0.4, 0.9)(rng_);
        return;
    }
    Vec2 centre;
    if (!widget || now < tapAt_ || !widgetHooks().locate(widget, centre)) return;
    centre += Vec2(std::uniform_real_distribution<float>(-6.0f, 6.0f)(rng_), std::uniform_real_distribution<float>(-6.0f, 6.0f)(rng_));
    Log::info("Autoplayer: taps ", widget);
    tapAt(input, centre);
    seen_ = nullptr;  // read the next screen afresh
}
