// A lock panel on its own: a tiny scene with the null ad facade and one panel
// template, presses on its widgets by name as a finger makes them, the
// results its event published and the sounds it started.
#pragma once

#include "test_world.h"

#include "platform/core/event.h"
#include "platform/core/game_object.h"

#include <cstdint>
#include <string>
#include <vector>

class LockPanelWorld {
public:
    // Loads the template with these overrides (JSON object body, may be empty),
    // the panel active, and listens to result: the panel's static event.
    // Without nullAds the scene has no ad facade; a test may add its own.
    LockPanelWorld(const std::string& templateName, Event<bool>& result, const std::string& overrides = "",
                   TestWorld::Options options = {}, bool nullAds = true);
    ~LockPanelWorld();

    TestWorld& world() { return w_; }
    GameObject& panel() { return *panel_; }
    // Down this frame, up the next: one tap. False when the widget is not there to press.
    bool tap(const std::string& widget);
    void taps(const std::vector<std::string>& widgets);
    // Steps whole frames for this much simulated time, listening after each.
    void seconds(float s);

    const std::vector<bool>& results() const { return results_; }
    // Clips started since the last call, in order (heard frame by frame: a click is over within one).
    std::vector<std::string> soundsHeard();
    std::string text(const std::string& objectName) const;
    bool shown(const std::string& objectName) const;

private:
    void frame();
    void listen();

    TestWorld w_;
    Event<bool>& result_;
    GameObject* panel_ = nullptr;
    std::vector<bool> results_;
    std::uint64_t heardUpTo_ = 0;
    std::vector<std::string> heard_;
};
