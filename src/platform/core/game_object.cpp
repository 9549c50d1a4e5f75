/*
 * Keeps a game object's tag, active flag and component list, and passes activation changes and new
 * components to the engine once the local fields are set. The static lookups scan the engine's
 * object list in order and skip objects inactive in the hierarchy, so they need a live engine.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/tags_layers.h"

GameObject::GameObject()
{
    transform_.gameObject_ = this;
    transform_.typeInfo_ = &typeInfoFor<Transform>();
}

void GameObject::setTag(std::string_view tag)
{
    if (!TagsAndLayers::isTag(tag)) {
        Log::error("Tag \"", tag, "\" is not in the project's tag table (object \"", name, "\")");
        return;
    }
    tag_ = tag;
}

void GameObject::setActive(bool active)
{
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // During construction just the flag is stored; no activation or deactivation runs from here.
    if (!constructed_) return;
    const Transform* p = transform_.parent();
    const bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
    // Under an inactive parent, switching on changes activeSelf_ alone and the object stays
    // inactive in the hierarchy.
    if (active && parentActive) Engine::get().activateHierarchy(*this);
    else if (!active && activeInHierarchy_) Engine::get().deactivateHierarchy(*this);
}

void GameObject::keepAcrossLoads()
{
    if (transform_.parent()) {
        Log::warning("Only root objects can be kept across loads (\"", name, "\")");
        return;
    }
    persistent_ = true;
}

Component* GameObject::addComponent(std::unique_ptr<Component> component)
{
    Component* c = component.get();
    c->gameObject_ = this;
    // typeid on the dereferenced pointer yields the most derived type, so a component passed as a
    // base pointer still finds its own registration. If none is found, sendOperation skips it.
    if (!c->typeInfo_) c->typeInfo_ = TypeRegistry::find(std::type_index(typeid(*c)));
    components_.push_back(std::move(component));
    Engine::get().componentAdded(*c);
    return c;
}

int GameObject::sendOperation(const std::string& operation, const OperationArg& arg)
{
    int called = 0;
    // Index loop: an operation may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_ || !c->typeInfo_) continue;
        if (const OperationInfo* op = c->typeInfo_->operation(operation)) {
            op->call(*c, arg);
            ++called;
        }
    }
    return called;
}

void GameObject::collectHierarchy(std::vector<GameObject*>& out, bool isRoot)
{
    // The root is taken whatever its own flag; a switched-off child drops out with its whole
    // subtree, even descendants whose own flag is on.
    if (!isRoot && !activeSelf_) return;
    out.push_back(this);
    for (Transform* c : transform_.children()) c->gameObject().collectHierarchy(out, false);
}

GameObject* GameObject::find(std::string_view name)
{
    for (GameObject* o : Engine::get().objects())
        if (o->activeInHierarchy_ && o->name == name) return o;
    return nullptr;
}

GameObject* GameObject::findWithTag(std::string_view tag)
{
    for (GameObject* o : Engine::get().objects())
        if (o->activeInHierarchy_ && o->tag_ == tag) return o;
    return nullptr;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag)
{
    std::vector<GameObject*> found;
    for (GameObject* o : Engine::get().objects())
        if (o->activeInHierarchy_ && o->tag_ == tag) found.push_back(o);
    return found;
}
