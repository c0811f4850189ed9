#pragma once

// The World holds the live scene and runs the frame. World::frame shows the whole
// frame order in one place; docs/engine.md explains it for newcomers.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entity.h"
#include "engine/input.h"
#include "engine/load_error.h"
#include "engine/math.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "engine/ui/ui_focus.h"

namespace engine {

class ContentFiles;
class Physics2D;
class TileMapLayer;
class Canvas;
class SceneLibrary;
class SceneWatch;
class Store;

struct WorldOptions {
    /// The content root with build.json, scenes and templates: a folder or a .zip of one
    /// (engine/content/content_files.h); empty: no build list and no content files.
    std::filesystem::path contentDir;
    /// Folder of the persistent store; empty: the per-user data folder.
    std::filesystem::path dataDir;
    /// Reload the live scene whenever a file it was built from is saved again (a level
    /// designer's --watch).
    bool watchContent = false;
    /// A player watches this world (the window): help meant for a new player may show
    /// by itself. The headless runner, tests and replays leave it off, so their levels
    /// start as they always have.
    bool playerAtScreen = false;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The World whose frame, fixed step, scene load or teardown is running; outside
    /// those, the one most recently constructed and still alive (the one Time reads).
    static World& current();
    static World* currentOrNull();

    // --- The frame -------------------------------------------------------------
    /// Runs one frame of real time step `dt` seconds.
    void frame(float dt);
    /// Called in frame step 2 to read platform input (front end); may be empty.
    std::function<void(World&)> pollInput;
    /// Called in frame step 9 to draw (front end); may be empty.
    std::function<void(World&)> render;
    std::uint64_t frameCount() const { return frameCount_; }
    /// One fixed step as frame step 4 runs it (the benchmarks time it alone).
    void fixedStepPass();
    /// The game asks to end (the player said yes to quitting); the front end stops
    /// after this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- Time ------------------------------------------------------------------
    /// The fastest the game clock runs.
    static constexpr float kMaxTimeScale = 100.0f;
    float timeScale() const { return timeScale_; }
    /// Clamped to 0..kMaxTimeScale; NaN reads 0. Every scene load sets it back to 1.
    void setTimeScale(float s);
    /// dt * scale in the update pass, fixedDeltaTime inside a fixed step.
    float deltaTime() const { return deltaTime_; }
    /// Game seconds (gains dt * scale each frame).
    double gameTime() const { return gameTime_; }

    // --- Entities --------------------------------------------------------------
    /// Makes an empty active entity (child of `parent` when given). Its components'
    /// onCreate run when added through attach while the entity is active, outside a
    /// scene build.
    Entity& createEntity(std::string name, Entity* parent = nullptr);
    /// Copies a template into the live scene at a world position; onCreate runs now.
    Entity& instantiate(const TemplateRef& tmpl, Vec3 position);
    /// Marks for removal at the end of this frame (children too).
    void destroy(Entity& entity);
    /// Removal after that many game seconds.
    void destroy(Entity& entity, float delaySeconds);
    /// Keeps a root entity (and its children) through later scene loads.
    void keepAcrossLoads(Entity& entity);
    /// The first active entity with that tag, in creation order, or nullptr.
    Entity* findWithTag(std::string_view tag) const;
    /// The k-th (1-based) live entity with that name, active or not, or nullptr.
    Entity* findByName(std::string_view name, int k = 1) const;
    /// Live entities in creation order (scene file order, depth first).
    const std::vector<std::shared_ptr<Entity>>& entities() const { return entities_; }

