/*
 * Runs one lock panel in a small simulated scene and records what it does. The constructor
 * subscribes to the panel's static event, loads a scene written as JSON around the template, steps
 * once and drops the sounds of opening. Taps and waits advance time through frame(), which steps
 * the world and then listens, so clip names gather in heard_ until soundsHeard() hands them over
 * and empties it. Texts and visibility are looked up by name below the panel.
 */
#include "lock_panel_world.h"

#include "platform/audio/audio_service.h"
#include "platform/core/time.h"
#include "platform/input/widget_hooks.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

namespace {
// Depth first, so the first match wins when names repeat.
GameObject* findAnywhere(Transform& root, const std::string& name)
{
    if (root.gameObject().name == name) return &root.gameObject();
    for (Transform* child : root.children())
        if (GameObject* found = findAnywhere(*child, name)) return found;
    return nullptr;
}
}  // namespace

LockPanelWorld::LockPanelWorld(const std::string& templateName, Event<bool>& result, const std::string& overrides,
                               TestWorld::Options options, bool nullAds)
    : w_(options), result_(result)
{
    // The event is static and outlives each world. Clearing it here and in the destructor keeps it
    // from calling a lambda whose captured world is gone.
    result_.clear();
    result_.subscribe(nullptr, [this](bool ok) { results_.push_back(ok); });
    const std::string over = overrides.empty() ? "" : R"(, "overrides": {)" + overrides + "}";
    const std::string ads = nullAds ? R"({"name": "Ads", "components": [{"type": "NullAdRequests"}]},)" : "";
    const bool loaded = w_.loadSceneJson(R"({"objects": [)" + ads + R"(
        {"id": "lock", "name": "Lock", "template": ")" + templateName + "\"" + over + R"(}]})");
    EXPECT_TRUE(loaded) << (w_.log().lines().empty() ? "" : w_.log().lines().back());
    w_.step();
    panel_ = GameObject::find("Lock");
    EXPECT_NE(panel_, nullptr);
    soundsHeard();
}

LockPanelWorld::~LockPanelWorld() { result_.clear(); }

bool LockPanelWorld::tap(const std::string& widget)
{
    if (!widgetHooks().press(widget, true)) return false;
    // Picks up sounds the press itself started, before the frame runs.
    listen();
    frame();
    widgetHooks().press(widget, false);
    listen();
    frame();
    return true;
}

void LockPanelWorld::seconds(float s)
{
    const double until = Time::timeAsDouble() + s;
    while (Time::timeAsDouble() < until) frame();
}

void LockPanelWorld::frame()
{
    w_.step();
    listen();
}

void LockPanelWorld::listen()
{
    AudioService* audio = AudioService::current();
    if (!audio) return;
    SoundStart starts[32];
    const int n = audio->mixer().startedSince(heardUpTo_, starts, 32);
    for (int i = 0; i < n; ++i) heard_.emplace_back(starts[i].clip);
    if (n > 0) heardUpTo_ = starts[n - 1].order;
}

void LockPanelWorld::taps(const std::vector<std::string>& widgets)
{
    for (const std::string& widget : widgets) EXPECT_TRUE(tap(widget)) << widget;
}

std::vector<std::string> LockPanelWorld::soundsHeard()
{
    listen();
    std::vector<std::string> heard;
    heard.swap(heard_);
    return heard;
}

std::string LockPanelWorld::text(const std::string& objectName) const
{
    GameObject* o = panel_ ? findAnywhere(panel_->transform(), objectName) : nullptr;
    Text* t = o ? o->getComponent<Text>() : nullptr;
    // Falls back to a Text below the object, so a button's name yields its label.
    if (!t && o) t = o->getComponentInChildren<Text>(true);
    EXPECT_NE(t, nullptr) << objectName;
    return t ? t->text : std::string();
}

bool LockPanelWorld::shown(const std::string& objectName) const
{
    // A name that is not found counts as not shown, without failing the test.
    GameObject* o = panel_ ? findAnywhere(panel_->transform(), objectName) : nullptr;
    return o && o->activeInHierarchy();
}
