#pragma once

// Reload on save: while a level designer works, the game looks at the files the live
// scene was built from (scene, map, tilesets, object templates, the map's images) a few
// times a second and reloads the scene when one holds other bytes. A save that breaks the
// scene is looked at once: the watch then waits for the next save.

#include "engine/content/files_read.h"

namespace engine {

class ContentFiles;

class SceneWatch final {
public:
    /// Seconds of real time between looks: a save shows within half a second.
    static constexpr float kInterval = 0.2f;

    /// Whether a file seen last holds other bytes now, looked at once kInterval has passed
    /// (`dt`: the frame's real seconds).
    bool changed(float dt, const ContentFiles& content);
    /// The files a load (good or not) now stands on, with the bytes they hold now.
    void see(const ContentFiles& content, const FilesRead& files);

private:
    float sinceLook_ = 0.0f;
    FilesRead seen_;
};

}  // namespace engine
