/*
 * Drives the life of game objects: it builds them, sends components their lifecycle calls, runs
 * the frame and frees what was destroyed. step() is the spine: it advances the clock, runs starts,
 * fixed steps, updates, sequences, delayed calls and late updates, then destroys objects and
 * closes gaps in the lists. Game callbacks may add or remove things while a list is being walked,
 * so entries are marked (null slot, stopped, cancelled, destroyed_) and swept later. Components
 * and objects remember their slots by index, so whatever compacts a list must rewrite those
 * indices too.
 */
#include "platform/core/engine.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

#include <algorithm>
#include <cmath>

namespace {
Engine* g_engine = nullptr;
constexpr double kTimeEpsilon = 1e-6;  // float frame times summed in double
// With a fixed step of 0.02 s, a 1 s stall would need 50 steps; 16 run and the remaining 0.68 s is
// dropped.
constexpr int kMaxFixedStepsPerFrame = 16;
}  // namespace

// Held by pointer in routines_, so a reference to an entry survives the list growing while the
// sequence runs.
struct Engine::RunningRoutine {
    std::uint64_t id = 0;
    // The entry owns the coroutine frame but has no destructor for it; compactRoutines() or
    // ~Engine must call destroy().
    Routine::Handle handle;
    Ref<Component> owner;
    // Set from outside, while done means the coroutine ran to its end. Either one makes the entry
    // ready for the sweep.
    bool stopped = false;
    bool done = false;
};

struct Engine::DelayedCall {
    Ref<Component> target;
    std::string name;
    const OperationInfo* op = nullptr;
    double due = 0;
    float rate = 0;  // > 0 repeats
    // Breaks ties between calls due at the same moment: the lower number, scheduled earlier, goes
    // first.
    std::uint64_t order = 0;
    bool cancelled = false;
};

Engine& Engine::get() { return *g_engine; }
Engine* Engine::current() { return g_engine; }

Engine::Engine() : scenes_(*this)
{
    if (g_engine) Log::error("A second engine was created while one is live");
    g_engine = this;
    // The clock is static and shared, so a new engine starts it afresh.
    Time::s_ = Time::State{};
}

Engine::~Engine()
{
    // Everything goes, kept objects too, with their disable and destroy calls.
    shuttingDown_ = true;
    // Clearing the flag lets unloadSceneObjects() take kept objects as well; shuttingDown_ makes
    // it include those still under construction.
    for (auto& o : objects_)
        if (o) o->persistent_ = false;
    // Objects go before services, and g_engine is cleared last, so disable and destroy calls can
    // still reach the engine and its services.
    unloadSceneObjects();
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    services_.clear();
    // If another engine has taken over meanwhile, its pointer must stay.
    if (g_engine == this) g_engine = nullptr;
}

EngineService* Engine::addService(std::unique_ptr<EngineService> service)
{
    EngineService* raw = service.get();
    services_.push_back(std::move(service));
    servicesByType_.clear();  // lookups are found again by interface
    return raw;
}

// ---------------------------------------------------------------- frame loop

void Engine::step(float realDeltaTime)
{
    Time::State& t = Time::s_;
    t.frameCount += 1;
    t.unscaledDeltaTime = realDeltaTime;
    t.deltaTime = realDeltaTime * t.timeScale;
    t.unscaledTime += realDeltaTime;
    t.time += t.deltaTime;
    updateSmoothDelta(t.deltaTime);

    for (auto& s : services_) s->beginFrame();

    // Run twice a frame: here so Start precedes a component's first FixedUpdate, and again below
    // because fixed steps may have enabled components that are about to get Update.
    runStarts();
    runFixedSteps();

    runStarts();
    runCalls(kUpdateCall);
    for (auto& s : services_) s->afterUpdate(t.deltaTime);

    runRoutines();
    runDelayedCalls();

    runCalls(kLateCall);
    for (auto& s : services_) s->afterLateUpdate(t.deltaTime);

    // Destruction waits until the update passes are over, so an object marked with destroy()
    // during Update still exists for the sequences, delayed calls and late updates of that frame.
    runDestruction();
    compactBehaviours();
    scenes_.endOfFrame();

    for (auto& s : services_) s->render();
}

