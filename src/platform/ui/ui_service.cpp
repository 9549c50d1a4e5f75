#include "platform/ui/ui_service.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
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
    widgetHooks().locate = [this](std::string_view name, Vec2& centre) { return widgetCentre(name, centre); };
    widgetHooks().press = [this](std::string_view name, bool down) { return pressWidget(name, down); };
}

UiService::~UiService()
{
    if (g_current == this) {
        g_current = nullptr;
        widgetHooks() = {};
    }
}

UiService* UiService::current() { return g_current; }

void UiService::beginFrame()
{
    rootsBehind_ = layoutBehind_ = drawBehind_ = false;
    layout_.run(Screen::width(), Screen::height(), nullptr);
    router_.routeAll(layout_);
}

void UiService::render()
{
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
    layout_.run(Screen::width(), Screen::height(), nullptr);
    rootsBehind_ = layoutBehind_ = false;
}

void UiService::catchUpDraw() const
{
    if (!drawBehind_) return;
    layout_.run(Screen::width(), Screen::height(), &draw_);
    rootsBehind_ = layoutBehind_ = drawBehind_ = false;
}

void UiService::sceneUnloading() { router_.reset(); }

void UiService::layoutNow()
{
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
    if (!rt || !rt->laidOut()) return false;
    centre = rt->rect().centre();
    return true;
}

bool UiService::pressWidget(std::string_view name, bool down)
{
    if (!down) return router_.release(name);
    layoutNow();
    GameObject* w = findWidget(name);
    return w && router_.press(*w, name, true);
}

LONGSHOT_SERVICE(UiService, 60, [](const RuntimeOptions&, Engine&) -> std::unique_ptr<EngineService> {
    return std::make_unique<UiService>();
});
