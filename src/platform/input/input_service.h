// The input service: raw events from the platform back-end, scripts and
// tests go into queues; at the start of each frame they become that frame's
// touches, mouse, keys and text (see Input). On a desktop the mouse's left
// button is one finger, the right button holds the virtual button "Zoom",
// and mapped keys press on-screen widgets by name. The window's AppEvents
// come in here too: leaving the game pauses the application and releases
// everything held.
#pragma once

#include "platform/core/app_event.h"
#include "platform/core/engine_service.h"
#include "platform/input/key_widget_map.h"
#include "platform/input/touch.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class InputSource;

class InputService : public EngineService {
public:
    InputService();
    ~InputService() override;
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    static InputService* current();

    // Coordinates are normalised 0..1 from the top-left, as a person sees the
    // screen. action is Began, Moved, Ended or Canceled; for Ended and
    // Canceled a negative x keeps the last position.
    void queueTouch(int fingerId, TouchPhase action, float x, float y);
    void queueKey(std::string_view name, bool down);
    void queueText(std::string_view utf8);
    void queueMouseButton(int button, bool down, float x, float y);  // 0 left, 1 right, 2 middle
    void queueMouseMove(float x, float y);
    // In order with the input around it, at the start of the next frame.
    void queueAppEvent(AppEvent event);
    // Before returning: a phone going to the background may give no more time afterwards.
    void appEventNow(AppEvent event);
    // The player left the game (focus, minimised, background) and has not come back.
    bool away() const { return away_; }

    // Sources feed the queues at the start of every frame (not owned).
    void addSource(InputSource* source);
    void removeSource(InputSource* source);
    // Source turns begun so far: whoever trusts that nothing ran since a moment counts them.
    static std::uint64_t sourceTurns();

    const KeyWidgetMap& keyWidgets() const { return keyWidgets_; }
    void setKeyWidgets(KeyWidgetMap map) { keyWidgets_ = std::move(map); }

    // A finger lifted within tapInterval seconds and tapRadius pixels of the
    // last tap's end counts as the next tap.
    float tapInterval = 0.3f;
    float tapRadius = 40.0f;

    // Finger ids the back-end may hand out: not down now and no event queued.
    bool fingerInUse(int fingerId) const;

    void beginFrame() override;
    void applicationPause(bool paused) override;

private:
    enum class EventKind : std::uint8_t { Touch, Key, Text, MouseButton, MouseMove, App };
    struct RawEvent {
        EventKind kind = EventKind::Touch;
        int id = 0;  // finger or mouse button
        TouchPhase phase = TouchPhase::Began;
        float x = 0, y = 0;
        bool down = false;
        AppEvent app = AppEvent::FocusLost;
        std::string text;  // key name or typed text
    };
    struct Slot {
        bool active = false;
        bool changed = false;  // got an event this frame
        Touch touch;
        double lastChange = 0;
        double changeBeforeFrame = 0;  // lastChange as the frame began
        Vec2 frameStart{0, 0};
    };

    Vec2 toPixels(float x, float y) const;
    void applyTouch(int fingerId, TouchPhase action, Vec2 pos, bool keepPosition, double now);
    void apply(const RawEvent& e, double now);
    void releaseEverything(double now);
    void applyAppEvent(AppEvent event);
    bool keyWaiting(std::string_view key) const;  // an event of this key waits for the next frame
    void pressKeyWidget(const std::string& key);
    void releaseKeyWidget(const std::string& key);
    void publish();

    std::vector<RawEvent> queue_, processing_, deferred_;
    std::array<Slot, kMaxFingers> slots_{};
    std::array<int, kMaxFingers> order_{};  // finger ids by age
    int orderCount_ = 0;
    std::uint32_t deferredFingers_ = 0;
    int mouseFinger_ = -1;
    bool away_ = false;
    bool releasePending_ = false;
    double lastTapEnd_ = -1e9;
    Vec2 lastTapPosition_{0, 0};
    int lastTapCount_ = 0;
    std::vector<InputSource*> sources_;
    KeyWidgetMap keyWidgets_;
    std::vector<std::pair<std::string, std::string>> keyPresses_;  // held key, the widget it pressed
};
