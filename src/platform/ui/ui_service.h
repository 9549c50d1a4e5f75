// The UI service: once a frame, before game code, it lays out every canvas
// and sends this frame's touches to the widgets; after game code it lays
// out again and builds the draw list the renderer draws. A headless run
// that reads the UI only through this service may have that second pass
// wait until someone asks for what it makes. It also answers whether a finger is over a widget and finds
// widgets by object name for keys and scripts.
#pragma once

#include "platform/core/engine_service.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_layout.h"

#include <cstdint>
#include <string_view>

class GameObject;
class Graphic;

class UiService : public EngineService {
public:
    UiService();
    ~UiService() override;
    UiService(const UiService&) = delete;
    UiService& operator=(const UiService&) = delete;

    static UiService* current();

    // This frame's drawing, complete after the service's render step.
    const UiDrawList& drawList() const
    {
        catchUpDraw();
        return draw_;
    }

    bool isPointerOverWidget(int fingerId) const;
    // The topmost widget that catches pointers at a screen point, or null.
    Graphic* raycast(Vec2 screen) const
    {
        catchUpLayout();
        return layout_.raycast(screen);
    }
    // The active widget with this object name, topmost canvas first.
    GameObject* findWidget(std::string_view name) const;
    bool widgetCentre(std::string_view name, Vec2& centre);
    // Presses or releases a visible, interactable widget by name (keys).
    bool pressWidget(std::string_view name, bool down);
    // Lays out now, for code that needs rectangles before the next frame.
    void layoutNow();

    PointerRouter& router() { return router_; }

    // A turn of a reader that only looks and touches (the built-in player
    // choosing where to put its fingers): it changes no widget, so the first
    // pass it asks for answers all its questions, and the frame's own pass
    // right after it, with nothing run in between, would find nothing new.
    // Pressing a widget by name ends that trust.
    class StillTurn {
    public:
        StillTurn();  // on the current service, if there is one
        ~StillTurn();
        StillTurn(const StillTurn&) = delete;
        StillTurn& operator=(const StillTurn&) = delete;

    private:
        UiService* ui_;
    };

    // Where nothing draws, the after-game-code pass waits for a question to
    // this service. Only for a loop where nothing else reads the widgets'
    // looks (tints, fitted text sizes) between frames: those stay as the
    // frame's first pass left them.
    void putOffDrawing(bool on) { putOff_ = on; }

    void beginFrame() override;
    void render() override;
    void sceneUnloading() override;
    void sceneLoaded() override;
    void applicationPause(bool paused) override;

private:
    // The after-game-code pass, if it was put off: the rectangles only, or with the draw list.
    void catchUpLayout() const;
    void catchUpDraw() const;
    // Inside a still turn: a pass only for what the turn has not had yet
    // (the rectangles once; the draw list when it is asked for and owed).
    void stillPass(bool draw) const;
    void distrustStillPass();

    // Mutable: a put-off pass runs on the first question after the frame.
    mutable UiLayout layout_;
    PointerRouter router_;
    mutable UiDrawList draw_;
    mutable bool rootsBehind_ = false;   // finding a widget needs only the canvases that are up
    mutable bool layoutBehind_ = false;  // a hit test needs the rectangles
    mutable bool drawBehind_ = false;    // the draw list, only tests and tools ask for headless
    bool putOff_ = false;
    bool still_ = false;              // in a still turn
    mutable bool stillLaidOut_ = false;  // ... and it has had its pass
    std::int64_t stillFrame_ = -1;    // the frame whose still turn ended laid out
    std::uint64_t stillTurns_ = 0;    // InputService::sourceTurns() then
    int drawsFrames_ = -1;  // unknown until the first frame: the renderer is added after this service
};