    // --- Scenes ----------------------------------------------------------------
    /// Requests a load; the last request of a frame wins; it happens at the start of
    /// the next frame.
    void loadScene(int buildIndex);
    /// Loads now (start-up, tests). Throws LoadError; a scene that fails builds nothing.
    void loadSceneNow(int buildIndex);
    /// Builds a scene file (a content path) into the live scene now, as a load would
    /// (tests, tools).
    void loadSceneFileNow(std::string_view file, int buildIndex = -1);
    /// Requests a load of the live scene again, read afresh where its files changed (F5,
    /// a watched save); a load requested later in the frame wins over it.
    void reloadScene();
    /// Loads carried out by reloadScene that built the scene (a renderer then reads its
    /// images again).
    int sceneReloads() const { return sceneReloads_; }
    /// Why the last load failed (the world stayed in, or went back to, the scene it was
    /// in); empty once a load succeeds. Drawn over the scene.
    const std::string& loadFault() const { return loadFault_; }
    int currentBuildIndex() const { return buildIndex_; }
    std::optional<int> pendingLoad() const { return pendingLoad_; }
    /// A text property of the live scene's map ("title", "world"), or nullptr when the
    /// map has none of that name. Cleared by every scene load.
    const std::string* sceneProperty(std::string_view name) const;
    void setSceneProperty(std::string name, std::string value);
    /// True while a scene load removes the old scene's entities (a player of music lets
    /// its track run on for the next scene to take over).
    bool unloadingScene() const { return unloading_; }
    SceneLibrary& library();
    bool hasLibrary() const { return static_cast<bool>(library_); }

    // --- Scheduling --------------------------------------------------------------
    void invoke(Component& component, std::string_view method, float delaySeconds);
    void startRoutine(Component& component, Routine routine);
    /// Queues a UI click for frame step 5.
    void queueClick(std::function<void()> click);

    // --- Subsystems --------------------------------------------------------------
    Input& input() { return input_; }
    /// Menus by keys and pads; runs in frame step 2.
    UiFocus& uiFocus() { return uiFocus_; }
    /// Made on first use; asked for by the hero's controller twice a step.
    Physics2D& physics() { return physics_ ? *physics_ : makePhysics(); }
    /// Tile map layers of active entities, in creation order: the camera takes the
    /// map's bounds from the first without looking through every entity.
    const std::vector<TileMapLayer*>& mapLayers() const { return mapLayers_; }
    void addMapLayer(TileMapLayer& layer);
    void removeMapLayer(TileMapLayer& layer);
    /// Canvases of active entities, in creation order: the UI is gathered from them each
    /// frame without looking through every entity.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    /// How far the game clock is past the last fixed step, as a share of a step (0 to
    /// 1): drawing places moving bodies that far between their last two steps.
    float stepFraction() const;
    /// Cameras tell the area they may show soon (Camera2D::onUpdate), so that what
    /// only looks may skip its work far outside it. Areas of one frame add up.
    void noteShownArea(Vec2 min, Vec2 max);
    /// Whether a point lies in the area noted this frame or the last; true when none
    /// was (no camera: everything counts as seen).
    bool mayBeSeen(Vec2 point) const {
        if (shownFrame_ + 1 < frameCount_ || shownMax_.x < shownMin_.x) return true;
        return point.x >= shownMin_.x && point.x <= shownMax_.x && point.y >= shownMin_.y &&
               point.y <= shownMax_.y;
    }
    /// Leaves `c`, from its own onUpdate, out of the update pass while its entity cannot
    /// be seen: the World looks at its place again every kUnseenLookFrames frames, and
    /// calls it from the frame it may be seen on (so far away, it costs nothing a
    /// frame). For what only looks; the game clock tells it how long it slept.
    void skipUpdatesWhileUnseen(Component& c);
    static constexpr std::uint64_t kUnseenLookFrames = 32;
    Store& store();
    const WorldOptions& options() const { return options_; }
    /// Where every content file of this world is read (options().contentDir mounted).
    const ContentFiles& content() const { return *content_; }
    /// The same, for what may outlive the world (a renderer's caches).
    std::shared_ptr<const ContentFiles> sharedContent() const { return content_; }

    // --- Scene building (loader) ---------------------------------------------------
    /// While true, new entities wait with onCreate until endBuild().
    void beginBuild();
    /// Runs onCreate of everything built since beginBuild, in creation order.
    void endBuild();
    /// Removes entities built since beginBuild without any call (a failed build).
    void abandonBuild();
    /// The entity belongs to a build still in progress.
    bool isBuilding(const Entity& e) const { return building_ && e.serial() >= buildSerialStart_; }

private:
    friend class Entity;
    void componentAttached(const Entity& e, const Component& c);
    void activationChanged() {
        ++activationEpoch_;
        startsPending_ = true;
    }
    struct Timer {
        double due;
        std::uint64_t seq;
        enum class Kind { Invoke, Destroy, Routine } kind;
        EntityHandle owner;
        Component* component = nullptr;
        std::string method;
        std::uint64_t routineId = 0;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct RunningRoutine {
        EntityHandle owner;
        Component* component;
        Routine routine;
    };

