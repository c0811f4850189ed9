#include "engine/world.h"

#include "engine/tiled/tile_map_layer.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/audio/music_player.h"
#include "engine/component.h"
#include "engine/content/content_files.h"
#include "engine/limits.h"
#include "engine/load_error.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/scene_library.h"
#include "engine/scene/scene_watch.h"
#include "engine/store.h"
#include "engine/time.h"

namespace engine {

namespace {
// Worlds alive, oldest first. Time and the scene functions read the one whose frame or
// load is running; outside those, the newest. Several are alive at once in tools that
// play a level many times over (the replay bot), and a world destroyed out of turn
// must leave no stale pointer behind.
std::vector<World*> g_alive;
World* g_running = nullptr;

/// Makes a world current while it runs its components' code.
class Running {
public:
    explicit Running(World& world) : previous_(g_running) { g_running = &world; }
    ~Running() { g_running = previous_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    World* previous_;
};
// Slack for comparing the accumulator with the fixed step, so that frames of 1/50 s
// give exactly one step despite rounding.
constexpr double kStepSlack = 1e-9;
}  // namespace

World::World(WorldOptions options) : options_(std::move(options)) {
    // What may throw comes first: a World that fails to start never becomes current.
    content_ = std::make_shared<const ContentFiles>(options_.contentDir);
    if (!options_.contentDir.empty()) library_ = std::make_unique<SceneLibrary>(content_);
    if (options_.watchContent && library_) watch_ = std::make_unique<SceneWatch>();
    g_alive.push_back(this);
}

World::~World() {
    const Running running(*this);
    // Components go before the subsystems they may still talk to.
    for (auto& e : entities_) e->removed_ = true;
    entities_.clear();
    routines_.clear();
    physics_.reset();
    std::erase(g_alive, this);
}

World& World::current() {
    World* world = currentOrNull();
    assert(world && "create a World before using Time or the scene functions");
    return *world;
}

World* World::currentOrNull() {
    if (g_running) return g_running;
    return g_alive.empty() ? nullptr : g_alive.back();
}

// One frame. The order here is the engine's contract with every component.
void World::frame(float dt) {
    const Running running(*this);
    // 1. A scene load requested during the previous frame is carried out; while content
    //    is watched, a saved file of the live scene reloads it.
    if (watch_ && !pendingLoad_ && watch_->changed(dt, *content_)) reloadScene();
    carryOutPendingLoad();

    // 2. Platform input is read into the virtual input layer; menu keys move the UI focus.
    if (pollInput) pollInput(*this);
    input_.beginFrame();
    uiFocus_.step(*this);

    // 3. Start pass: onStart of components that have not run yet, in creation order.
    startPass();

    // 4. Fixed steps: onFixedUpdate of all, one physics step, its trigger calls.
    accumulator_ += static_cast<double>(dt) * timeScale_;
    accumulator_ = std::min(
        accumulator_, static_cast<double>(Time::kFixedDeltaTime) * Time::kMaxFixedStepsPerFrame);
    while (accumulator_ + kStepSlack >= Time::kFixedDeltaTime) {
        accumulator_ -= Time::kFixedDeltaTime;
        fixedStepPass();
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;

    // 5. UI clicks of this frame run their bound methods.
    runClicks();

    // 6. Update pass, with the frame step scaled by the time scale.
    deltaTime_ = dt * timeScale_;
    updatePass();

    // 7. Timers: delayed calls, delayed removals and routine waits that are due.
    gameTime_ += static_cast<double>(dt) * timeScale_;
    runTimers();

    // 8. Removal of entities marked during this frame.
    removeMarked();

    // 9. Render.
    if (render) render(*this);
    ++frameCount_;

    // 10. A store write that met a full disk is tried again every few seconds.
    if (store_) store_->retryIfDue();
}

namespace {
// Keeps `list` in the creation order of the components' entities.
template <class T>
void insertInCreationOrder(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) != list.end()) return;
    const auto at = std::find_if(list.begin(), list.end(), [&](const T* other) {
        return other->entity().serial() > item.entity().serial();
    });
    list.insert(at, &item);
}
}  // namespace

void World::addMapLayer(TileMapLayer& layer) { insertInCreationOrder(mapLayers_, layer); }

void World::removeMapLayer(TileMapLayer& layer) { std::erase(mapLayers_, &layer); }

void World::addCanvas(Canvas& canvas) { insertInCreationOrder(canvases_, canvas); }

void World::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

void World::noteShownArea(Vec2 min, Vec2 max) {
    if (shownFrame_ != frameCount_ || shownMax_.x < shownMin_.x) {
        shownMin_ = min;
        shownMax_ = max;
    } else {
        shownMin_ = {std::min(shownMin_.x, min.x), std::min(shownMin_.y, min.y)};
        shownMax_ = {std::max(shownMax_.x, max.x), std::max(shownMax_.y, max.y)};
    }
    shownFrame_ = frameCount_;
}

float World::stepFraction() const {
    return static_cast<float>(std::clamp(accumulator_ / Time::kFixedDeltaTime, 0.0, 1.0));
}

void World::setTimeScale(float s) {
    // Beyond 100 every timer fires in the next frame and the clock soon reads inf;
    // below 0 (or NaN) time would run back.
    timeScale_ = s >= 0.0f ? std::min(s, kMaxTimeScale) : 0.0f;
}

bool World::callable(const Component& c) const {
    const Entity& e = *c.entity_;
    return c.created_ && !e.marked_ && !e.removed_ && e.activeInHierarchy();
}

void World::ensureStarted(Component& c) {
    if (c.started_) return;
    c.started_ = true;
    c.onStart();
}

void World::startPass() {
    // Only a creation or an activation brings components to start: most frames have none.
    if (!std::exchange(startsPending_, false)) return;
    // New entities made by onStart calls start in this pass too.
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        Entity* e = entities_[i].get();
        for (std::size_t j = 0; j < e->components_.size(); ++j) {
            Component& c = *e->components_[j];
            if (!c.started_ && callable(c)) ensureStarted(c);
        }
    }
}

