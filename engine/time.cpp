/*
 * Passes game-time calls to whichever World is current, keeping no clock state here, and formats
 * UTC wall time separately.
 */
#include "engine/time.h"

#include <ctime>

#include "engine/world.h"

namespace engine {

float Time::scale() { return World::current().timeScale(); }
void Time::setScale(float s) { World::current().setTimeScale(s); }
float Time::deltaTime() { return World::current().deltaTime(); }
double Time::time() { return World::current().gameTime(); }

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The stamp needs 16 bytes: 15 characters and the terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace engine