void Engine::runCalls(CallKind kind)
{
    // Indexed by CallKind, so the order must match that enum: update, fixed, late.
    static constexpr unsigned kBits[3] = {Component::kUpdate, Component::kFixedUpdate, Component::kLateUpdate};
    std::vector<Component*>& list = callLists_[kind];
    // Components enabled during the pass join the list but wait for the next one.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // An empty slot belongs to a component that left during this or an earlier pass. One
        // enabled but not yet started is skipped until runStarts() has reached it.
        if (!c || !c->started_) continue;
        if (kind == kUpdateCall) c->Update();
        else if (kind == kFixedCall) c->FixedUpdate();
        else c->LateUpdate();
        // The base version ran: nothing to call here again. (The call may have
        // disabled or destroyed the component, which already took it off.)
        if (list[i] == c && !(c->frameCalls_ & kBits[kind])) leaveCallList(*c, kind);
    }
}

void Engine::leaveCallList(Component& c, int kind)
{
    // The slot is emptied, not erased, because runCalls() may be walking this list and the other
    // components' indices must stay true.
    const int index = c.callIndex_[kind];
    if (index < 0) return;
    callLists_[kind][static_cast<std::size_t>(index)] = nullptr;
    c.callIndex_[kind] = -1;
    callListsDirty_ = true;
}

void Engine::updateSmoothDelta(float dt)
{
    Time::State& t = Time::s_;
    // Moves a fifth of the way to the new value: a smooth delta of 0.016 and a frame of 0.036 give
    // 0.020. The first frame has nothing to blend with and is taken as it is.
    t.smoothDeltaTime = t.frameCount <= 1 ? dt : t.smoothDeltaTime + (dt - t.smoothDeltaTime) * 0.2f;
}

void Engine::runStarts()
{
    // Start may enable more components; they join this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        // A component disabled again before its Start is passed over here and queued anew by its
        // next enable. If it was queued twice, started_ stops the second entry.
        if (c && !c->started_ && c->enableCalled_) {
            c->started_ = true;
            c->Start();
        }
    }
    startQueue_.clear();
}

void Engine::runFixedSteps()
{
    Time::State& t = Time::s_;
    // A stopped clock adds nothing, and the remainder already gathered is kept for when time runs
    // again.
    if (t.timeScale <= 0.0f) return;
    fixedAccumulator_ += t.deltaTime;
    const double step = t.fixedDeltaTime;
    int steps = 0;
    // Whole steps are taken and the rest carried over: with a step of 0.02, a frame of 0.05 runs
    // two and leaves 0.01, and the next such frame runs three. The epsilon keeps a rounding error
    // from pushing a due step into the next frame.
    while (fixedAccumulator_ >= step - kTimeEpsilon) {
        if (steps == kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;  // a stall: drop the backlog rather than spiral
            break;
        }
        fixedAccumulator_ -= step;
        t.fixedTime += step;
        t.inFixedStep = true;
        runCalls(kFixedCall);
        for (auto& s : services_) s->fixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
        ++steps;
    }
}

// ------------------------------------------------------------------ objects

GameObject* Engine::createObjectUnderConstruction(const std::string& name, Transform* parent)
{
    auto object = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = object.get();
    raw->name = name;
    // Equals the object's slot in objects_; freeObject() releases the object through it.
    raw->objectIndex_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
    liveObjects_.push_back(raw);
    if (parent) raw->transform_.setParent(parent, false);
    return raw;
}

// Under an inactive parent the object is created but not active, so its components get no Awake
// until the parent is switched on.
GameObject* Engine::createObject(const std::string& name, Transform* parent)
{
    GameObject* o = createObjectUnderConstruction(name, parent);
    bringToLife({o});
    return o;
}

void Engine::deferBuild(GameObject& root, DeferredBuild rest) { deferred_[&root] = std::move(rest); }