// Calls `hook` on every callable component of the entities that existed when the pass
// began, in creation order. Entity checks are redone only after something changed
// activation or removal marks, which keeps the common case to one test per entity.
// Components whose class has no code for the hook are skipped once started.
template <class Hook>
void World::forEachCallable(bool FrameHooks::*has, Hook hook) {
    auto wanted = [has](const Component& c) {
        return c.created_ && (!c.started_ || c.hooks_.*has);
    };
    const std::vector<std::size_t>& owners = hookOwners(has);
    std::size_t nextOwner = 0;
    const std::size_t count = entities_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // With nothing waiting to start, only entities with code for the hook have
        // anything to do; once a call starts or adds something, every entity is looked at.
        if (!startsPending_ && !hookOwnersStale_) {
            while (nextOwner < owners.size() && owners[nextOwner] < i) ++nextOwner;
            // Entities made during the pass join the lists but wait for the next pass.
            if (nextOwner == owners.size() || owners[nextOwner] >= count) break;
            i = owners[nextOwner];
        }
        Entity* e = entities_[i].get();
        if (e->marked_) continue;
        bool activeChecked = false;  // once, before the entity's first call
        for (std::size_t j = 0; j < e->components_.size(); ++j) {
            Component& c = *e->components_[j];
            if (!wanted(c)) continue;
            if (!std::exchange(activeChecked, true) && !e->activeInHierarchy()) break;
            const std::uint64_t epoch = activationEpoch_;
            if (!c.started_) ensureStarted(c);
            if (epoch != activationEpoch_ && !callable(c)) break;
            const std::uint64_t before = activationEpoch_;
            hook(c);
            if (before != activationEpoch_ && (e->marked_ || !e->activeInHierarchy())) break;
        }
    }
}

void World::findHookOwners() {
    hookOwnersStale_ = false;
    updateOwners_.clear();
    fixedUpdateOwners_.clear();
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        const auto& components = entities_[i]->components_;
        auto any = [&](bool FrameHooks::*hook) {
            return std::any_of(components.begin(), components.end(),
                               [hook](const auto& c) { return c->hooks_.*hook; });
        };
        if (any(&FrameHooks::update)) updateOwners_.push_back(i);
        if (any(&FrameHooks::fixedUpdate)) fixedUpdateOwners_.push_back(i);
    }
}

// A new entity gets its components right after it is made, so it joins the lists at
// their end; a component added to any older entity has the lists rebuilt instead.
void World::componentAttached(const Entity& e, const Component& c) {
    if (hookOwnersStale_) return;
    if (entities_.empty() || entities_.back().get() != &e) {
        hookOwnersStale_ = true;
        return;
    }
    const std::size_t last = entities_.size() - 1;
    auto join = [last](std::vector<std::size_t>& owners) {
        if (owners.empty() || owners.back() != last) owners.push_back(last);
    };
    if (c.hooks_.update) join(updateOwners_);
    if (c.hooks_.fixedUpdate) join(fixedUpdateOwners_);
}

