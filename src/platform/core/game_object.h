// GameObject: a named node of the scene with a transform, a tag, a layer and
// its components. The engine owns every game object; create them through the
// engine (or a scene file or template) and destroy them with destroy().
#pragma once

#include "platform/core/component.h"
#include "platform/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Engine;

class GameObject : public EngineObject {
public:
    std::string name;

    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag);  // must be a project tag; unknown tags are logged and kept out
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs creation and enable calls of the newly active hierarchy
    // before it returns; deactivation runs disable calls and stops sequences.
    void setActive(bool active);

    // Kept when the next scene loads (a root object; children come along).
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return persistent_; }
    bool destroyed() const { return destroyed_; }

    Component* addComponent(std::unique_ptr<Component> component);
    template <class T> T* addComponent();

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Calls a registered operation on every live component of this object that
    // has it (animation events, path arrivals); returns how many were called.
    int sendOperation(const std::string& operation, const OperationArg& arg = {});
    template <class T> T* getComponent() const;
    template <class T> void getComponents(std::vector<T*>& out) const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    // Scene-wide lookups; active objects only.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Transform;
    GameObject();

    // Nodes whose activity follows this one's: the root, then every
    // descendant that is active itself (stops at switched-off children).
    void collectHierarchy(std::vector<GameObject*>& out, bool isRoot = true);

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once the engine brought it to life
    bool persistent_ = false;
    bool destroyed_ = false;   // marked for end-of-frame destruction
    bool constructed_ = false; // false while a scene or template is still being built
    int objectIndex_ = -1;     // slot in the engine's object list
};

// Template bodies.

template <class T> T* Component::getComponent() const { return gameObject_->getComponent<T>(); }

template <class T> T* GameObject::addComponent()
{
    return static_cast<T*>(addComponent(std::make_unique<T>()));
}

template <class T> T* GameObject::getComponent() const
{
    if constexpr (std::is_base_of_v<T, Transform>) {
        return const_cast<Transform*>(&transform_);
    } else {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
}

template <class T> void GameObject::getComponents(std::vector<T*>& out) const
{
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_) return;
    getComponents<T>(out);
    for (Transform* child : transform_.children())
        child->gameObject().template getComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* GameObject::getComponentInParent() const
{
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().template getComponent<T>()) return c;
    return nullptr;
}

template <class T> TypeInfo& typeInfoFor()
{
    static TypeInfo& info = [] () -> TypeInfo& {
        if (const TypeInfo* existing = TypeRegistry::find(std::type_index(typeid(T))))
            return const_cast<TypeInfo&>(*existing);
        std::function<std::unique_ptr<Component>()> make;
        if constexpr (std::is_default_constructible_v<T>) make = [] { return std::make_unique<T>(); };
        return TypeRegistry::add(typeid(T).name(), typeid(T), std::move(make));
    }();
    return info;
}