bool Engine::buildDeferred(GameObject& root)
{
    auto it = deferred_.find(&root);
    if (it == deferred_.end()) return false;
    // Moved out and erased before it runs, so the root cannot be built twice and the builder may
    // itself defer further objects without disturbing this entry.
    DeferredBuild rest = std::move(it->second);
    deferred_.erase(it);
    std::vector<GameObject*> made;
    rest(root, made);
    // Parts added to a live root count as live too; on a root still being built they stay under
    // construction and bringToLife() marks them.
    for (GameObject* o : made) o->constructed_ = root.constructed_;
    return true;
}

// Works in separate passes over the list: mark as constructed, settle who is active, then run the
// calls. The first Awake therefore finds the flags of the entire group already set.
void Engine::bringToLife(const std::vector<GameObject*>& created)
{
    // A deferred root switched on before it came to life is built whole first.
    std::vector<GameObject*> whole;
    const std::vector<GameObject*>* list = &created;
    for (GameObject* o : created)
        if (o->activeSelf_ && deferred_.count(o)) {
            for (GameObject* c : created) {
                // Built parts go in right behind their root, which keeps parents ahead of
                // children. Roots that are switched off stay deferred.
                whole.push_back(c);
                if (c->activeSelf_ && deferred_.count(c)) {
                    std::vector<GameObject*> made;
                    DeferredBuild rest = std::move(deferred_[c]);
                    deferred_.erase(c);
                    rest(*c, made);
                    whole.insert(whole.end(), made.begin(), made.end());
                }
            }
            list = &whole;
            break;
        }
    for (GameObject* o : *list) o->constructed_ = true;
    // Parents come before children in every list the loader makes, so one
    // pass settles who is active.
    for (GameObject* o : *list) {
        const Transform* p = o->transform_.parent();
        const bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
        // An object that is on itself but sits under an inactive parent ends up inactive; this
        // reads the parent's result, so the parent must have been settled first.
        o->activeInHierarchy_ = o->activeSelf_ && parentActive;
    }
    // Goes object by object: the first one's components are awake and enabled before the second
    // one's Awake runs.
    for (GameObject* o : *list) createAndEnable(*o);
    // Services hear this after each call of this function, including the one createObject() makes
    // for a single object.
    for (auto& s : services_) s->sceneLoaded();
}

void Engine::activateHierarchy(GameObject& root)
{
    std::vector<GameObject*> nodes;
    if (!deferred_.empty()) {
        // Parts waiting for this activation are built first, so it reaches them whole.
        root.collectHierarchy(nodes);
        for (GameObject* o : nodes) buildDeferred(*o);
        nodes.clear();
    }
    // Collected again because building may have added children that the first walk could not see.
    root.collectHierarchy(nodes);  // only the parts that are active themselves
    // The flags are set for the whole subtree before the first call, so an Awake sees its
    // relatives as active.
    for (GameObject* o : nodes) o->activeInHierarchy_ = true;
    for (GameObject* o : nodes) createAndEnable(*o);
}

void Engine::createAndEnable(GameObject& o)
{
    // Index loop: a creation call may add components to its own object.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.activeInHierarchy_) break;  // switched off by an earlier creation call
        // Components are held by pointer, so this reference stays good when the vector grows.
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        // Checked after Awake because Awake may have disabled the component, switched the object
        // off, or already enabled it through componentEnabledChanged().
        if (c.enabled_ && !c.enableCalled_ && o.activeInHierarchy_) enableComponent(c);
    }
}

// Switching an object off stops its components' sequences, whereas disabling a single component
// leaves them running. Delayed calls are not touched by either.
void Engine::deactivateHierarchy(GameObject& root)
{
    std::vector<GameObject*> nodes;
    root.collectHierarchy(nodes);
    for (GameObject* o : nodes) o->activeInHierarchy_ = false;
    for (GameObject* o : nodes) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            disableComponent(c);
            stopRoutines(c);
        }
    }
}

