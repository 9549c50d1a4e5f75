/*
 * Turns touches and key presses into pointer events for widgets. routeAll() passes the touches to
 * route(), which on Began stores the press, click and drag targets in that finger's slot; later
 * phases send to these stored targets, not to whatever lies under the finger by then. lift() ends
 * a touch, whether it was lifted, cancelled or lost, and clears the slot. Keys go through press()
 * and release() with the same order of down, up and click, but are kept by name in keyPresses_.
 */
#include "platform/ui/pointer_router.h"

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"

namespace {

// The first object from o upwards with an enabled handler of kind I.
template <class I> GameObject* handlerObject(GameObject* o)
{
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
        GameObject& g = t->gameObject();
        for (const auto& c : g.components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->destroyed()) return &g;
    }
    return nullptr;
}

// Sends to every enabled handler of kind I on o, unless a canvas group switched o off.
template <class I, class F> void send(GameObject* o, F call)
{
    // Checked at the time of sending, so a widget that is hidden or switched off during a press
    // hears nothing more of it, not even the up.
    if (!o || !o->activeInHierarchy() || !CanvasGroup::effectOn(*o).interactable) return;
    const auto& components = o->components();
    // By index: a handler may add components.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (auto* h = dynamic_cast<I*>(c); h && c->isActiveAndEnabled() && !c->destroyed()) call(*h);
    }
}

// One enabled drag handler that wants the threshold is enough to make the whole object wait for
// it, even if another handler on it does not.
bool wantsThreshold(GameObject* o)
{
    bool threshold = false;
    for (const auto& c : o->components())
        if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && c->isActiveAndEnabled()) threshold = threshold || h->useDragThreshold();
    return threshold;
}

}  // namespace

// Stricter than the check in send(): a widget faded to alpha 0 is unusable too, and so is one with
// an enabled Selectable that is not interactable. Selectables on parents are not looked at.
bool widgetUsable(const GameObject& o)
{
    if (!o.activeInHierarchy()) return false;
    const CanvasGroup::Effect effect = CanvasGroup::effectOn(o);
    if (!effect.interactable || effect.alpha <= 0) return false;
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled() && !s->isInteractable()) return false;
    return true;
}

void PointerRouter::routeAll(const UiLayout& layout)
{
    // route() marks the fingers that are still reported; an active one left unmarked afterwards is
    // gone.
    for (Pointer& p : pointers_) p.seen = false;
    for (int i = 0; i < Input::touchCount(); ++i) route(Input::getTouch(i), layout);
    // A finger that vanished without lifting (input was reset) lets go quietly.
    for (std::size_t id = 0; id < pointers_.size(); ++id) {
        Pointer& p = pointers_[id];
        if (!p.active || p.seen) continue;
        PointerEvent e;
        e.pointerId = static_cast<int>(id);
        // There is no touch left to give a current position, so the place of the press serves for
        // both.
        e.pressPosition = e.position = p.pressPosition;
        lift(p, e, false, nullptr);
    }
}

// Forgets the presses without sending an up, a click or an end of drag to their widgets.
void PointerRouter::reset()
{
    pointers_ = {};
    keyPresses_.clear();
}

bool PointerRouter::over(int fingerId) const
{
    if (fingerId < 0 || fingerId >= kMaxFingers) return false;
    const Pointer& p = pointers_[static_cast<std::size_t>(fingerId)];
    // The answer holds for the frame in which the finger was last routed; from the next frame on,
    // a lifted finger gives false.
    return p.frame == Time::frameCount() && p.over;
}

void PointerRouter::lift(Pointer& p, const PointerEvent& e, bool click, GameObject* hit)
{
    send<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.onPointerUp(e); });
    // The finger must lift over an object that leads to the same click handler as the press did.
    // Pressing a button's label and lifting on its edge still clicks, while sliding off it does
    // not.
    if (click && p.eligibleForClick && p.click && handlerObject<IPointerClickHandler>(hit) == p.click.get())
        send<IPointerClickHandler>(p.click.get(), [&](IPointerClickHandler& h) { h.onPointerClick(e); });
    if (p.dragging) send<IEndDragHandler>(p.drag.get(), [&](IEndDragHandler& h) { h.onEndDrag(e); });
    // The slot is cleared after the events, because the sends above still read its targets.
    p.active = false;
    p.dragging = false;
    p.press.reset();
    p.click.reset();
    p.drag.reset();
}