    void carryOutPendingLoad();
    /// Removes the scene's entities (not those kept across loads) before a build.
    void unloadScene(int buildIndex);
    /// A watch looks at the files the scene built last stands on from now.
    void seeWatchedFiles();
    void startPass();
    template <class Hook>
    void forEachCallable(bool FrameHooks::*has, Hook hook);
    void updatePass();
    /// The places in entities_ of entities with a component whose class has code for
    /// the hook, in order.
    const std::vector<std::size_t>& hookOwners(bool FrameHooks::*has) {
        if (hookOwnersStale_) findHookOwners();
        return has == &FrameHooks::update ? updateOwners_ : fixedUpdateOwners_;
    }
    void findHookOwners();
    /// Puts the components left out while unseen whose turn it is back into the update
    /// pass where they may be seen now.
    void wakeSeen();
    /// Drops from the update pass's owners the entities whose components all sleep.
    void dropSleepingOwners();
    Physics2D& makePhysics();
    /// Moves the hook owners to their places once the marked entities are gone.
    void compactHookOwners();
    void runTimers();
    void removeMarked();
    void runClicks();

    bool callable(const Component& c) const;
    void ensureStarted(Component& c);
    void resumeRoutine(std::uint64_t id);
    void addTimer(Timer t);
    void removeNow(Entity& e);
    void registerEntity(std::shared_ptr<Entity> e);
    void createComponents(Entity& e);
    void markSubtree(Entity& e);

    WorldOptions options_;
    std::vector<std::shared_ptr<Entity>> entities_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t nextTimerSeq_ = 1;
    std::uint64_t nextRoutineId_ = 1;
    std::priority_queue<Timer, std::vector<Timer>, std::greater<>> timers_;
    std::map<std::uint64_t, RunningRoutine> routines_;
    std::vector<std::function<void()>> clicks_;
    bool building_ = false;
    std::size_t buildStart_ = 0;
    std::uint64_t buildSerialStart_ = 0;
    bool removalPending_ = false;
    /// Bumped whenever an entity is activated, deactivated or marked for removal.
    std::uint64_t activationEpoch_ = 0;
    /// Components may wait for onStart (set by creation and activation).
    bool startsPending_ = false;
    std::vector<std::size_t> updateOwners_, fixedUpdateOwners_;
    bool hookOwnersStale_ = true;  ///< entities or components came or went since
    /// Components left out of the update pass while unseen, by the frame (modulo
    /// kUnseenLookFrames) on which they are looked at again.
    struct Sleeper {
        EntityHandle owner;
        Component* component;
    };
    std::vector<Sleeper> sleepers_[kUnseenLookFrames];
    bool fellAsleep_ = false;  ///< in this update pass

    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    double accumulator_ = 0.0;
    double gameTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    /// The area noted by cameras (empty while max < min) and the frame it was noted in.
    Vec2 shownMin_{1, 1}, shownMax_{0, 0};
    std::uint64_t shownFrame_ = 0;
    int buildIndex_ = -1;
    bool quitRequested_ = false;
    bool unloading_ = false;
    std::map<std::string, std::string, std::less<>> sceneProperties_;
    std::optional<int> pendingLoad_;
    bool reloadPending_ = false;  ///< pendingLoad_ came from reloadScene
    int sceneReloads_ = 0;
    std::string loadFault_;
    std::unique_ptr<SceneWatch> watch_;  ///< set while content is watched

    Input input_;
    std::shared_ptr<const ContentFiles> content_;
    UiFocus uiFocus_;
    std::unique_ptr<Physics2D> physics_;
    std::vector<TileMapLayer*> mapLayers_;
    std::vector<Canvas*> canvases_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<SceneLibrary> library_;
};

}  // namespace engine
