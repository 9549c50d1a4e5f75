/*
 * Lays out the canvases before and after game code and tracks which results are out of date.
 * beginFrame lays out and routes touches; render lays out again and fills the draw list or,
 * headless with drawing put off, only raises the three behind flags. The const queries then run
 * the owed pass when first asked, through catchUpLayout and catchUpDraw. Inside a StillTurn those
 * go through stillPass, and the stamp the turn leaves lets the next beginFrame skip its own pass.
 * Presses by name, scene changes and pauses wipe that stamp.
 */
#include "platform/ui/ui_service.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_service.h"
#include "platform/input/widget_hooks.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {
UiService* g_current = nullptr;

GameObject* findIn(GameObject& o, std::string_view name)
{
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name == name) return &o;
    // Depth first, parent before children: with duplicate names the first match in child order
    // wins. An inactive object has already returned, so nothing below it is searched.
    for (Transform* child : o.transform().children())
        if (GameObject* found = findIn(child->gameObject(), name)) return found;
    return nullptr;
}
}  // namespace

UiService::UiService()
{
    g_current = this;
    draw_.items.reserve(256);
    draw_.quads.reserve(256);
    draw_.texts.reserve(64);
    draw_.lines.reserve(128);
    // Both hooks capture this, so they must not outlive the service; the destructor clears them.
    widgetHooks().locate = [this](std::string_view name, Vec2& centre) { return widgetCentre(name, centre); };
    widgetHooks().press = [this](std::string_view name, bool down) { return pressWidget(name, down); };
}

UiService::~UiService()
{
    // If a newer service has taken over, the pointer and the hooks belong to it and stay.
    if (g_current == this) {
        g_current = nullptr;
        widgetHooks() = {};
    }
}

UiService* UiService::current() { return g_current; }

void UiService::beginFrame()
{
    // A still turn laid out this frame and no other source or call ran since:
    // the widgets stand where it left them.
    const bool current = stillFrame_ == Time::frameCount() && stillTurns_ == InputService::sourceTurns();
    // The stamp is good for one beginFrame, whether or not it was used.
    stillFrame_ = -1;
    // A draw list still owed from the last frame is dropped here, since render makes a new one or
    // owes it again.
    rootsBehind_ = layoutBehind_ = drawBehind_ = false;
    if (!current) layout_.run(Screen::width(), Screen::height(), nullptr);
    router_.routeAll(layout_);
}

void UiService::render()
{
    // Asked once, on the first render, then remembered. Having no renderer counts as not drawing.
    if (drawsFrames_ < 0) {
        const Renderer* renderer = Engine::get().service<Renderer>();
        drawsFrames_ = renderer && renderer->drawsFrames() ? 1 : 0;
    }
    // Headless, the next frame lays out again before anyone looks: a pass
    // here would be a tenth of the frame for nobody.
    if (putOff_ && drawsFrames_ == 0) {
        rootsBehind_ = layoutBehind_ = drawBehind_ = true;
        return;
    }
    layout_.run(Screen::width(), Screen::height(), &draw_);
}

void UiService::catchUpLayout() const
{
    if (!layoutBehind_) return;
    if (still_) return stillPass(false);
    layout_.run(Screen::width(), Screen::height(), nullptr);
    rootsBehind_ = layoutBehind_ = false;
}

void UiService::catchUpDraw() const
{
    if (!drawBehind_) return;
    if (still_) return stillPass(true);
    layout_.run(Screen::width(), Screen::height(), &draw_);
    rootsBehind_ = layoutBehind_ = drawBehind_ = false;
}

void UiService::sceneUnloading()
{
    router_.reset();
    distrustStillPass();
}

void UiService::sceneLoaded() { distrustStillPass(); }
void UiService::applicationPause(bool) { distrustStillPass(); }

void UiService::stillPass(bool draw) const
{
    // A draw request goes on even after a rectangle pass, because that pass had no draw list to
    // fill.
    if (stillLaidOut_ && !draw) return;
    layout_.run(Screen::width(), Screen::height(), draw ? &draw_ : nullptr);
    rootsBehind_ = layoutBehind_ = false;
    if (draw) drawBehind_ = false;
    stillLaidOut_ = true;
}

void UiService::distrustStillPass()
{
    stillLaidOut_ = false;
    stillFrame_ = -1;
}

UiService::StillTurn::StillTurn() : ui_(UiService::current())
{
    if (!ui_) return;
    ui_->still_ = true;
    ui_->stillLaidOut_ = false;
}

UiService::StillTurn::~StillTurn()
{
    // The service may have been destroyed or replaced during the turn, so ui_ is used only while
    // it is still the current one.
    if (!ui_ || ui_ != UiService::current()) return;
    ui_->still_ = false;
    // Without a pass in the turn, or after a press by name cleared the flag, no stamp is left and
    // beginFrame lays out itself.
    if (ui_->stillLaidOut_) {
        ui_->stillFrame_ = Time::frameCount();
        ui_->stillTurns_ = InputService::sourceTurns();
    }
    ui_->stillLaidOut_ = false;
}

void UiService::layoutNow()
{
    if (still_) return stillPass(false);  // a turn that asks for the draw list gets it then
    // A put-off draw list is owed from here on.
    layout_.run(Screen::width(), Screen::height(), drawBehind_ ? &draw_ : nullptr);
    rootsBehind_ = layoutBehind_ = drawBehind_ = false;
}

bool UiService::isPointerOverWidget(int fingerId) const
{
    if (fingerId < 0) return raycast(Input::mousePosition()) != nullptr;
    return router_.over(fingerId);
}

GameObject* UiService::findWidget(std::string_view name) const
{
    // A name search needs no rectangles, so only the roots are refreshed and layoutBehind_ stays
    // raised.
    if (rootsBehind_) {
        layout_.findRoots();
        rootsBehind_ = false;
    }
    const auto& roots = layout_.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* found = findIn((*it)->gameObject(), name)) return found;
    return nullptr;
}

bool UiService::widgetCentre(std::string_view name, Vec2& centre)
{
    layoutNow();
    GameObject* w = findWidget(name);
    if (!w) return false;
    const RectTransform* rt = w->getComponentInParent<RectTransform>();
    // On failure centre keeps the caller's value.
    if (!rt || !rt->laidOut()) return false;
    centre = rt->rect().centre();
    return true;
}

bool UiService::pressWidget(std::string_view name, bool down)
{
    // A press runs the widget's handlers, which may change anything.
    if (!down) {
        // Releasing looks up no widget, so one that its own press has hidden cannot stop the
        // release from reaching the router.
        const bool released = router_.release(name);
        distrustStillPass();
        return released;
    }
    layoutNow();
    GameObject* w = findWidget(name);
    const bool pressed = w && router_.press(*w, name, true);
    distrustStillPass();
    return pressed;
}

LONGSHOT_SERVICE(UiService, 60, [](const RuntimeOptions&, Engine&) -> std::unique_ptr<EngineService> {
    return std::make_unique<UiService>();
});
