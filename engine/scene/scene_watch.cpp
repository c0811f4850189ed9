/*
 * Detects saved changes by comparing the scene files' bytes with those seen last, at most once per
 * interval.
 */
#include "engine/scene/scene_watch.h"

namespace engine {

bool SceneWatch::changed(float dt, const ContentFiles& content) {
    sinceLook_ += dt;
    if (sinceLook_ < kInterval) return false;
    sinceLook_ = 0.0f;
    return !seen_.unchanged(content);
}

void SceneWatch::see(const ContentFiles& content, const FilesRead& files) {
    seen_ = files.now(content);
}

}  // namespace engine