void Engine::componentEnabledChanged(Component& c)
{
    GameObject& o = c.gameObject();
    // Before the object is live, or while it is inactive, the enabled flag alone is recorded;
    // createAndEnable() acts on it later.
    if (!o.constructed_ || !o.activeInHierarchy_) return;
    if (c.enabled_) {
        // Happens when an earlier component's Awake enables this one before createAndEnable() gets
        // to it; that loop then finds it awake and does not repeat the call.
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        enableComponent(c);
    } else {
        disableComponent(c);
    }
}

void Engine::componentAdded(Component& c)
{
    GameObject& o = c.gameObject();
    // On an inactive or unfinished object nothing runs yet; the component gets its Awake with the
    // rest of the object.
    if (!o.constructed_ || !o.activeInHierarchy_) return;
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && o.activeInHierarchy_ && !c.enableCalled_) enableComponent(c);
}

void Engine::enableComponent(Component& c)
{
    if (c.enableCalled_) return;
    c.enableCalled_ = true;
    // The slots are taken before OnEnable runs, so a component that disables itself there already
    // has entries for disableComponent() to clear.
    c.behaviourIndex_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(&c);
    static constexpr unsigned kBits[3] = {Component::kUpdate, Component::kFixedUpdate, Component::kLateUpdate};
    for (int k = 0; k < 3; ++k)
        if (c.frameCalls_ & kBits[k]) {
            c.callIndex_[k] = static_cast<int>(callLists_[k].size());
            callLists_[k].push_back(&c);
        }
    c.OnEnable();
    if (!c.started_) startQueue_.emplace_back(&c);
}

void Engine::disableComponent(Component& c)
{
    if (!c.enableCalled_) return;
    // Cleared before OnDisable so that a nested disable returns at the check above.
    c.enableCalled_ = false;
    if (c.behaviourIndex_ >= 0) {
        behaviours_[static_cast<std::size_t>(c.behaviourIndex_)] = nullptr;
        c.behaviourIndex_ = -1;
        behavioursDirty_ = true;
    }
    for (int k = 0; k < 3; ++k) leaveCallList(c, k);
    c.OnDisable();
}

// Must not run while a list is being walked, since it moves entries. Order is preserved: in a list
// of A, gap, C, the entry C moves from slot 2 to slot 1 and its index follows.
void Engine::compactBehaviours()
{
    if (callListsDirty_) {
        callListsDirty_ = false;
        for (int k = 0; k < 3; ++k) {
            auto& list = callLists_[k];
            std::size_t out = 0;
            for (Component* c : list) {
                if (!c) continue;
                c->callIndex_[k] = static_cast<int>(out);
                list[out++] = c;
            }
            list.resize(out);
        }
    }
    if (!behavioursDirty_) return;
    behavioursDirty_ = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (!c) continue;
        c->behaviourIndex_ = static_cast<int>(out);
        behaviours_[out++] = c;
    }
    behaviours_.resize(out);
}

void Engine::destroy(GameObject* object, float delay)
{
    if (!object || object->destroyed_) return;
    if (delay > 0.0f) {
        // Due in scaled time, so a stopped clock postpones it. The object is not marked as
        // destroyed until then, and if it is freed earlier the reference comes back empty.
        pendingDestroys_.push_back({Ref<GameObject>(object), {}, Time::timeAsDouble() + delay});
        return;
    }
    object->destroyed_ = true;
    destroyQueue_.push_back(object);
}

void Engine::destroy(Component* component, float delay)
{
    if (!component || component->destroyed_) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::error("A transform cannot be destroyed on its own; destroy its game object");
        return;
    }
    if (delay > 0.0f) {
        pendingDestroys_.push_back({{}, Ref<Component>(component), Time::timeAsDouble() + delay});
        return;
    }
    component->destroyed_ = true;
    // A due time of -1 has passed as long as the clock stands at zero or later, so the next
    // runDestruction() takes the entry.
    pendingDestroys_.push_back({{}, Ref<Component>(component), -1.0});
}