void World::compactHookOwners() {
    if (hookOwnersStale_) return;
    std::vector<std::size_t> newPlace(entities_.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        newPlace[i] = kept;
        if (!entities_[i]->marked_) ++kept;
    }
    for (auto* owners : {&updateOwners_, &fixedUpdateOwners_}) {
        std::size_t n = 0;
        for (std::size_t i : *owners)
            if (!entities_[i]->marked_) (*owners)[n++] = newPlace[i];
        owners->resize(n);
    }
}

void World::fixedStepPass() {
    const Running running(*this);
    deltaTime_ = Time::kFixedDeltaTime;
    forEachCallable(&FrameHooks::fixedUpdate, [](Component& c) { c.onFixedUpdate(); });
    if (physics_) {
        physics_->step(Time::kFixedDeltaTime);
        physics_->dispatchTriggers();
    }
}

void World::updatePass() {
    wakeSeen();
    forEachCallable(&FrameHooks::update, [](Component& c) { c.onUpdate(); });
    if (std::exchange(fellAsleep_, false)) dropSleepingOwners();
}

void World::skipUpdatesWhileUnseen(Component& c) {
    if (!c.hooks_.update) return;
    c.hooks_.update = false;
    sleepers_[frameCount_ % kUnseenLookFrames].push_back({c.entity().handle(), &c});
    fellAsleep_ = true;
}

void World::wakeSeen() {
    std::vector<Sleeper>& due = sleepers_[frameCount_ % kUnseenLookFrames];
    std::erase_if(due, [this](const Sleeper& s) {
        const Entity* e = s.owner.get();
        if (!e || e->marked_) return true;  // gone with its entity
        const Vec3 at = e->position();
        if (!mayBeSeen({at.x, at.y})) return false;
        s.component->hooks_.update = true;
        if (hookOwnersStale_) return true;
        // Entities stay in creation order: the serial finds the place.
        const auto place = std::lower_bound(
            entities_.begin(), entities_.end(), e->serial(),
            [](const auto& other, std::uint64_t serial) { return other->serial() < serial; });
        const auto index = static_cast<std::size_t>(place - entities_.begin());
        const auto slot = std::lower_bound(updateOwners_.begin(), updateOwners_.end(), index);
        if (slot == updateOwners_.end() || *slot != index) updateOwners_.insert(slot, index);
        return true;
    });
}

void World::dropSleepingOwners() {
    if (hookOwnersStale_) return;
    std::erase_if(updateOwners_, [this](std::size_t i) {
        const auto& components = entities_[i]->components_;
        return std::none_of(components.begin(), components.end(),
                            [](const auto& c) { return c->hooks_.update; });
    });
}

void World::runClicks() {
    auto clicks = std::move(clicks_);
    clicks_.clear();
    for (auto& click : clicks) click();
}

void World::queueClick(std::function<void()> click) { clicks_.push_back(std::move(click)); }

// --- Timers -----------------------------------------------------------------------

void World::addTimer(Timer t) {
    t.seq = nextTimerSeq_++;
    timers_.push(std::move(t));
}

void World::invoke(Component& component, std::string_view method, float delaySeconds) {
    assert(component.classInfo().method(method) && "invoke a method registered with Reflect");
    Timer t;
    t.due = gameTime_ + delaySeconds;
    t.kind = Timer::Kind::Invoke;
    t.owner = component.entity().handle();
    t.component = &component;
    t.method = std::string(method);
    addTimer(std::move(t));
}

void World::startRoutine(Component& component, Routine routine) {
    const std::uint64_t id = nextRoutineId_++;
    routines_.emplace(id,
                      RunningRoutine{component.entity().handle(), &component, std::move(routine)});
    resumeRoutine(id);
}

void World::resumeRoutine(std::uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    RunningRoutine& r = it->second;
    Entity* owner = r.owner.get();
    if (!owner || !callable(*r.component)) {
        routines_.erase(it);  // a routine ends with the component that runs it
        return;
    }
    const float wait = r.routine.resume();
    if (wait < 0.0f) {
        routines_.erase(id);
        return;
    }
    Timer t;
    t.due = gameTime_ + wait;
    t.kind = Timer::Kind::Routine;
    t.owner = owner->handle();
    t.routineId = id;
    addTimer(std::move(t));
}

void World::runTimers() {
    // Timers added while this runs wait for the next frame, so zero waits cannot spin.
    const std::uint64_t seqLimit = nextTimerSeq_;
    while (!timers_.empty() && timers_.top().due <= gameTime_ && timers_.top().seq < seqLimit) {
        Timer t = timers_.top();
        timers_.pop();
        Entity* owner = t.owner.get();
        if (!owner) continue;
        switch (t.kind) {
            case Timer::Kind::Invoke:
                if (callable(*t.component)) {
                    if (auto* m = t.component->classInfo().method(t.method))
                        m->call(*t.component, 0);
                }
                break;
            case Timer::Kind::Destroy:
                destroy(*owner);
                break;
            case Timer::Kind::Routine:
                resumeRoutine(t.routineId);
                break;
        }
    }
}