void PointerRouter::route(const Touch& t, const UiLayout& layout)
{
    if (t.fingerId < 0 || t.fingerId >= kMaxFingers) return;
    Pointer& p = pointers_[static_cast<std::size_t>(t.fingerId)];
    Graphic* g = layout.raycast(t.position);
    GameObject* hit = g ? &g->gameObject() : nullptr;

    if (t.phase == TouchPhase::Began) {
        // The slot still holds a press that was not ended, so its widget hears an up, and an end
        // of drag if one was running, before the slot is reused.
        if (p.active) lift(p, PointerEvent{t.fingerId, t.position, {0, 0}, p.pressPosition}, false, nullptr);
        p = Pointer{};
        p.active = true;
        p.pressPosition = t.position;
    }
    p.seen = true;
    p.over = hit != nullptr;
    p.frame = Time::frameCount();
    // over and frame are set before this return, so over() also answers for such a finger.
    if (!p.active) return;  // a finger that came down before the UI was there

    PointerEvent e;
    e.pointerId = t.fingerId;
    e.position = t.position;
    e.delta = t.deltaPosition;
    e.pressPosition = p.pressPosition;
    e.dragging = p.dragging;
    e.clickCount = t.tapCount;
    e.hit = hit;

    switch (t.phase) {
    case TouchPhase::Began: {
        // Ends the edit in another input field before the pressed widget hears its down. A field
        // gains focus later, with the click.
        InputField::pressLanded(hit);
        GameObject* down = handlerObject<IPointerDownHandler>(hit);
        GameObject* click = handlerObject<IPointerClickHandler>(hit);
        // Without a down handler the click target counts as pressed. Its up handlers then still
        // hear the lift, and a drag that starts on a different object can still cancel its click.
        p.press.reset(down ? down : click);
        p.click.reset(click);
        p.drag.reset(handlerObject<IDragHandler>(hit));
        p.eligibleForClick = true;
        send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(e); });
        break;
    }
    case TouchPhase::Moved: {
        GameObject* drag = p.drag.get();
        // The distance is measured from where the press began, so slow moves add up: with a
        // threshold of 10, steps of 4 pixels in one direction begin the drag at 12.
        if (drag && !p.dragging &&
            (!wantsThreshold(drag) || glm::distance(t.position, p.pressPosition) >= dragThreshold)) {
            p.dragging = e.dragging = true;
            send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(e); });
            // A drag takes the finger from a different pressed widget: it hears its up and no click.
            if (p.press.get() != drag) {
                send<IPointerUpHandler>(p.press.get(), [&](IPointerUpHandler& h) { h.onPointerUp(e); });
                // Cleared so that lift() does not send this widget a second up.
                p.press.reset();
                p.eligibleForClick = false;
            }
        }
        // Also reached in the same call that began the drag, so onBeginDrag is followed at once by
        // an onDrag with the same position.
        if (p.dragging) send<IDragHandler>(p.drag.get(), [&](IDragHandler& h) { h.onDrag(e); });
        break;
    }
    case TouchPhase::Stationary: break;
    case TouchPhase::Ended: lift(p, e, true, hit); break;
    case TouchPhase::Canceled: lift(p, e, false, hit); break;
    }
}

// Presses a widget on behalf of a key and returns true if it, or a parent, has a down or click
// handler to take the press. With down false the widget is ignored: release() finds the targets by
// key.
bool PointerRouter::press(GameObject& widget, std::string_view key, bool down)
{
    if (!down) return release(key);
    // This is a full release, so the earlier press gets its up and possibly its click.
    release(key);  // a second down of a held key starts over
    if (!widgetUsable(widget)) return false;
    GameObject* downTarget = handlerObject<IPointerDownHandler>(&widget);
    GameObject* click = handlerObject<IPointerClickHandler>(&widget);
    if (!downTarget && !click) return false;
    PointerEvent e;
    e.pointerId = kKeyPointerId;
    const RectTransform* rt = widget.getComponentInParent<RectTransform>();
    // A key has no position, so handlers that read one get the widget's centre, or zero without a
    // RectTransform.
    e.position = e.pressPosition = rt ? rt->rect().centre() : Vec2(0);
    e.hit = &widget;
    // Stored before the down is sent, so a handler that releases this key already finds the press.
    keyPresses_.push_back({std::string(key), Ref<GameObject>(downTarget ? downTarget : click), Ref<GameObject>(click), e.position});
    send<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.onPointerDown(e); });
    return true;
}

bool PointerRouter::release(std::string_view key)
{
    for (std::size_t i = 0; i < keyPresses_.size(); ++i) {
        if (keyPresses_[i].key != key) continue;
        // Copied and erased before anything is sent: a handler may press or release keys, which
        // changes keyPresses_ and would leave a reference or index into it stale.
        const KeyPress k = keyPresses_[i];
        keyPresses_.erase(keyPresses_.begin() + static_cast<std::ptrdiff_t>(i));
        PointerEvent e;
        e.pointerId = kKeyPointerId;
        e.position = e.pressPosition = k.position;
        e.hit = k.click.get();
        send<IPointerUpHandler>(k.press.get(), [&](IPointerUpHandler& h) { h.onPointerUp(e); });
        // Tested after the up, so a widget that became unusable during the press, even through its
        // own up handler, gets no click.
        if (GameObject* c = k.click.get(); c && widgetUsable(*c))
            send<IPointerClickHandler>(c, [&](IPointerClickHandler& h) { h.onPointerClick(e); });
        return true;
    }
    return false;
}