void Engine::destroyImmediate(GameObject* object)
{
    if (!object) return;
    object->destroyed_ = true;
    // The object is gone when this returns. Its slot in objects_ stays empty, so the indices of
    // the others remain right.
    freeObject(object);
    liveObjects_.clear();
    for (auto& o : objects_)
        if (o) liveObjects_.push_back(o.get());
    liveObjectsDirty_ = false;
}

void Engine::runDestruction()
{
    const double now = Time::timeAsDouble();
    if (!pendingDestroys_.empty()) {
        std::vector<Component*>& components = destroyScratch_;  // reused: no allocation per frame
        components.clear();
        for (auto& p : pendingDestroys_) {
            if (p.due > now + kTimeEpsilon) continue;
            if (GameObject* o = p.object.get()) {
                if (!o->destroyed_) {
                    o->destroyed_ = true;
                    destroyQueue_.push_back(o);
                }
            } else if (Component* c = p.component.get()) {
                c->destroyed_ = true;
                components.push_back(c);
            }
            // A mark distinct from the -1 used for immediate requests; the sweep below looks for
            // exactly this value.
            p.due = -2.0;  // handled
        }
        // The list is settled before the callbacks run, because they may add to it. A component
        // destroyed from such a callback waits for the next frame, while an object joins
        // destroyQueue_ and goes in this one.
        std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return p.due == -2.0; });
        for (Component* c : components) {
            GameObject& o = c->gameObject();
            disableComponent(*c);
            stopRoutines(*c);
            // OnDestroy pairs with Awake: a component on an object that was never active gets
            // neither.
            if (c->awoken_) c->OnDestroy();
            auto& list = o.components_;
            // Erasing the owning pointer frees the component, so this comes last.
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
        }
    }
    if (destroyQueue_.empty()) return;
    // Destruction calls may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(destroyQueue_);
        for (GameObject* o : batch) {
            // A child may already have gone with its parent earlier in the batch.
            if (o->objectIndex_ < 0 || !objects_[static_cast<std::size_t>(o->objectIndex_)]) continue;
            freeObject(o);
        }
    }
    liveObjects_.clear();
    for (auto& o : objects_)
        if (o) liveObjects_.push_back(o.get());
    // Compact owners, fixing indices.
    std::size_t out = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        objects_[i]->objectIndex_ = static_cast<int>(out);
        if (out != i) objects_[out] = std::move(objects_[i]);
        ++out;
    }
    objects_.resize(out);
}

// Takes a subtree apart in stages: gather it, switch it off, send OnDestroy, detach it, release
// it. It leaves empty slots in objects_ for the caller to deal with.
void Engine::freeObject(GameObject* root)
{
    std::vector<GameObject*> nodes;
    // Every node of the subtree, active or not.
    std::vector<GameObject*> stack{root};
    // A node is listed before its children are pushed, so parents precede children; the release at
    // the end walks the list backwards.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        nodes.push_back(o);
        for (Transform* c : o->transform_.children()) stack.push_back(&c->gameObject());
    }
    // The active part of the subtree gets its OnDisable calls before the first OnDestroy runs.
    if (root->activeInHierarchy_) deactivateHierarchy(*root);
    for (GameObject* o : nodes) {
        if (!deferred_.empty()) deferred_.erase(o);
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            stopRoutines(*c);
            if (c->awoken_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
            c->destroyed_ = true;
        }
    }
    // A surviving parent must not keep the freed child in its list.
    if (root->transform_.parent()) root->transform_.setParent(nullptr, true);
    // Children before parents, so no transform points at a freed parent.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        GameObject* o = *it;
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
        objects_[static_cast<std::size_t>(o->objectIndex_)].reset();
    }
}

void Engine::unloadSceneObjects()
{
    for (auto& s : services_) s->sceneUnloading();
    // Roots first: freeing one root frees only its own subtree, so the others stay valid.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o && !o->transform_.parent() && !o->persistent_ && (o->constructed_ || shuttingDown_)) roots.push_back(o.get());
    for (GameObject* o : roots) freeObject(o);
    pendingDestroys_.clear();
    destroyQueue_.clear();
    liveObjects_.clear();
    std::size_t out = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        objects_[i]->objectIndex_ = static_cast<int>(out);
        if (out != i) objects_[out] = std::move(objects_[i]);
        liveObjects_.push_back(objects_[out].get());
        ++out;
    }
    objects_.resize(out);
    compactBehaviours();
    // If a sequence caused the unload, its frame is still executing and cannot be destroyed;
    // runRoutines() sweeps it afterwards.
    if (resumeDepth_ == 0) compactRoutines();
}