// --- Entities ---------------------------------------------------------------------

void World::registerEntity(std::shared_ptr<Entity> e) { entities_.push_back(std::move(e)); }

Entity& World::createEntity(std::string name, Entity* parent) {
    // A build fails rather than fill memory: map objects each instantiate a template.
    if (building_ && entities_.size() - buildStart_ >= limits::kSceneEntities)
        throw LoadError("\"" + name + "\": the scene would hold more than " +
                        std::to_string(limits::kSceneEntities) + " entities (the limit)");
    auto e = std::make_shared<Entity>(*this, std::move(name), nextSerial_++);
    Entity& ref = *e;
    registerEntity(std::move(e));
    if (parent) ref.setParent(parent);
    return ref;
}

void World::createComponents(Entity& e) {
    if (isBuilding(e) || e.removed_ || e.marked_ || !e.activeInHierarchy()) return;
    for (std::size_t j = 0; j < e.components_.size(); ++j) {
        Component& c = *e.components_[j];
        if (c.created_) continue;
        c.created_ = true;
        startsPending_ = true;
        c.onCreate();
    }
}

Entity& World::instantiate(const TemplateRef& tmpl, Vec3 position) {
    assert(tmpl.tmpl && "instantiate needs a loaded template");
    return library().instantiate(*this, *tmpl.tmpl, position);
}

void World::markSubtree(Entity& e) {
    if (e.marked_) return;
    ++activationEpoch_;
    e.marked_ = true;
    for (Entity* child : e.children_) markSubtree(*child);
}

void World::destroy(Entity& entity) {
    markSubtree(entity);
    removalPending_ = true;
}

void World::destroy(Entity& entity, float delaySeconds) {
    Timer t;
    t.due = gameTime_ + delaySeconds;
    t.kind = Timer::Kind::Destroy;
    t.owner = entity.handle();
    addTimer(std::move(t));
}

void World::keepAcrossLoads(Entity& entity) {
    assert(!entity.parent() && "keep a root entity across loads");
    entity.keptAcrossLoads_ = true;
}

Entity* World::findWithTag(std::string_view tag) const {
    for (auto& e : entities_)
        if (e->tag_ == tag && !e->marked_ && e->activeInHierarchy()) return e.get();
    return nullptr;
}

Entity* World::findByName(std::string_view name, int k) const {
    for (auto& e : entities_)
        if (e->name_ == name && --k == 0) return e.get();
    return nullptr;
}

void World::removeNow(Entity& e) {
    // Engine-side hooks only: colliders leave the physics world, music stops.
    if (e.activeInHierarchy() && !e.removed_)
        for (auto& c : e.components_) c->onDeactivate();
    e.removed_ = true;
}

void World::removeMarked() {
    if (!removalPending_) return;
    removalPending_ = false;
    std::vector<std::shared_ptr<Entity>> doomed;
    for (auto& e : entities_)
        if (e->marked_) doomed.push_back(e);
    // Children first, so a parent never disappears under a live child.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) removeNow(**it);
    for (auto& e : doomed)
        if (e->parent_ && !e->parent_->marked_) {
            auto& siblings = e->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), e.get()), siblings.end());
        }
    compactHookOwners();
    std::erase_if(entities_, [](const auto& e) { return e->marked_; });
    std::erase_if(routines_, [](auto& r) { return !r.second.owner.get(); });
    doomed.clear();  // components are destroyed here
}

// --- Scenes -----------------------------------------------------------------------

SceneLibrary& World::library() {
    assert(library_ && "give the World a content folder to load scenes");
    return *library_;
}

void World::loadScene(int buildIndex) {
    pendingLoad_ = buildIndex;
    reloadPending_ = false;
}

void World::reloadScene() {
    if (buildIndex_ < 0) return;
    pendingLoad_ = buildIndex_;
    reloadPending_ = true;
}

