// The real menu scene played headless: a fresh store, presses on widgets by
// name as a finger makes them, keys, and what the screens show.
#pragma once

#include "test_world.h"

#include "menus/main_menu_controller.h"
#include "mission/ad_requests.h"
#include "platform/core/game_object.h"
#include "platform/input/input_service.h"
#include "platform/input/widget_hooks.h"

#include <string>

// Counts the interstitials the menu asks for.
class CountingAds : public AdRequests {
public:
    static inline int interstitials = 0;
    void Awake() override { registerInstance(*this); }
    void ShowInterstitial() override { ++interstitials; }
    bool ShowRewardedVideo(Component*, std::function<void()>) override { return false; }
};

class MenuWorld {
public:
    MenuWorld() { reset(); }
    ~MenuWorld() { reset(); }
    static void reset();

    TestWorld& world() { return w_; }
    // Loads the menu scene, with a counting ad facade when asked.
    void openMenu(bool withAds = false);
    MainMenuController& menu() { return *MainMenuController::Instance.get(); }
    // Down this frame, up the next, as a tap.
    bool press(const std::string& widget);
    void key(const char* name);
    bool shows(const std::string& objectName) const { return GameObject::find(objectName) != nullptr; }
    std::string screen() { return menu().screenShown(); }

private:
    TestWorld w_;
};