void Engine::applicationPause(bool paused)
{
    for (auto& s : services_) s->applicationPause(paused);
    // The list holds enabled components on active objects, so others do not hear of the pause.
    // Those enabled by one of these calls lie beyond n and are not called.
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = behaviours_[i]) c->OnApplicationPause(paused);
}

// ---------------------------------------------------------------- sequences

RoutineHandle Engine::startRoutine(Component& owner, Routine routine)
{
    if (!routine) return {};
    // Tests the object, not the component's own enabled flag.
    if (!owner.gameObject().activeInHierarchy()) {
        Log::warning("Sequence not started: ", owner.typeName(), " on \"", owner.gameObject().name, "\" is inactive");
        return {};
    }
    return startChildRoutine(&owner, std::move(routine));
}

RoutineHandle Engine::startChildRoutine(Component* owner, Routine routine)
{
    auto entry = std::make_unique<RunningRoutine>();
    entry->id = nextRoutineId_++;
    // Ownership of the coroutine frame passes from the Routine to the entry here.
    entry->handle = routine.release();
    entry->handle.promise().owner = owner;
    entry->owner.reset(owner);
    RunningRoutine& r = *entry;
    // Listed before it first runs, so the sequence can already be found and stopped by its own
    // code.
    routines_.push_back(std::move(entry));
    resume(r);  // runs at once up to its first wait
    return RoutineHandle(r.id);
}

void Engine::resume(RunningRoutine& r)
{
    // A sequence inside a step goes on where its innermost step waits.
    const std::coroutine_handle<> at = r.handle.promise().innermost;
    // While this is above zero compactRoutines() does nothing, because destroying a coroutine
    // frame that is executing is undefined. It is a count, not a flag, since a sequence may start
    // another from inside itself.
    ++resumeDepth_;
    if (at) at.resume();
    else r.handle.resume();
    --resumeDepth_;
    if (r.handle.done()) {
        r.done = true;
        routinesDirty_ = true;
    }
}

bool Engine::routineReady(const RunningRoutine& r) const
{
    const RoutineWait& w = r.handle.promise().wait;
    const std::int64_t frame = Time::frameCount();
    switch (w.kind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::NextFrame: return frame > w.frame;
    case RoutineWait::Kind::Scaled:
        // The frame test makes even a wait of zero last until a later frame. A wait of 0.5 started
        // at time 2.0 ends in the first later frame whose time reaches 2.5, within the epsilon.
        return frame > w.frame && Time::timeAsDouble() - w.start >= w.duration - kTimeEpsilon;
    case RoutineWait::Kind::Realtime:
        return frame > w.frame && Time::unscaledTimeAsDouble() - w.start >= w.duration - kTimeEpsilon;
    // Has no frame test, so a condition that already holds can let the sequence go on in the same
    // frame. Without a function the wait lasts until the sequence is stopped.
    case RoutineWait::Kind::Until: return w.until && w.until();
    // A child that finished, was stopped or was already swept counts as over. One that sits behind
    // its parent in the list is noticed a frame after it ends.
    case RoutineWait::Kind::Child: return !routineRunning(RoutineHandle(w.child));
    }
    return true;
}

void Engine::runRoutines()
{
    // Sequences started during this pass have already run up to their first wait, so they are left
    // for the next frame.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RunningRoutine& r = *routines_[i];
        if (r.done || r.stopped) continue;
        // The owner was freed, so the sequence must not run on code that may still use it.
        if (!r.owner) {
            r.stopped = true;
            routinesDirty_ = true;
            continue;
        }
        if (routineReady(r)) resume(r);
    }
    compactRoutines();
}