// A broken level met mid-session must not end it, and the world stays in the scene it
// was in. The new scene is read and checked before the current one goes, and the current
// one stays when that fails; one that still fails while it is built (the current scene is
// gone by then) gives way to the scene built last, from what was read for it.
void World::carryOutPendingLoad() {
    if (!pendingLoad_) return;
    const int index = *pendingLoad_;
    const int from = buildIndex_;
    const bool reload = reloadPending_;
    pendingLoad_.reset();
    reloadPending_ = false;
    auto fail = [&](const LoadError& e, const std::string& then) {
        loadFault_ = e.what();
        log("cannot load scene " + std::to_string(index) + ": " + e.what() + then);
    };
    try {
        library().check(index);
    } catch (const LoadError& e) {
        fail(e, "; staying in the current scene");
        seeWatchedFiles();
        return;
    }
    try {
        loadSceneNow(index);
        loadFault_.clear();
        if (reload) ++sceneReloads_;
    } catch (const LoadError& e) {
        fail(e, "; back to the scene built last");
        try {
            unloadScene(from);
            if (!library().rebuildLast(*this)) throw;
            MusicPlayer::sceneLoaded();
        } catch (const LoadError& last) {
            log(std::string("cannot build the scene built last: ") + last.what() +
                "; going to the main menu");
            try {
                loadSceneNow(0);
            } catch (const LoadError& menu) {
                log(std::string("cannot load the main menu: ") + menu.what());
            }
        }
    }
    seeWatchedFiles();
}

void World::seeWatchedFiles() {
    if (watch_ && library().builtFiles()) watch_->see(*content_, *library().builtFiles());
}

void World::unloadScene(int buildIndex) {
    auto isKept = [](const Entity& e) {
        for (const Entity* a = &e; a; a = a->parent_)
            if (a->keptAcrossLoads_) return true;
        return false;
    };
    for (auto& e : entities_)
        if (!isKept(*e)) e->marked_ = true;
    removalPending_ = true;
    unloading_ = true;
    removeMarked();
    unloading_ = false;
    clicks_.clear();
    input_.dropPresses();
    sceneProperties_.clear();
    buildIndex_ = buildIndex;
    // A pause belongs to the scene whose menu made it: a tap on pause in the frame that
    // asked for the next level would otherwise start that level frozen, with no panel
    // to resume it.
    timeScale_ = 1.0f;
    // The new scene's fixed steps start afresh: what the frames before it left over
    // (a menu's uneven real frames) would shift which of its frames step the physics, so
    // the same inputs would play a level differently.
    accumulator_ = 0.0;
}

void World::loadSceneNow(int buildIndex) {
    const Running running(*this);
    unloadScene(buildIndex);
    library().build(*this, buildIndex);
    MusicPlayer::sceneLoaded();
    seeWatchedFiles();
}

const std::string* World::sceneProperty(std::string_view name) const {
    const auto it = sceneProperties_.find(name);
    return it == sceneProperties_.end() ? nullptr : &it->second;
}

void World::setSceneProperty(std::string name, std::string value) {
    sceneProperties_.insert_or_assign(std::move(name), std::move(value));
}

void World::loadSceneFileNow(std::string_view file, int buildIndex) {
    const Running running(*this);
    buildIndex_ = buildIndex;
    library().buildFile(*this, file);
}

void World::beginBuild() {
    assert(!building_ && "builds do not nest; instantiate after endBuild");
    building_ = true;
    buildStart_ = entities_.size();
    buildSerialStart_ = nextSerial_;
}

void World::endBuild() {
    assert(building_ && "endBuild without beginBuild");
    building_ = false;
    const std::vector<std::shared_ptr<Entity>> built(entities_.begin() + buildStart_,
                                                     entities_.end());
    for (auto& e : built)
        if (!e->marked_ && e->activeInHierarchy())
            for (auto& c : e->components_) c->onActivate();
    for (auto& e : built) createComponents(*e);
}

void World::abandonBuild() {
    assert(building_ && "abandonBuild without beginBuild");
    building_ = false;
    for (std::size_t i = buildStart_; i < entities_.size(); ++i) entities_[i]->removed_ = true;
    // Detach from parents that existed before the build.
    for (std::size_t i = buildStart_; i < entities_.size(); ++i) {
        Entity* e = entities_[i].get();
        if (e->parent_ && !e->parent_->removed_) {
            auto& siblings = e->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), e), siblings.end());
        }
    }
    entities_.resize(buildStart_);
    for (auto* owners : {&updateOwners_, &fixedUpdateOwners_})
        while (!owners->empty() && owners->back() >= buildStart_) owners->pop_back();
}

// --- Subsystems -------------------------------------------------------------------

Physics2D& World::makePhysics() {
    physics_ = std::make_unique<Physics2D>();
    return *physics_;
}

Store& World::store() {
    if (!store_) {
        store_ =
            std::make_unique<Store>(options_.dataDir.empty() ? defaultDataDir() : options_.dataDir);
        // The player's keys are settings of the store, in use as soon as it opens.
        input_.bindings().load(*store_);
    }
    return *store_;
}

}  // namespace engine