void Engine::compactRoutines()
{
    if (!routinesDirty_ || resumeDepth_ > 0) return;
    routinesDirty_ = false;
    std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& r) {
        if (!r->done && !r->stopped) return false;
        // Destroying the frame also destroys the sequence's local variables.
        r->handle.destroy();
        return true;
    });
}

// Marks the entry and no more: a sequence that stops itself keeps running up to its next wait and
// is not resumed after that.
void Engine::stopRoutine(RoutineHandle handle)
{
    for (auto& r : routines_)
        if (r->id == handle.id()) {
            r->stopped = true;
            routinesDirty_ = true;
        }
}

void Engine::stopRoutines(const Component& owner)
{
    for (auto& r : routines_)
        if (!r->stopped && r->owner.get() == &owner) {
            r->stopped = true;
            routinesDirty_ = true;
        }
}

bool Engine::routineRunning(RoutineHandle handle) const
{
    for (const auto& r : routines_)
        if (r->id == handle.id()) return !r->done && !r->stopped;
    return false;
}

std::size_t Engine::routineCount() const
{
    std::size_t n = 0;
    for (const auto& r : routines_)
        if (!r->done && !r->stopped) ++n;
    return n;
}

// ------------------------------------------------------------ delayed calls

void Engine::invoke(Component& target, const std::string& operation, float delay, float rate)
{
    // The name is resolved now, so an unknown operation is reported when it is scheduled, not when
    // it falls due.
    const OperationInfo* op = target.typeInfo() ? target.typeInfo()->operation(operation) : nullptr;
    if (!op) {
        Log::warning("Delayed call to unknown operation \"", operation, "\" of ", target.typeName());
        return;
    }
    delayedCalls_.push_back({Ref<Component>(&target), operation, op, Time::timeAsDouble() + std::max(0.0f, delay),
                             rate, nextCallOrder_++, false});
}

void Engine::cancelInvoke(const Component& target, const std::string* operation)
{
    // Entries are marked, not erased, since this may be called from an operation that
    // runDelayedCalls() is running. A null operation matches every call of the target.
    for (auto& c : delayedCalls_)
        if (c.target.get() == &target && (!operation || c.name == *operation)) c.cancelled = true;
}

bool Engine::isInvoking(const Component& target, const std::string* operation) const
{
    // A one-off call is marked before it runs, so it does not find itself here; a repeating one
    // does.
    for (const auto& c : delayedCalls_)
        if (!c.cancelled && c.target.get() == &target && (!operation || c.name == *operation)) return true;
    return false;
}

void Engine::runDelayedCalls()
{
    if (delayedCalls_.empty()) return;
    const double now = Time::timeAsDouble();
    // Due calls in the order they fall due; each call fires at most once a frame.
    const std::size_t n = delayedCalls_.size();
    std::vector<std::size_t>& due = dueScratch_;  // reused: no allocation per frame
    due.clear();
    for (std::size_t i = 0; i < n; ++i)
        if (!delayedCalls_[i].cancelled && delayedCalls_[i].due <= now + kTimeEpsilon) due.push_back(i);
    std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
        const auto& x = delayedCalls_[a];
        const auto& y = delayedCalls_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    for (std::size_t index : due) {
        // Copy what we need: a call may schedule more and grow the list.
        DelayedCall& call = delayedCalls_[index];
        // An earlier call in this pass may have cancelled this one.
        if (call.cancelled) continue;
        Component* target = call.target.get();
        if (!target) {
            call.cancelled = true;
            continue;
        }
        const OperationInfo* op = call.op;
        if (call.rate > 0) {
            // Advances from the due time, not from now, so the rhythm does not drift. With a rate
            // of 0.1, a call due at 1.0 and run at 1.35 is next due at 1.1, so it catches up one
            // call per frame.
            call.due += call.rate;
            call.order = nextCallOrder_++;
        } else {
            call.cancelled = true;
        }
        // Entry updates must be complete before this: the operation may grow the list and leave
        // the reference dangling.
        op->call(*target, {});
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return c.cancelled || !c.target; });
}
